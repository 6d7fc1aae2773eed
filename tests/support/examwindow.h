#pragma once
// Opens the exam window over the exam already built in the test's database, as the
// set-up windows hand an exam over, with its clock stopped: the tests step the clock
// themselves.

#include "exam/examstart.h"
#include "exam/frmexam.h"
#include "platform/windows.h"
#include "startup/module1.h"
#include "testsupport.h"

#include <QTimer>
#include <QtTest>

namespace TestSupport {

struct ExamOpening {
    bool examMode = false;  // exam mode, else learn mode
    int minutes = 90;       // the exam's duration
    QString examName = QStringLiteral("Test Exam Practice Tests");
    bool exposed = false;   // wait until the window is on screen
};

// The window, or nullptr when it did not open (the start was refused) or never
// came on screen when asked to.
inline frmExam* openExamWindow(const ExamOpening& o = {}) {
    Module1::gblnExamMode = o.examMode;
    Module1::gintMaxTime = o.minutes;
    Module1::gstrExamName = o.examName;
    if (!ExamStart::OpenExamWindow(QStringLiteral("Exam 1"), false)) return nullptr;
    frmExam* w = Windows::find<frmExam>();
    if (!w) return nullptr;
    w->tmrExamTime->stop();
    if (o.exposed && !QTest::qWaitForWindowExposed(w)) return nullptr;
    return w;
}

}  // namespace TestSupport
