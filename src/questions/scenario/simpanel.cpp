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
    placeExhibit();
}

void SimPanel::LayoutSimQuestion() {
    if (exam.lblQuest.isEmpty()) return;
    QLabel* l = exam.lblQuest.last();
    const int width = std::max(1, Twips::px(exam.fraQuestion->width() * Twips::kPerPixel - 1860));
    l->resize(width, l->heightForWidth(width));
    placeExhibit();
}

// The exhibit picture keeps its own size and stands under the question text, which
// a new width or text size has made taller or shorter.
void SimPanel::placeExhibit() {
    QLabel* pic = exam.picsmques;
    if (exam.lblQuest.isEmpty() || pic->isHidden() || pic->pixmap().isNull()) return;
    const QLabel* q = exam.lblQuest.last();
    pic->adjustSize();
    pic->move(q->x(), q->y() + q->height() + Twips::px(170));
}
