#include "blanktext.h"

#include <QRegularExpression>

namespace BlankText {

QStringList cutLines(const QString& text) {
    QStringList lines = text.split(QStringLiteral("\r\n"));
    for (QString& l : lines) l.remove(u'\r').remove(u'\n');
    return lines;
}

// Markers side by side are counted one after the other, never overlapping.
int countBlanks(const QString& text) { return int(text.split(kMarker).size()) - 1; }

namespace {

struct Token {
    QString text;
    bool gap = false;
};

// A line as words (each with the spaces after it) and gaps. A segment of spaces
// only between two blanks is left out, so the second gap follows the first.
QVector<Token> tokens(const QString& line) {
    static const QRegularExpression chunk(QStringLiteral("\\S+\\s*|\\s+"));
    QVector<Token> out;
    const QStringList segments = line.split(kMarker);
    for (int i = 0; i < segments.size(); ++i) {
        const QString& s = segments[i];
        if (!s.trimmed().isEmpty()) {
            auto it = chunk.globalMatch(s);
            while (it.hasNext()) out.push_back({it.next().captured(), false});
        }
        if (i + 1 < segments.size()) out.push_back({QString(), true});
    }
    return out;
}

}  // namespace

Layout lay(const QString& text, const Metrics& m) {
    Layout out;
    const QStringList lines = cutLines(text);
    for (int li = 0; li < lines.size(); ++li) {
        const QVector<Token> toks = tokens(lines[li]);
        QString whole;
        for (const Token& t : toks) whole += t.gap ? m.gap : t.text;
        const bool wrap = m.wrapAt > 0 && m.width(whole) >= m.wrapAt;
        out.rows.push_back({li, QString()});
        bool continued = false;  // the row carries on a wrapped line
        for (const Token& t : toks) {
            QString piece = t.gap ? m.gap : t.text;
            Row* row = &out.rows.last();
            if (wrap && !row->text.isEmpty()) {
                // Trailing spaces may hang past the edge; what is seen must fit.
                const QString seen = t.gap ? row->text + piece : row->text + piece.trimmed();
                if (m.width(seen) > m.wrapWidth) {
                    out.rows.push_back({li, QString()});
                    row = &out.rows.last();
                    continued = true;
                }
            }
            if (continued && row->text.isEmpty() && !t.gap) {
                qsizetype i = 0;
                while (i < piece.size() && piece[i] == u' ') ++i;
                piece = piece.mid(i);
                if (piece.isEmpty()) continue;
            }
            if (t.gap) out.blanks.push_back({int(out.rows.size()) - 1, m.width(row->text)});
            row->text += piece;
        }
    }
    return out;
}

}  // namespace BlankText
