#pragma once
// A question text with blanks, cut into lines and laid out in rows, for the kinds
// that put a drop slot or a text box on each blank. Plain code: the caller measures.
//
// Lines are separated by CR LF; a blank is the marker of fifteen asterisks. Each
// line starts on a row of its own below the one before. A line as wide as wrapAt or
// wider is wrapped at wrapWidth, between words, and a blank's gap is never split, so
// every slot stands on its own gap.

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace BlankText {

inline const QString kMarker = QStringLiteral("***************");

// The text cut at each CR LF; a lone CR or LF left in a line is dropped.
QStringList cutLines(const QString& text);
// Markers in the text, from left to right.
int countBlanks(const QString& text);

struct Metrics {
    std::function<int(const QString&)> width;  // the advance of a text
    QString gap;                                // what stands in the row where a blank is
    int wrapAt = 0;                             // wrap a line this wide or wider; 0 = never
    int wrapWidth = 0;                          // the width a wrapped line keeps within
};

struct Row {
    int line = 0;  // the text line it belongs to
    QString text;  // what the row shows, with the gaps
};

struct Blank {
    int row = 0;  // the row whose gap it stands on
    int x = 0;    // the gap's left edge within the row
};

struct Layout {
    QVector<Row> rows;
    QVector<Blank> blanks;  // blank k of the text (from 0)
};

Layout lay(const QString& text, const Metrics& m);

}  // namespace BlankText
