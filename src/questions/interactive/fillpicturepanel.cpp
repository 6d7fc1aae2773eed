/*
 * Shows a fill-in-over-picture question. It builds FillRules::kPictureBoxes hidden line edits on
 * the shared picture, places and shows one per box rectangle of the question, fills them from the
 * stored texts, and saves them back through FillRules. m_rects holds the placed rectangles in
 * twips, so placeOnPicture() can lay them out again, and placedBoxes() bounds restoring, revealing
 * and saving. display() runs DispFillType2Ques() before RestoreFillType2Answers(), since restoring
 * reaches only the boxes that were placed.
 */
#include "fillpicturepanel.h"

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

// Converts a rectangle from twips to pixels through Twips::rect, keeping its position and size.
QRect px(const QRect& twips) { return Twips::rect(twips.x(), twips.y(), twips.width(), twips.height()); }
}  // namespace

FillPicturePanel::FillPicturePanel(PanelHost& h, const QString& code)
    : PictureQuestionPanel(h, code,
                           {"FraFillType2", QRect(120, 2640, 11295, 4215), true, "lblfilltype2qus", 480, "Picfilltype2",
                            QRect(480, 720, 7095, 3495), "VScFillType2", QRect(11040, 0, 255, 4335)}) {}

void FillPicturePanel::buildControls(QWidget* central) {
    PictureQuestionPanel::buildControls(central);
    for (int i = 0; i < FillRules::kPictureBoxes; ++i) {
        auto* box = new QLineEdit(Picfilltype2);
        box->setObjectName(QStringLiteral("txtfilltype2%1").arg(i));
        // Until a question places them, the boxes sit in two columns: even i at left 120, odd i at
        // 1560, one row every 480 twips; e.g. box 5 sits at (1560, 1440).
        box->setGeometry(Twips::rect(i % 2 == 0 ? 120 : 1560, 480 + 480 * (i / 2), 1335, 375));
        setBack(box, kBox);
        Controls::keepAccessKeysOut(box);
        box->hide();
        txtfilltype2 << box;
    }
}

void FillPicturePanel::display(int qid) {
    m_qid = qid;
    DispFillType2Ques();
    RestoreFillType2Answers();
}

void FillPicturePanel::PopulateFillType2qus() { showQuestionText(); }

void FillPicturePanel::placeOnPicture() {
    for (int i = 0; i < m_rects.size() && i < txtfilltype2.size(); ++i) txtfilltype2[i]->setGeometry(px(m_rects[i]));
}

void FillPicturePanel::DispFillType2Ques() {
    // Clearing the rectangles and the picture size first means a step that fails cannot leave
    // boxes counted from the previous question.
    m_rects.clear();
    setPictureSize({});
    Picfilltype2->clear();
    PopulateFillType2qus();
    const int qid = m_qid;
    // A step that fails shows one message and the steps after it are skipped.
    const QString path = FillRules::picturePath(qid);
    const QPixmap pic(Platform::programFolder() + u'/' + Platform::toNativeSeparators(path));
    // An empty path and an unreadable file give the same message, which shows the path;
    // placedBoxes() then stays 0, so restoring and saving touch no box.
    if (path.isEmpty() || pic.isNull()) {
        MsgBox::plain(QStringLiteral("53 - File not found: %1").arg(path));
        return;
    }
    Picfilltype2->setPixmap(pic);
    const QList<QRect> rects = FillRules::boxRects(qid);
    for (int i = 0; i < rects.size(); ++i) {
        // When there are more rectangles than boxes, the message appears after the boxes that fit
        // are placed; e.g. with twelve boxes and 14 rectangles, twelve are placed and the picture
        // size is never set.
        if (i >= txtfilltype2.size()) {
            MsgBox::plain(QStringLiteral("9 - Subscript out of range"));
            return;
        }
        m_rects << rects[i];
        txtfilltype2[i]->setGeometry(px(rects[i]));
        txtfilltype2[i]->show();
    }
    const auto size = FillRules::pictureSize(qid);
    // With no PictureBox row, the picture keeps no size and placeQuestion() is not called.
    if (!size) {
        MsgBox::plain(QStringLiteral("3021 - No current record"));
        return;
    }
    setPictureSize(*size);
    placeQuestion();
}

void FillPicturePanel::RestoreFillType2Answers() {
    const QList<FillRules::Row> rows = FillRules::shownRows(FillRules::Kind::OverPicture, m_qid);
    // Shown row k, in AnsSrNo order, fills box k; a Null AnsSel shows as empty text.
    for (int k = 0; k < placedBoxes() && k < rows.size(); ++k) txtfilltype2[k]->setText(rows[k].typed.toString());
    // In a saved-result view every box, placed or not, is disabled and made read-only;
    // clearfilltype2() turns them back on.
    if (host.savedResultView())
        for (QLineEdit* b : std::as_const(txtfilltype2)) {
            b->setEnabled(false);
            b->setReadOnly(true);
        }
    rangeBarToPicture();
}

void FillPicturePanel::ShowFillType2Answer() {
    const QList<FillRules::Row> rows = FillRules::shownRows(FillRules::Kind::OverPicture, m_qid);
    for (int k = 0; k < placedBoxes() && k < rows.size(); ++k) {
        // The expected answer replaces the typed text in the box only, and the box takes the
        // revealed colour; the stored text is unchanged.
        txtfilltype2[k]->setText(rows[k].answer);
        setBack(txtfilltype2[k], kRevealed);
    }
}

void FillPicturePanel::ResetFillType2Answers() {
    for (QLineEdit* b : std::as_const(txtfilltype2)) {
        // Hidden boxes are skipped, so only the boxes in use are cleared and recoloured.
        if (b->isHidden()) continue;
        b->clear();
        setBack(b, kBox);
    }
}

bool FillPicturePanel::save(int qid) {
    QStringList texts;
    // Only placed boxes are saved, in box order; FillRules::save pairs text k with shown row k and
    // stores an empty box as empty text.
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
    PictureQuestionPanel::hidePanels();
}

void FillPicturePanel::zeroScrollBars(bool forReview, bool showAnswerWasOn) {
    PictureQuestionPanel::zeroScrollBars(forReview, showAnswerWasOn);
    // Leaving with Show Answer on keeps the revealed texts, in the boxes' own colour.
    if (!forReview && showAnswerWasOn)
        for (QLineEdit* b : std::as_const(txtfilltype2)) setBack(b, kBox);
}
