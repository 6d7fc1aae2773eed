#include "fillpicturepanel.h"

#include "db/database.h"
#include "platform/folders.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "questions/interactive/fillrules.h"
#include "questions/interactive/panelsupport.h"
#include "ui/controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

using namespace PanelSupport;

namespace {
const QColor kBox(255, 224, 192);
constexpr int kQuestionLeft = 480;
constexpr int kQuestionTop = 360;

QRect px(const QRect& twips) { return Twips::rect(twips.x(), twips.y(), twips.width(), twips.height()); }
}  // namespace

FillPicturePanel::FillPicturePanel(PanelHost& h, const QString& code) : QuestionPanel(h, code) {}

void FillPicturePanel::buildControls(QWidget* central) {
    FraFillType2 = frame(central, "FraFillType2", Twips::rect(120, 2640, 11295, 4215), central->palette().color(QPalette::Window), true);
    lblfilltype2qus = plainLabel(FraFillType2, QStringLiteral("lblfilltype2qus"));
    lblfilltype2qus->setWordWrap(true);
    lblfilltype2qus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblfilltype2qus->setGeometry(Twips::rect(kQuestionLeft, kQuestionTop, 9435, 255));
    setBack(lblfilltype2qus, Qt::white);
    lblfilltype2qus->hide();
    Picfilltype2 = plainLabel(FraFillType2, QStringLiteral("Picfilltype2"));
    Picfilltype2->setGeometry(Twips::rect(480, 720, 7095, 3495));
    Picfilltype2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBack(Picfilltype2, Qt::white);
    for (int i = 0; i < FillRules::kPictureBoxes; ++i) {
        auto* box = new QLineEdit(Picfilltype2);
        box->setObjectName(QStringLiteral("txtfilltype2%1").arg(i));
        box->setGeometry(Twips::rect(i % 2 == 0 ? 120 : 1560, 480 + 480 * (i / 2), 1335, 375));
        setBack(box, kBox);
        Controls::keepAccessKeysOut(box);
        box->hide();
        txtfilltype2 << box;
    }
    VScFillType2 = bar(FraFillType2, "VScFillType2", Twips::rect(11040, 0, 255, 4335));
    connect(VScFillType2, &QScrollBar::valueChanged, this, &FillPicturePanel::scrollTo);
}

void FillPicturePanel::display(int qid) {
    m_qid = qid;
    DispFillType2Ques();
    RestoreFillType2Answers();
}

void FillPicturePanel::PopulateFillType2qus() {
    lblfilltype2qus->setText(Db::scalar(QStringLiteral("SELECT QName FROM Questions WHERE QId = ?"), {m_qid}).toString());
    lblfilltype2qus->setEnabled(!host.savedResultView());
    lblfilltype2qus->show();
    placeQuestion();
    mintFill2QuesTop = lblfilltype2qus->y();
    FraFillType2->show();
    FraFillType2->raise();
}

// The question text as wide as the panel allows, the picture right below it at its
// own size (its twips keep their meaning: it is never scaled), the boxes on it.
void FillPicturePanel::placeQuestion() {
    const int width = FraFillType2->width() - Twips::px(1860);
    lblfilltype2qus->setGeometry(Twips::px(kQuestionLeft), Twips::px(kQuestionTop), width, lblfilltype2qus->heightForWidth(width));
    Picfilltype2->move(Picfilltype2->x(), lblfilltype2qus->y() + lblfilltype2qus->height());
    if (!m_pictureSize.isEmpty()) Picfilltype2->resize(Twips::size(m_pictureSize.width(), m_pictureSize.height()));
    for (int i = 0; i < m_rects.size() && i < txtfilltype2.size(); ++i) txtfilltype2[i]->setGeometry(px(m_rects[i]));
}

