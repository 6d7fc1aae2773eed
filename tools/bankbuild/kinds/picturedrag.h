#pragma once
#include "bankformat.h"

namespace Bank {
// The bank format of picture drag-and-drop questions ("DT1").
KindFormat pictureDragFormat();
}
