#pragma once
// Answering an exam through the kinds' own savers, as the panels and windows save,
// in a named shape per kind: for tests and benchmarks that need answers the program
// itself wrote. GUI-free: it drives the kinds' rules, never a window.

#include <QList>
#include <QString>
#include <QStringList>

namespace Answering {

// Answers question qid of the kind in a shape:
//   S      option at display position n (or the last)
//   M      "two" ticks the first two shown, "all" every option, "none" nothing
//   DT, DT1, DT2   "all" every slot holds what it expects, "some" every other slot
//          filled and the rest empty, "one tile" one tile in every slot
//   F1, F2 the shape is the text typed in every box but the second, left empty
//   HS     "top left", "bottom right" (the picture's far corner) or "last pixel"
//   TW     "expected" the expected pairs, "extra" every answer under the last child too
//   TL, SML option n (or the last) of every sub-question; "several" every option of
//          the multiple-choice ones and the last of the others
//   SIM    "all" the expected commands typed in order, "half" the first half, on a
//          console built from the task's starting file, saved as Save and Close saves
// False when the saver refused or the kind is unknown.
bool answer(const QString& kind, const QString& shape, int n, int qid);

// One way of answering a kind: the shape and n answer() takes, and its name in a
// test row.
struct Way {
    QString name;
    QString shape;
    int n = 0;
};
// Every kind the helper answers, by type code: a registered kind missing here is one
// no round trip through the savers covers.
QStringList kinds();
// The ways the helper knows for the kind; the first stores a partial answer.
QList<Way> ways(const QString& kind);

}  // namespace Answering
