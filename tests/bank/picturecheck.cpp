#include "picturecheck.h"

#include "bankrows.h"
#include "svgpicture.h"

#include <QBitArray>
#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>
#include <QXmlStreamReader>

#include <algorithm>

namespace PictureCheck {
namespace {

using BankCheck::each;

// White drawn around a picture, so that a text running past its edge leaves ink there.
constexpr int kMargin = 40;
constexpr int kTwipsPerPixel = 15;

// One <text> element of the source: where it is written and what it says.
struct Element {
    qsizetype start = 0, length = 0;
    QString text;
};

QList<Element> textElements(const QString& svg) {
    static const QRegularExpression element(QStringLiteral("<text\\b[^>]*>.*?</text\\s*>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    QList<Element> out;
    for (auto it = element.globalMatch(svg); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QXmlStreamReader reader(m.captured());
        reader.readNextStartElement();
        out.push_back({m.capturedStart(), m.capturedLength(), reader.readElementText(QXmlStreamReader::IncludeChildElements)});
    }
    return out;
}

QImage draw(const QString& svg) { return Bank::drawSvgPicture(svg.toUtf8(), kMargin); }

// The <rect> elements of the source, each with the fill it is drawn with (inherited
// from the groups around it; SVG's own default is black).
struct Rectangle {
    QRectF rect;
    QString fill;
};

QList<Rectangle> rectangles(const QString& svg) {
    QList<Rectangle> out;
    QXmlStreamReader reader(svg);
    QStringList fills{QStringLiteral("#000000")};
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement()) {
            if (fills.size() > 1) fills.removeLast();
            continue;
        }
        if (!reader.isStartElement()) continue;
        const QXmlStreamAttributes a = reader.attributes();
        fills << (a.hasAttribute(QStringLiteral("fill")) ? a.value(QStringLiteral("fill")).toString().trimmed() : fills.last());
        if (reader.name() != QLatin1String("rect")) continue;
        const auto number = [&a](const char* name) { return a.value(QLatin1String(name)).toDouble(); };
        out.push_back({QRectF(number("x"), number("y"), number("width"), number("height")), fills.last()});
    }
    return out;
}

// White, or a tint close to it, or no fill at all over the white of the pictures.
bool light(const QString& fill) {
    if (fill == QLatin1String("none") || fill == QLatin1String("transparent")) return true;
    const QColor c = QColor::fromString(fill);
    return c.isValid() && c.red() >= 0xe0 && c.green() >= 0xe0 && c.blue() >= 0xe0;
}

// The pixels where two drawings of the same size differ.
QBitArray difference(const QImage& a, const QImage& b) {
    QBitArray bits(qsizetype(a.width()) * a.height());
    for (int y = 0; y < a.height(); ++y) {
        const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (la[x] != lb[x]) bits.setBit(qsizetype(y) * a.width() + x);
    }
    return bits;
}

QRect boundsOf(const QBitArray& bits, int width) {
    QRect r;
    for (qsizetype i = 0; i < bits.size(); ++i)
        if (bits.testBit(i)) r |= QRect(int(i % width), int(i / width), 1, 1);
    return r;
}

// Whether the drawing holds one colour alone inside `r`.
bool plain(const QImage& image, const QRect& r) {
    const QRgb first = image.pixel(r.topLeft());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixel(x, y) != first) return false;
    return true;
}

QString quoted(const QString& text) { return u'\'' + text.simplified() + u'\''; }

}  // namespace

Drawing read(const QString& svgPath) {
    Drawing d;
    QFile file(svgPath);
    if (!file.open(QIODevice::ReadOnly)) {
        d.problems << QStringLiteral("cannot read %1").arg(svgPath);
        return d;
    }
    const QString svg = QString::fromUtf8(file.readAll());
    const QImage full = draw(svg);
    if (full.isNull()) {
        d.problems << QStringLiteral("%1 is not an SVG picture").arg(svgPath);
        return d;
    }
    d.size = full.size() - QSize(2 * kMargin, 2 * kMargin);
    const QRect picture(QPoint(kMargin, kMargin), d.size);
    const QList<Element> elements = textElements(svg);

    // The picture without any text, and each text's ink: what drawing it changes.
    QString bare = svg;
    for (auto e = elements.crbegin(); e != elements.crend(); ++e) bare.remove(e->start, e->length);
    const QImage withoutTexts = draw(bare);
    QList<QBitArray> inks;
    for (const Element& e : elements) {
        QString without = svg;
        without.remove(e.start, e.length);
        inks << difference(full, draw(without));
        const QRect ink = boundsOf(inks.last(), full.width());
        d.texts.push_back({e.text, ink.translated(-kMargin, -kMargin)});
        if (e.text.trimmed().isEmpty()) continue;
        if (ink.isEmpty()) d.problems << QStringLiteral("the text %1 cannot be seen").arg(quoted(e.text));
        else if (!picture.contains(ink)) d.problems << QStringLiteral("the text %1 runs past the picture's edge").arg(quoted(e.text));
        else if (!plain(withoutTexts, ink)) d.problems << QStringLiteral("something is drawn across the text %1").arg(quoted(e.text));
    }
    for (qsizetype i = 0; i < elements.size(); ++i)
        for (qsizetype j = 0; j < i; ++j)
            if (d.texts[i].ink.intersects(d.texts[j].ink) && (inks[i] & inks[j]).count(true) > 0)
                d.problems << QStringLiteral("the texts %1 and %2 overlap").arg(quoted(elements[j].text), quoted(elements[i].text));
    for (const Rectangle& r : rectangles(svg)) {
        if (!light(r.fill) || r.rect.isEmpty() || r.rect.contains(QRectF(QPointF(0, 0), QSizeF(d.size)))) continue;
        const bool holdsText = std::any_of(d.texts.cbegin(), d.texts.cend(), [&r](const Text& t) {
            return !t.text.trimmed().isEmpty() && r.rect.intersects(QRectF(t.ink));
        });
        if (!holdsText) d.blankBoxes << r.rect;
    }
    return d;
}

