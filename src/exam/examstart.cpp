#include "examstart.h"

#include "platform/msgbox.h"

namespace ExamStart {

// Stand-in until the exam window exists.
bool OpenExamWindow(const QString& caption, bool) {
    MsgBox::information(QStringLiteral("The exam \"%1\" has been prepared.").arg(caption.trimmed()));
    return false;
}

void UnloadExamWindows() {}

}  // namespace ExamStart
