#pragma once
// Hotspot ("HS"): the marker a candidate leaves on a picture, and whether its
// top-left corner lies in the question's correct region. Plain code over the
// database; positions in twips within the picture.

#include <QPointF>
#include <QString>
#include <optional>

namespace HotspotRules {

// The marker picture in the program folder, as the stored rows name it.
inline const QString kMarkerFile = QStringLiteral("Imageicon.jpg");
// The marker's size as designed.
constexpr int kMarkerSize = 360;

// The correct region: the "Image" row's CtlLeft, CtlTop and, as edges, CtlWidth
// (right) and CtlHeight (bottom).
struct Region {
    double left = 0, top = 0, right = 0, bottom = 0;
};
std::optional<Region> region(int qid);
// Edges included.
bool hit(const Region& r, QPointF p);

struct Picture {
    QString path;  // relative to the program folder
    double width = 0, height = 0;
};
// The "PictureBox" row.
std::optional<Picture> picture(int qid);

struct Marker {
    double top = 0, left = 0, width = kMarkerSize, height = kMarkerSize;
    QString path = kMarkerFile;
};
std::optional<Marker> storedMarker(int qid);

// The verdict from the stored marker against the region; no marker or no region is a miss.
bool judge(const std::optional<Marker>& marker, const std::optional<Region>& r);
bool storedRight(int qid);

// Replaces the question's marker row (none when marker is empty) with AnsCor, sets
// Attempted when there is a marker (never clears it) and writes the verdict, in one
// transaction. False when the database refused; then nothing changed.
bool save(int qid, const std::optional<Marker>& marker);

inline const QString kCode = QStringLiteral("HS");

// Registers the kind with the program's rules table.
void registerKind();

}  // namespace HotspotRules