QMap<int, QStringList> picturesOf(QSqlDatabase db, QStringList* out) {
    QMap<int, QStringList> pictures;
    auto add = [&](const QSqlQuery& q) {
        const QString path = q.value(1).toString();
        // Movies are played, not drawn; "NA" is no picture.
        static const QRegularExpression picture(QStringLiteral("\\.(png|jpe?g|bmp|gif)$"), QRegularExpression::CaseInsensitiveOption);
        if (picture.match(path).hasMatch() && !pictures[q.value(0).toInt()].contains(path)) pictures[q.value(0).toInt()] << path;
    };
    for (const char* sql : {"SELECT QId, ExhibitPath FROM Questions", "SELECT Qid, Exp_Path FROM Testlet_ScmQus",
                            "SELECT Qid, Exp_Conf FROM Simlet_Mqus", "SELECT Qid, ImgPathType1 FROM Type1ImagePath",
                            "SELECT Qid, CtlPath FROM ImgCoord WHERE CtlType = 'PictureBox'"})
        each(db, QString::fromLatin1(sql), out, add);
    return pictures;
}

QString sourceOf(const QString& picture, const QString& sources) {
    return sources + u'/' + QFileInfo(picture).completeBaseName() + QStringLiteral(".svg");
}

QStringList problems(QSqlDatabase db, const QString& sources) {
    QStringList out;
    const QMap<int, QStringList> pictures = picturesOf(db, &out);
    QMap<QString, QList<int>> users;  // picture -> the questions that show it
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it)
        for (const QString& path : it.value()) users[path] << it.key();

    QMap<QString, Drawing> drawings;
    for (auto it = users.cbegin(); it != users.cend(); ++it) {
        QStringList qids;
        for (int qid : it.value()) qids << QString::number(qid);
        const QString p = QStringLiteral("%1 (question %2): ").arg(it.key(), qids.join(QStringLiteral(", ")));
        const QString svg = sourceOf(it.key(), sources);
        if (!QFileInfo::exists(svg)) {
            out << p + QStringLiteral("no SVG source %1").arg(svg);
            continue;
        }
        const Drawing d = drawings[it.key()] = read(svg);
        for (const QString& problem : d.problems) out << p + problem;
    }

    // The boxes the program lays over a picture: fill-in boxes and drag-and-drop placeholders, in twips.
    auto covers = [&](const QSqlQuery& q) {
        const int qid = q.value(0).toInt();
        const QRect box(q.value(1).toInt() / kTwipsPerPixel, q.value(2).toInt() / kTwipsPerPixel,
                        q.value(3).toInt() / kTwipsPerPixel, q.value(4).toInt() / kTwipsPerPixel);
        for (const QString& path : pictures.value(qid))
            for (const Text& t : drawings.value(path).texts)
                if (!t.text.trimmed().isEmpty() && box.intersects(t.ink))
                    out << QStringLiteral("question %1: its box at %2, %3 covers the text %4 of %5")
                               .arg(qid).arg(box.x()).arg(box.y()).arg(quoted(t.text), path);
    };
    each(db, QStringLiteral("SELECT Qid, CtlLeft, CtlTop, CtlWidth, CtlHeight FROM Coordinates1 WHERE CtlType = 'TextBox' "
                            "AND CtlVisible = 1 ORDER BY Qid, rowid"),
         &out, covers);
    each(db, QStringLiteral("SELECT Qid, CtlLeft, CtlTop, CtlWidth, CtlHeight FROM Coordinates WHERE Ctltype = 'Label' "
                            "AND CtlVisible = 1 ORDER BY Qid, rowid"),
         &out, covers);

    // A fill-in question's picture shows no blank box but under the question's own boxes.
    QMap<int, QList<QRectF>> typedIn;  // question -> its boxes, in picture pixels
    each(db, QStringLiteral("SELECT Qid, CtlLeft, CtlTop, CtlWidth, CtlHeight FROM Coordinates1 WHERE CtlType = 'TextBox' "
                            "AND CtlVisible = 1 ORDER BY Qid, rowid"),
         &out, [&typedIn](const QSqlQuery& q) {
             const auto px = [&q](int column) { return q.value(column).toDouble() / kTwipsPerPixel; };
             typedIn[q.value(0).toInt()] << QRectF(px(1), px(2), px(3), px(4));
         });
    for (auto it = typedIn.cbegin(); it != typedIn.cend(); ++it)
        for (const QString& path : pictures.value(it.key()))
            for (const QRectF& blank : drawings.value(path).blankBoxes) {
                const bool covered = std::any_of(it.value().cbegin(), it.value().cend(), [&blank](const QRectF& box) {
                    return box.adjusted(-1, -1, 1, 1).contains(blank);
                });
                if (!covered)
                    out << QStringLiteral("question %1: %2 shows a blank box at %3, %4 where the question has no box to type in")
                               .arg(it.key()).arg(path).arg(blank.x()).arg(blank.y());
            }
    return out;
}

}  // namespace PictureCheck
