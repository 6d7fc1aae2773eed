#pragma once
// The bank check of what its pictures show a candidate: every text of a picture can
// be read, and the boxes the program lays over a picture leave its texts free.

#include <QList>
#include <QMap>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace PictureCheck {

// A text of a picture and where its ink lies, in picture pixels (empty when it
// draws nothing that can be seen).
struct Text {
    QString text;
    QRect ink;
};

struct Drawing {
    QSize size;           // the picture's own size
    QList<Text> texts;    // in the order the SVG writes them
    QStringList problems; // what keeps a text from being read, one line each
    // The rectangles that look like boxes to type in: light (or not filled), holding
    // no text, smaller than the picture.
    QList<QRectF> blankBoxes;
};

// Reads an SVG picture as the build draws it. A text cannot be read when its ink runs
// past the picture's edge, touches the ink of another text, is hidden (drawing it
// changes nothing) or has anything else drawn across it: the picture drawn without
// its texts must be one plain colour under each text.
Drawing read(const QString& svgPath);

// The pictures each question shows (exhibits, testlet pictures, simlet exhibits, the
// pictures of the drag-and-drop, fill-in and hotspot kinds), as paths below the
// program folder; movies are no pictures.
QMap<int, QStringList> picturesOf(QSqlDatabase db, QStringList* out);

// The SVG a bank picture is drawn from: exhibits/NAME.png is NAME.svg in `sources`.
QString sourceOf(const QString& picture, const QString& sources);

// Everything that keeps a candidate from reading the bank's pictures, one line each:
// each picture's own problems (see read()), each box that a fill-in question over a
// picture or a picture drag-and-drop question lays over a text of its picture, and each
// blank box of a fill-in question's picture that none of its boxes covers: it looks like
// a box to type in, and takes nothing.
// `sources` is the folder of the pictures' SVG files.
QStringList problems(QSqlDatabase db, const QString& sources);

}  // namespace PictureCheck
