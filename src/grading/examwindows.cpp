#include "examwindows.h"

#include "platform/msgbox.h"
#include "questions/scenario/explanationwindows.h"
#include "setup/handover.h"
#include "startup/module1.h"

#include <QHash>

namespace ScoreReport {

void Open(const QString&, bool) {
    // Stand-in until the score report exists: what its closing does, without grading.
    MsgBox::information(QStringLiteral("The exam has ended. The score report is not available yet."),
                        QStringLiteral("End Exam"));
    Module1::gblnExamMode = false;
    Handover::ShowLoginWindow();
}

void Unload() {}

}  // namespace ScoreReport

namespace ChildWindows {
namespace {
QHash<int, Ops>& table() {
    static QHash<int, Ops> t;
    return t;
}
// A copy, so a window may install or uninstall entries while it is shown.
Ops find(Kind kind) { return table().value(int(kind)); }
}  // namespace

void installProgramWindows() {
    // Each child window adds its line here as it comes.

    // Review list.

    // Explanation windows and the movie window.
    ExplanationWindows::install();

    // Router-simulation window.

    // Picture drag-and-drop window.

    // Feedback form.
}

void install(Kind kind, Ops ops) { table().insert(int(kind), std::move(ops)); }
void uninstall(Kind kind) { table().remove(int(kind)); }

void show(Kind kind) {
    if (const Ops o = find(kind); o.show) o.show();
}
void setRemainingTime(Kind kind, const QString& hhmmss) {
    if (const Ops o = find(kind); o.setRemainingTime) o.setRemainingTime(hhmmss);
}
void closeAtTimeOut(Kind kind) {
    if (const Ops o = find(kind); o.closeAtTimeOut) o.closeAtTimeOut();
}
void unload(Kind kind) {
    if (const Ops o = find(kind); o.unload) o.unload();
}

}  // namespace ChildWindows
