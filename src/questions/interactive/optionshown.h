#pragma once
// Whether a drag kind already offers a text: a text stands on one tile or option
// label only, so equal texts are offered once.

#include <QList>
#include <QString>

class QLabel;

// True when one of the labels is shown (not hidden) and its caption, without
// leading and trailing blanks, equals text exactly (case counts).
bool IsOptionShown(const QList<QLabel*>& labels, const QString& text);
