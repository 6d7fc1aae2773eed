/*
 * Header-only helpers that give the interactive panels one way to colour a widget, pick a font,
 * build a hidden frame or scroll bar, make plain-text labels, and show a bar only when content
 * overhangs its frame.
 */
#pragma once
// Small helpers the interactive kinds' panels share.

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QString>

#include "platform/twips.h"
#include "ui/answercolours.h"
#include "ui/readonlytext.h"

namespace PanelSupport {

inline const QColor& kRevealed = AnswerColours::kRight;

// The back colour a label or box shows.
inline void setBack(QWidget* w, const QColor& c) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    // A QLineEdit paints its text area from the Base role and other widgets from Window; back
    // reads the same role, so the two functions agree.
    p.setColor(w->inherits("QLineEdit") ? QPalette::Base : QPalette::Window, c);
    w->setPalette(p);
}
inline QColor back(const QWidget* w) {
    return w->palette().color(w->inherits("QLineEdit") ? QPalette::Base : QPalette::Window);
}

inline QFont arial(double points) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    return f;
}

inline QFrame* frame(QWidget* parent, const char* name, QRect r, const QColor& colour, bool border = false) {
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(border ? QFrame::Box : QFrame::NoFrame);
    f->setGeometry(r);
    setBack(f, colour);
    ReadOnlyText::keepReadable(f);
    f->hide();
    return f;
}

inline QScrollBar* bar(QWidget* parent, const char* name, QRect r) {
    auto* b = new QScrollBar(Qt::Vertical, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(r);
    b->setRange(0, 0);
    // Steps of 360 in the bar's units, which rangeBar sets in twips.
    b->setSingleStep(360);
    b->setPageStep(360);
    b->hide();
    return b;
}

inline QLabel* plainLabel(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// Shows the bar over content reaching below its frame, its range the overhang (twips).
inline void rangeBar(QScrollBar* bar, int contentBottomPx, int frameHeightPx) {
    // Example: content reaching 600 px in a 500 px frame gives an overhang of Twips::fromPx(100).
    // With no overhang the bar is left as it is.
    const int over = Twips::fromPx(contentBottomPx - frameHeightPx);
    if (over <= 0) return;
    bar->setRange(0, over);
    bar->show();
    bar->raise();
}

}  // namespace PanelSupport
