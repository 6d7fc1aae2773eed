#pragma once
// Bank formats of the matching drag-and-drop kind ("DT2") and the tree kind ("TW").

#include "bankformat.h"

namespace Bank {
KindFormat dragMatchFormat();
KindFormat treeFormat();
}  // namespace Bank
