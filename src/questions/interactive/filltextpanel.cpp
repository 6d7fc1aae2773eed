#include "filltextpanel.h"

#include "db/database.h"
#include "platform/twips.h"
#include "questions/interactive/blanktext.h"
#include "questions/interactive/fillrules.h"
#include "questions/interactive/panelsupport.h"
#include "ui/controls.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

using namespace PanelSupport;

namespace {
const QColor kBox(192, 255, 255);
constexpr int kLineLeft = 1560;
constexpr int kLineTop = 480;
constexpr int kBoxWidth = 1695;
constexpr int kBoxHeight = 375;

QFont textFont() { return QFont(QStringLiteral("Book Antiqua"), 10); }  // the window's 9.75 pt
}  // namespace

FillTextPanel::FillTextPanel(PanelHost& h, const QString& code) : QuestionPanel(h, code) {}

BlankText::Metrics FillTextPanel::lineMetrics() {
    const QFontMetrics fm(textFont());
    // The gap holds the whole box, so the box covers no word.
    const int spaces = std::max(25, int(std::ceil(double(Twips::px(kBoxWidth) + 6) / std::max(1, fm.horizontalAdvance(u' ')))));
    BlankText::Metrics m;
    m.width = [fm](const QString& s) { return fm.horizontalAdvance(s); };
    m.gap = QString(spaces, u' ');
    return m;
}

void FillTextPanel::buildControls(QWidget* central) {
    FrafillType1 = frame(central, "FrafillType1", Twips::rect(120, 2640, 11175, 4275), central->palette().color(QPalette::Window));
    VScFillType1 = bar(FrafillType1, "VScFillType1", Twips::rect(10920, 0, 255, 4335));
    connect(VScFillType1, &QScrollBar::valueChanged, this, &FillTextPanel::scrollTo);
}

void FillTextPanel::display(int qid) {
    m_qid = qid;
    DispFillType1Ques();
    RestoreFillType1Answers();
}

void FillTextPanel::DispFillType1Ques() {
    FrafillType1->show();
    FrafillType1->raise();
    mintFillLineTop.clear();
    mintFillBoxTop.clear();
    const QString text = Db::scalar(QStringLiteral("SELECT QName FROM Questions WHERE QId = ? AND QType = ?"), {m_qid, code()}).toString();
    const BlankText::Metrics m = lineMetrics();
    const BlankText::Layout layout = BlankText::lay(text, m);

    const int left = Twips::px(kLineLeft);
    const int boxHeight = Twips::px(kBoxHeight);
    const int pitch = boxHeight + 4;
    for (int r = 0; r < layout.rows.size(); ++r) {
        QLabel* l = plainLabel(FrafillType1, QStringLiteral("lblqusfill%1").arg(r));
        l->setFont(textFont());
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        l->setText(layout.rows[r].text);
        l->adjustSize();
        l->setGeometry(left, Twips::px(kLineTop) + r * pitch, l->width(), boxHeight);
        l->show();
        mintFillLineTop << l->y();
        lblqusfill << l;
    }
    for (int k = 0; k < layout.blanks.size(); ++k) {
        const BlankText::Blank& b = layout.blanks[k];
        auto* box = new QLineEdit(FrafillType1);
        box->setObjectName(QStringLiteral("txtfillans%1").arg(k));
        box->setFont(textFont());
        box->setGeometry(left + b.x, lblqusfill[b.row]->y(), Twips::px(kBoxWidth), boxHeight);
        setBack(box, kBox);
        Controls::keepAccessKeysOut(box);
        box->show();
        box->raise();
        mintFillBoxTop << box->y();
        txtfillans << box;
    }
    VScFillType1->raise();
}

void FillTextPanel::RestoreFillType1Answers() {
    const QList<FillRules::Row> rows = FillRules::shownRows(FillRules::Kind::InText, m_qid);
    for (int k = 0; k < txtfillans.size() && k < rows.size(); ++k) txtfillans[k]->setText(rows[k].typed.toString());
    if (host.savedResultView()) {
        for (QLineEdit* b : std::as_const(txtfillans)) {
            b->setReadOnly(true);
            b->setEnabled(false);
        }
        for (QLabel* l : std::as_const(lblqusfill)) l->setEnabled(false);
    }
    int bottom = 0;
    for (const QLabel* l : std::as_const(lblqusfill)) bottom = std::max(bottom, l->y() + l->height());
    rangeBar(VScFillType1, bottom, FrafillType1->height());
}

void FillTextPanel::ShowFillType1Answer() {
    const QList<FillRules::Row> rows = FillRules::shownRows(FillRules::Kind::InText, m_qid);
    for (int k = 0; k < txtfillans.size() && k < rows.size(); ++k) {
        txtfillans[k]->setText(rows[k].answer);
        setBack(txtfillans[k], kRevealed);
    }
}

void FillTextPanel::ResetFillType1Answers() {
    for (QLineEdit* b : std::as_const(txtfillans)) {
        b->clear();
        setBack(b, kBox);
    }
}

bool FillTextPanel::save(int qid) {
    QStringList texts;
    for (const QLineEdit* b : std::as_const(txtfillans)) texts << b->text();
    return FillRules::save(FillRules::Kind::InText, qid, texts);
}

void FillTextPanel::clearfilltype1() {
    if (shown()) removeRunTimeControls();
}

void FillTextPanel::removeRunTimeControls() {
    qDeleteAll(lblqusfill);
    qDeleteAll(txtfillans);
    lblqusfill.clear();
    txtfillans.clear();
    mintFillLineTop.clear();
    mintFillBoxTop.clear();
}

void FillTextPanel::hidePanels() {
    removeRunTimeControls();
    FrafillType1->hide();
    VScFillType1->setValue(0);
    VScFillType1->hide();
}

void FillTextPanel::zeroScrollBars(bool, bool) { VScFillType1->setValue(0); }

void FillTextPanel::scrollTo(int value) {
    if (!shown()) return;
    const int by = Twips::px(value);
    for (int i = 0; i < lblqusfill.size() && i < mintFillLineTop.size(); ++i)
        lblqusfill[i]->move(lblqusfill[i]->x(), mintFillLineTop[i] - by);
    for (int k = 0; k < txtfillans.size() && k < mintFillBoxTop.size(); ++k)
        txtfillans[k]->move(txtfillans[k]->x(), mintFillBoxTop[k] - by);
}
