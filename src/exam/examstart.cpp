#include "examstart.h"

#include "exam/examdata.h"
#include "exam/frmexam.h"
#include "exam/childwindows.h"
#include "platform/msgbox.h"
#include "platform/windows.h"
#include "setup/frmmode.h"
#include "setup/frmsettings.h"
#include "setup/handover.h"
#include "startup/module1.h"

#include <QCheckBox>
#include <QTimer>

namespace ExamStart {

bool OpenExamWindow(const QString& caption, bool tickLearnBookmark) {
    // Refused before anything of the last exam is wiped or the exam window opens;
    // the candidate goes back to the login window.
    if (!ExamData::clockStart(Module1::gintMaxTime)) {
        MsgBox::information(QStringLiteral("TIME UP"), QStringLiteral("Exam Time"));
        Handover::ShowLoginWindow();
        Windows::unload<FrmSettings>();
        Windows::unload<frmMode>();
        return false;
    }
    frmExam* exam = Windows::load<frmExam>();
    if (exam->startFailed()) {
        Windows::unload<frmExam>();
        return false;
    }
    // An empty caption keeps the window's own ("EXAM" in learn mode).
    if (!caption.isEmpty()) exam->setWindowTitle(caption);
    // Setting the box stores the bookmark through its click handling.
    if (tickLearnBookmark) exam->chkBookMark->setChecked(true);
    exam->showMaximized();
    return true;
}

void UnloadExamWindows() {
    ChildWindows::unload(ChildWindows::Kind::Simulation);
    if (frmExam* exam = Windows::find<frmExam>()) exam->tmrExamTime->stop();
    Windows::unload<frmExam>();
    ScoreReport::Unload();
}

}  // namespace ExamStart
