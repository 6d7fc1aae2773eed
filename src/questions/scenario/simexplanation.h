#pragma once
// The simulation window's one way to the explanation of its question. It opens the
// text explanation, shown without its time label: the clock neither updates nor
// closes an explanation opened from this window. Kept to these two calls so the
// explanation windows can be put behind them without touching the window.

#include "exam/childwindows.h"

namespace SimExplanation {

// Shows the text explanation of the question the window was opened for, modally;
// returns when it has closed.
void show(const ChildWindows::Opening& opening);
// Closes the explanation when it is open (the simulation window closes at time-out).
void closeIfOpen();

}  // namespace SimExplanation
