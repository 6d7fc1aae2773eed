#include "simpanel.h"

#include "platform/twips.h"

#include <QFrame>
#include <QLabel>

SimPanel::SimPanel(PanelHost& h, const QString& code) : QuestionPanel(h, code) {}

QScrollBar* SimPanel::wheelBar(const QWidget* frame) const {
    return frame == host.questionFrame() ? host.questionBar() : nullptr;
}

void SimPanel::SetSimFontSize() {
    for (QLabel* l : host.questionLabels()) {
        QFont f = l->font();
        f.setPointSize(host.fontSize());
        l->setFont(f);
        l->resize(l->width(), l->heightForWidth(l->width()));
    }
    placeExhibit();
}

void SimPanel::LayoutSimQuestion() {
    const QVector<QLabel*>& labels = host.questionLabels();
    if (labels.isEmpty()) return;
    QLabel* l = labels.last();
    const int width = std::max(1, Twips::px(host.questionFrame()->width() * Twips::kPerPixel - 1860));
    l->resize(width, l->heightForWidth(width));
    placeExhibit();
}

// The exhibit picture keeps its own size and stands under the question text, which
// a new width or text size has made taller or shorter.
void SimPanel::placeExhibit() {
    QLabel* pic = host.exhibitPicture();
    const QVector<QLabel*>& labels = host.questionLabels();
    if (labels.isEmpty() || pic->isHidden() || pic->pixmap().isNull()) return;
    const QLabel* q = labels.last();
    pic->adjustSize();
    pic->move(q->x(), q->y() + q->height() + Twips::px(170));
}
