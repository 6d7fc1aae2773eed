#pragma once
// The answer lines of a saved result as the reader resolves them, for the kinds
// that put them back into their own tables.

#include <QString>
#include <optional>

namespace ResultFile {

// What a line carries; the order of the list is the file's key words.
enum class Key {
    QId, QType, Attempted, Incorrect, AnsId, SelAnsId, AnsRand, SimSubQid, ScSubQid, AnsSel, LinkNodeId,
    Name, Type, Top, Left, Width, Height, Path
};

// One answer line that the replay acts on, with the values it names resolved.
struct Answer {
    Key key = Key::AnsId;
    int line = 0;
    int value = 0;     // the line's number (ansid, selansid, ansrand, anssel, linknodeid)
    int answerKey = 0; // the block's last "ansid"
    int ansIdCount = 0;  // "ansid" lines of the whole file so far, this one included
    int subQid = 0;    // the block's last "scsubqid" or "simsubqid"
    QString text;      // an "anssel" value as typed (fill-in kinds)
};

// The hotspot marker, complete when its "Path" line came.
struct Marker {
    QString name, type, path;
    std::optional<double> top, left, width, height;
    // The lines of the measures and of "Path", for a refusal to name.
    int topLine = 0, leftLine = 0, widthLine = 0, heightLine = 0, line = 0;
};

// Why a line of a saved result is refused.
struct Refusal {
    int line = 0;
    QString reason;
};

}  // namespace ResultFile
