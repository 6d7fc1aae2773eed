#pragma once
// The bank format of testlets ("TL") and simlets ("SML").

#include "bankformat.h"

namespace Bank {
KindFormat scenarioFormat();
}  // namespace Bank
