#include "simpanel.h"

#include "platform/twips.h"

#include <QFrame>
#include <QLabel>
#include <QScrollBar>

SimPanel::SimPanel(PanelHost& h, const QString& code) : QuestionPanel(h, code) {}

void SimPanel::buildControls(QWidget*) {
    // The question frame and its bar are the window's; the text follows the bar while
    // a question of this kind is shown.
    connect(host.questionBar(), &QScrollBar::valueChanged, this, &SimPanel::vsbQuestion_Change);
}

void SimPanel::display(int) { fitExhibitBar(); }

QScrollBar* SimPanel::wheelBar(const QWidget* frame) const {
    return frame == host.questionFrame() ? host.questionBar() : nullptr;
}

void SimPanel::vsbQuestion_Change(int value) {
    if (shown()) place(value);
}

void SimPanel::SetSimFontSize() {
    for (QLabel* l : host.questionLabels()) {
        QFont f = l->font();
        f.setPointSize(host.fontSize());
        l->setFont(f);
        l->resize(l->width(), l->heightForWidth(l->width()));
    }
    fitExhibitBar();
}

void SimPanel::LayoutSimQuestion() {
    const QVector<QLabel*>& labels = host.questionLabels();
    if (labels.isEmpty()) return;
    QLabel* l = labels.last();
    const int width = std::max(1, Twips::px(host.questionFrame()->width() * Twips::kPerPixel - 1860));
    l->resize(width, l->heightForWidth(width));
    // The relayout scaled the text's place with the frame; it starts from the top again.
    l->move(Twips::px(PanelHost::kQuestionTextLeft), l->y());
    fitExhibitBar();
}

void SimPanel::place(int scroll) {
    const QVector<QLabel*>& labels = host.questionLabels();
    if (labels.isEmpty()) return;
    QLabel* q = labels.last();
    q->move(q->x(), Twips::px(PanelHost::kQuestionTextTop - scroll));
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

void SimPanel::fitExhibitBar() {
    const QVector<QLabel*>& labels = host.questionLabels();
    if (labels.isEmpty()) return;
    QScrollBar* bar = host.questionBar();
    {
        // Placed from the top below, whatever the bar last stood at.
        const QSignalBlocker block(bar);
        bar->setValue(0);
    }
    place(0);
    const QLabel* q = labels.last();
    const QLabel* pic = host.exhibitPicture();
    const bool withPicture = !pic->isHidden() && !pic->pixmap().isNull();
    fitQuestionBar(withPicture ? pic->y() + pic->height() : q->y() + q->height());
}
