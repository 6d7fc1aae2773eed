#pragma once
// The layout rules the testlet, simlet and tree panels keep in the real exam window,
// at whatever scroll position: no frame overlaps another or the window's bands,
// nothing a scrolled area shows paints outside its view, and no control of a panel
// overlaps another. Each check reports the first broken rule through QVERIFY.

#include "exam/frmexam.h"
#include "platform/twips.h"
#include "questions/interactive/treepanel.h"
#include "questions/scenario/scenariopanel.h"
#include "questions/scenario/simletpanel.h"
#include "questions/scenario/testletpanel.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QtTest>

namespace PanelLayout {

inline QRect rectIn(const QWidget* w, const QWidget* ancestor) { return QRect(w->mapTo(ancestor, QPoint(0, 0)), w->size()); }
inline int bottom(const QWidget* w) { return w->y() + w->height(); }
inline QString name(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Every shown control of a scrolled area is a child of the area's view, and what it
// paints lies inside the view.
inline void checkClipped(const QWidget* view, const QList<QWidget*>& content, const QString& where) {
    for (const QWidget* c : content) {
        if (!c || c->isHidden()) continue;
        QVERIFY2(c->parentWidget() == view, qPrintable(where + QStringLiteral(": ") + name(c) + QStringLiteral(" outside its view")));
        const QRect painted = c->visibleRegion().boundingRect().translated(c->pos());
        QVERIFY2(painted.isEmpty() || view->rect().contains(painted), qPrintable(where + QStringLiteral(": ") + name(c)));
    }
}

// Shown controls listed top to bottom each start below the one before.
inline void checkStacked(const QList<QWidget*>& topToBottom, const QString& where) {
    const QWidget* above = nullptr;
    for (QWidget* c : topToBottom) {
        if (!c || c->isHidden()) continue;
        if (above)
            QVERIFY2(c->y() >= bottom(above), qPrintable(QStringLiteral("%1: %2 overlaps %3").arg(where, name(c), name(above))));
        above = c;
    }
}

// No two shown controls overlap, measured in a common ancestor.
inline void checkApart(const QList<QWidget*>& controls, const QWidget* in, const QString& where) {
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j) {
            if (controls[i]->isHidden() || controls[j]->isHidden()) continue;
            QVERIFY2(!rectIn(controls[i], in).intersects(rectIn(controls[j], in)),
                     qPrintable(QStringLiteral("%1: %2 overlaps %3").arg(where, name(controls[i]), name(controls[j]))));
        }
}

// The given frames of a shown question, with the two bands, lie apart inside the window.
inline void checkFrames(frmExam* w, QList<QWidget*> frames, const QString& where) {
    QWidget* central = w->centralWidget();
    frames << w->Frame2 << w->Frame1;
    for (QWidget* f : std::as_const(frames))
        QVERIFY2(central->rect().contains(rectIn(f, central)), qPrintable(where + QStringLiteral(": ") + name(f)));
    checkApart(frames, central, where + QStringLiteral(", frames"));
}

// The shown testlet or simlet.
inline void checkScenario(frmExam* w, ScenarioPanel* p, const QString& where) {
    auto* t = qobject_cast<TestletPanel*>(p);
    auto* s = qobject_cast<SimletPanel*>(p);
    QVERIFY(t || s);
    QWidget* upperFrame = t ? static_cast<QWidget*>(t->frascnario) : s->framsiminst;
    QWidget* upperView = t ? t->scenarioView : s->instructionView;
    QScrollBar* upperBar = t ? t->VScTestletQus : s->VScsiminst;
    QScrollBar* sideBar = t ? t->HScTestletQus : s->HScrsimletinst;
    checkFrames(w, t ? QList<QWidget*>{t->frascnario, p->subFrame} : QList<QWidget*>{s->framsiminst, s->Framsimactx, p->subFrame},
                where);
    // Each view inside its frame, beside its bars.
    QVERIFY2(upperFrame->rect().contains(upperView->geometry()), qPrintable(where));
    QVERIFY2(p->subFrame->rect().contains(p->subView->geometry()), qPrintable(where));
    checkApart({upperView, upperBar, sideBar}, upperFrame, where);
    checkApart({p->subView, p->subBar}, p->subFrame, where);
    if (s) {
        // The exhibit: its view inside the frame beside its bar, the button above the
        // picture, both clipped by the view.
        QVERIFY2(s->Framsimactx->rect().contains(s->exhibitView->geometry()), qPrintable(where));
        checkApart({s->exhibitView, s->VScsimexhibit}, s->Framsimactx, where);
        checkClipped(s->exhibitView, {s->cmdsimuexhibit, s->picsimexhibit}, where);
        checkStacked({s->cmdsimuexhibit, s->picsimexhibit}, where);
    }
    // The upper area: its texts (and picture) one below the other, clipped by the view.
    const QList<QWidget*> upper = t ? QList<QWidget*>{t->lblscqu0, t->lblscqu1_0, t->picscqus}
                                    : QList<QWidget*>{s->lblsiminstr1, s->lblsimletquestion, s->lblsimexpln, s->lblsiminstr0};
    checkClipped(upperView, upper, where);
    checkStacked(upper, where);
    // The sub-question area: the heading left of the buttons, the text below both, each
    // answer row below the one before with its box beside its label, the explanation last.
    QList<QWidget*> heading{p->subHeading};
    for (int i = 1; i <= ScenarioRules::kMaxSubQuestions; ++i) heading << p->subButtons[i];
    checkApart(heading, p->subView, where);
    QList<QWidget*> content = heading;
    QList<QWidget*> column{p->subHeading, p->subText};
    content << p->subText;
    for (int i = 0; i < p->answerLabels.size(); ++i) {
        content << p->answerLabels[i] << p->answerButtons[i];
        column << p->answerLabels[i];
        QVERIFY2(p->answerButtons[i]->y() == p->answerLabels[i]->y(), qPrintable(where));
        QVERIFY2(p->answerButtons[i]->x() + p->answerButtons[i]->width() <= p->answerLabels[i]->x(), qPrintable(where));
    }
    if (t) {
        content << t->lbltestletexpln;
        column << t->lbltestletexpln;
    }
    checkClipped(p->subView, content, where);
    checkStacked(column, where);
    QVERIFY2(p->subText->y() >= bottom(p->subButtons[1]), qPrintable(where));
}

// The shown tree: its frame between the bands; the question, the tree, both buttons and
// the list apart; the tree from the question's left edge to just before "<<"; the list
// left of the bar.
inline void checkTree(frmExam* w, TreePanel* t, const QString& where) {
    QFrame* f = t->FraTreeviewType;
    checkFrames(w, {f}, where);
    checkApart({t->lbltreequs, t->TvwQuestion, t->cmdtreeadd, t->cmdtreeremove, t->lstanswer}, f, where);
    QVERIFY2(t->lstanswer->geometry().right() < (t->VSctreeview->isHidden() ? f->width() : t->VSctreeview->x()), qPrintable(where));
    QVERIFY2(t->TvwQuestion->x() == t->lbltreequs->x(), qPrintable(where));
    QVERIFY2(qAbs(t->TvwQuestion->geometry().right() + 1 + Twips::px(225) - t->cmdtreeadd->x()) <= 1, qPrintable(where));
}

// Moves the bar through 0, half its range and its end, running check at each place.
template <typename Check>
void atEveryPlace(QScrollBar* bar, const QString& where, Check check) {
    for (int value : {0, bar->maximum() / 2, bar->maximum()}) {
        bar->setValue(value);
        check(QStringLiteral("%1, %2 at %3").arg(where, bar->objectName()).arg(value));
        if (QTest::currentTestFailed()) return;
    }
}

}  // namespace PanelLayout
