#include "simpanel.h"

#include "exam/frmexam.h"
#include "platform/twips.h"

#include <QFrame>
#include <QLabel>

SimPanel::SimPanel(frmExam& w, const QString& code) : OwnWindowPanel(w, code) {}

void SimPanel::SetSimFontSize() {
    for (QLabel* l : std::as_const(exam.lblQuest)) {
        QFont f = l->font();
        f.setPointSize(exam.fontSize());
        l->setFont(f);
        l->resize(l->width(), l->heightForWidth(l->width()));
    }
}

void SimPanel::LayoutSimQuestion() {
    if (exam.lblQuest.isEmpty()) return;
    QLabel* l = exam.lblQuest.last();
    const int width = std::max(1, Twips::px(exam.fraQuestion->width() * Twips::kPerPixel - 1860));
    l->resize(width, l->heightForWidth(width));
}
