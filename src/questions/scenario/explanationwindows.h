#pragma once
// Opening the explanation windows and the movie window, for the exam window and for
// the windows that show a question of their own (picture drag-and-drop, router
// simulation). Each call loads a fresh window, shows it modally and returns once it
// has closed.

#include <QString>

namespace ExplanationWindows {

// The text explanation of question qid ("No Description Available" when it has
// none). withTimeLabel false hides the time label: a window whose explanation the
// exam clock neither writes into nor closes opens it so. In the read-only modes the
// label is hidden and the caption reads "Explanation" either way.
void showText(int qid, bool withTimeLabel, bool readOnly = false);

// The HTML explanation page of question qid; a question without a page, or a page
// file that is missing, shows a line saying the page is not available.
void showHtml(int qid);

// The movie exhibit of question qid.
void showMovie(int qid);

// Writes the remaining time "hh:mm:ss" into the open text window's time label.
void setRemainingTime(const QString& hhmmss);

// Closes whichever of these windows is open, through its own Close, which ends its
// modal display. A window that closes at time-out while it has an explanation open
// over it calls this first, so nothing stays open over the ended exam.
void closeOpen();

// Installs the exam window's entries for the shown question: ExplanationText,
// ExplanationHtml and Movie. Called once at start-up.
void install();

}  // namespace ExplanationWindows
