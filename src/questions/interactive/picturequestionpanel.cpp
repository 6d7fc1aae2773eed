/*
 * Base of the picture-based question panels. It builds a frame from the kind's Design holding the
 * question text and the picture as labels plus a vertical bar, with the frame hidden until shown.
 * showQuestionText fills and places the text and then shows the frame. placeQuestion stacks the
 * picture under the text and lets the kind place its controls. The bar lifts text and picture by
 * its value in twips, measured from the text's remembered top.
 */
#include "picturequestionpanel.h"

#include "db/database.h"
#include "platform/twips.h"
#include "questions/interactive/panelsupport.h"

#include <QLabel>

using namespace PanelSupport;

namespace {
constexpr int kTextTop = 360;
}  // namespace

PictureQuestionPanel::PictureQuestionPanel(PanelHost& h, const QString& code, const Design& design)
    : QuestionPanel(h, code), m_design(design) {}

void PictureQuestionPanel::buildControls(QWidget* central) {
    const Design& d = m_design;
    const QRect& f = d.frameRect;
    pictureFrame = frame(central, d.frame, Twips::rect(f.x(), f.y(), f.width(), f.height()),
                         central->palette().color(QPalette::Window), d.frameBorder);
    questionText = plainLabel(pictureFrame, QString::fromLatin1(d.text));
    questionText->setWordWrap(true);
    questionText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A starting place only: placeQuestion later sets the width and height from the frame and the
    // text.
    questionText->setGeometry(Twips::rect(d.textLeft, kTextTop, 9435, 255));
    setBack(questionText, Qt::white);
    questionText->hide();
    const QRect& p = d.pictureRect;
    picture = plainLabel(pictureFrame, QString::fromLatin1(d.picture));
    picture->setGeometry(Twips::rect(p.x(), p.y(), p.width(), p.height()));
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBack(picture, Qt::white);
    const QRect& b = d.barRect;
    pictureBar = bar(pictureFrame, d.bar, Twips::rect(b.x(), b.y(), b.width(), b.height()));
    connect(pictureBar, &QScrollBar::valueChanged, this, &PictureQuestionPanel::scrollTo);
}

void PictureQuestionPanel::showQuestionText() {
    // m_qid must be set by the kind before this call.
    questionText->setText(Db::scalar(QStringLiteral("SELECT QName FROM Questions WHERE QId = ?"), {m_qid}).toString());
    questionText->setEnabled(!host.savedResultView());
    questionText->show();
    placeQuestion();
    // Recorded after placement, so scrolling measures from the placed top.
    m_textTop = questionText->y();
    pictureFrame->show();
    pictureFrame->raise();
}

void PictureQuestionPanel::placeQuestion() {
    // Example: a frame 700 px wide leaves 700 minus Twips::px(1860) pixels for the text.
    const int width = pictureFrame->width() - Twips::px(1860);
    questionText->setGeometry(Twips::px(m_design.textLeft), Twips::px(kTextTop), width, questionText->heightForWidth(width));
    picture->move(picture->x(), questionText->y() + questionText->height());
    if (!m_pictureSize.isEmpty()) picture->resize(Twips::size(m_pictureSize.width(), m_pictureSize.height()));
    placeOnPicture();
}

void PictureQuestionPanel::rangeBarToPicture() {
    rangeBar(pictureBar, picture->y() + picture->height(), pictureFrame->height());
}

void PictureQuestionPanel::hidePanels() {
    // Cleared so the next question keeps the designed size unless the kind sets a size again.
    m_pictureSize = QSize();
    pictureFrame->hide();
    questionText->hide();
    pictureBar->setValue(0);
    pictureBar->hide();
}

void PictureQuestionPanel::zeroScrollBars(bool, bool) { pictureBar->setValue(0); }

void PictureQuestionPanel::relayout() {
    // The window's relayout scales every design control; the picture and what stands
    // on it go back to their own size and place.
    if (!shown()) return;
    pictureBar->setValue(0);
    placeQuestion();
}

void PictureQuestionPanel::scrollTo(int value) {
    if (!shown()) return;
    // Example: a bar value of 720 lifts the text by Twips::px(720) pixels from m_textTop, and the
    // picture follows right under it.
    questionText->move(questionText->x(), m_textTop - Twips::px(value));
    picture->move(picture->x(), questionText->y() + questionText->height());
}
