#pragma once
// The window tests' support: the GUI-free support, with the whole program registered
// where that support registers the kinds' rules: every kind's panel, the hand-overs
// between windows and the dialogs, as at a program start.

#include "coresupport.h"

#include "app/programroot.h"
#include "exam/childwindows.h"
#include "startup/module1.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace TestSupport {

inline const bool kWholeProgramRegistered = setProgramRegistration(&ProgramRoot::registerAll);

// What the exam window hands a child window opened now, read from the run state the
// test has set: the shown question, the mode and the exam's name.
inline ChildWindows::Opening openingNow() {
    return {Module1::gintCurQId, Module1::gblnExamMode, Module1::gblnPostGradeReview, Module1::gblnSavedResult,
            Module1::gstrWinState.toInt() == 2, Module1::gstrExamName};
}

// What the widget's tooltip shows the user: the tip is asked for as hovering asks,
// and its text is read as the tip's label reads it (rich text when it looks like
// markup, else as it stands). Empty when no tip shows.
inline QString shownToolTip(QWidget* w) {
    QToolTip::hideText();
    QHelpEvent e(QEvent::ToolTip, w->rect().center(), w->mapToGlobal(w->rect().center()));
    QCoreApplication::sendEvent(w, &e);
    const QString tip = QToolTip::text();
    QToolTip::hideText();
    QTextDocument d;
    if (Qt::mightBeRichText(tip)) d.setHtml(tip);
    else d.setPlainText(tip);
    return d.toPlainText().replace(QChar::Nbsp, u' ');
}

}  // namespace TestSupport
