#pragma once
// The window tests' support: the GUI-free support, with the whole program registered
// where that support registers the kinds' rules: every kind's panel, the hand-overs
// between windows and the dialogs, as at a program start.

#include "coresupport.h"

#include "app/programroot.h"

namespace TestSupport {

inline const bool kWholeProgramRegistered = setProgramRegistration(&ProgramRoot::registerAll);

}  // namespace TestSupport