void FillPicturePanel::DispFillType2Ques() {
    m_rects.clear();
    m_pictureSize = QSize();
    Picfilltype2->clear();
    PopulateFillType2qus();
    const int qid = m_qid;
    // A step that fails shows one message and the steps after it are skipped.
    const QString path = FillRules::picturePath(qid);
    const QPixmap picture(Platform::programFolder() + u'/' + Platform::toNativeSeparators(path));
    if (path.isEmpty() || picture.isNull()) {
        MsgBox::plain(QStringLiteral("53 - File not found: %1").arg(path));
        return;
    }
    Picfilltype2->setPixmap(picture);
    const QList<QRect> rects = FillRules::boxRects(qid);
    for (int i = 0; i < rects.size(); ++i) {
        if (i >= txtfilltype2.size()) {
            MsgBox::plain(QStringLiteral("9 - Subscript out of range"));
            return;
        }
        m_rects << rects[i];
        txtfilltype2[i]->setGeometry(px(rects[i]));
        txtfilltype2[i]->show();
    }
    const auto size = FillRules::pictureSize(qid);
    if (!size) {
        MsgBox::plain(QStringLiteral("3021 - No current record"));
        return;
    }
    m_pictureSize = *size;
    placeQuestion();
}

void FillPicturePanel::RestoreFillType2Answers() {
    const QList<FillRules::Row> rows = FillRules::shownRows(FillRules::Kind::OverPicture, m_qid);
    for (int k = 0; k < placedBoxes() && k < rows.size(); ++k) txtfilltype2[k]->setText(rows[k].typed.toString());
    if (host.savedResultView())
        for (QLineEdit* b : std::as_const(txtfilltype2)) {
            b->setEnabled(false);
            b->setReadOnly(true);
        }
    rangeBar(VScFillType2, Picfilltype2->y() + Picfilltype2->height(), FraFillType2->height());
}

void FillPicturePanel::ShowFillType2Answer() {
    const QList<FillRules::Row> rows = FillRules::shownRows(FillRules::Kind::OverPicture, m_qid);
    for (int k = 0; k < placedBoxes() && k < rows.size(); ++k) {
        txtfilltype2[k]->setText(rows[k].answer);
        setBack(txtfilltype2[k], kRevealed);
    }
}

void FillPicturePanel::ResetFillType2Answers() {
    for (QLineEdit* b : std::as_const(txtfilltype2)) {
        if (b->isHidden()) continue;
        b->clear();
        setBack(b, kBox);
    }
}

bool FillPicturePanel::save(int qid) {
    QStringList texts;
    for (int k = 0; k < placedBoxes(); ++k) texts << txtfilltype2[k]->text();
    return FillRules::save(FillRules::Kind::OverPicture, qid, texts);
}

void FillPicturePanel::clearfilltype2() {
    // Whatever kind is shown: the boxes are a fixed set.
    for (QLineEdit* b : std::as_const(txtfilltype2)) {
        b->clear();
        b->hide();
        b->setEnabled(true);
        b->setReadOnly(false);
        setBack(b, kBox);
    }
}

void FillPicturePanel::hidePanels() {
    clearfilltype2();
    m_rects.clear();
    m_pictureSize = QSize();
    FraFillType2->hide();
    lblfilltype2qus->hide();
    VScFillType2->setValue(0);
    VScFillType2->hide();
}

void FillPicturePanel::zeroScrollBars(bool forReview, bool showAnswerWasOn) {
    VScFillType2->setValue(0);
    // Leaving with Show Answer on keeps the revealed texts, in the boxes' own colour.
    if (!forReview && showAnswerWasOn)
        for (QLineEdit* b : std::as_const(txtfilltype2)) setBack(b, kBox);
}

void FillPicturePanel::relayout() {
    // The window's relayout scales every design control; the picture and its boxes
    // go back to their own size and place.
    if (shown()) {
        VScFillType2->setValue(0);
        placeQuestion();
    }
}

void FillPicturePanel::scrollTo(int value) {
    if (!shown()) return;
    lblfilltype2qus->move(lblfilltype2qus->x(), mintFill2QuesTop - Twips::px(value));
    Picfilltype2->move(Picfilltype2->x(), lblfilltype2qus->y() + lblfilltype2qus->height());
}
