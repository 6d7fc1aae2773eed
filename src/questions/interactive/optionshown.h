#pragma once
// Whether an answer text already stands on one of the shown option labels of a
// drag kind, so each text is offered once.

#include <QList>
#include <QString>

class QLabel;

// True as soon as one label that is not hidden shows the text as its caption,
// leading and trailing spaces aside; letter case counts.
bool IsOptionShown(const QList<QLabel*>& labels, const QString& text);
