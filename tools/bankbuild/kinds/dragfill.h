#pragma once
// Bank formats of the text drag-and-drop ("DT"), fill-in ("F1", "F2") and hotspot
// ("HS") kinds.

#include "bankformat.h"

namespace Bank {

KindFormat dragTextFormat();
KindFormat fillTextFormat();
KindFormat fillPictureFormat();
KindFormat hotspotFormat();

// A text with its blanks written [[answer]]: the answers in order, and the text
// with each blank as the program's marker.
struct BlankedText {
    QStringList answers;
    QString text;
};
BlankedText blanked(const QString& source);

}  // namespace Bank
