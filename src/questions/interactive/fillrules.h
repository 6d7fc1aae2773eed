#pragma once
// Fill-in kinds: "F1" (boxes in the blanks of a text) and "F2" (boxes over a
// picture). Box k pairs with the k-th shown row in AnsSrNo order everywhere: in the
// save, the restore, Show Answer and the rule. Plain code over the database.

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace FillRules {

enum class Kind { InText, OverPicture };  // "F1", "F2"

// At most this many boxes over a picture.
constexpr int kPictureBoxes = 12;

struct Row {
    int number = 0;   // AnsSrNo
    QString answer;   // the expected text
    QVariant typed;   // AnsSel: Null until the question is first saved
};

// The shown rows of a question, in AnsSrNo order.
QList<Row> shownRows(Kind kind, int qid);
// How many boxes the question shows: the markers of its text ("F1"), or its shown
// "TextBox" rows, twelve at most ("F2").
int boxCount(Kind kind, int qid);

// The rule: right when at least one box pairs with a row, and every pair's saved
// text, without its leading and trailing blanks, equals the expected one, letter case
// aside (inner blanks count; Null never matches).
bool textsRight(const QList<Row>& rows, int boxes);
bool storedRight(Kind kind, int qid);

// Stores box k's text in the k-th shown row, for the pairs, in one transaction
// with Attempted (set when a box holds text, never cleared) and the verdict.
// False when the database refused; then nothing changed.
[[nodiscard]] bool save(Kind kind, int qid, const QStringList& boxes);

// "F2" content.
// The picture's path relative to the program folder; empty when there is no row.
QString picturePath(int qid);
// The shown "TextBox" rectangles in twips within the picture, in stored order (all
// of them: the caller refuses a thirteenth).
QList<QRect> boxRects(int qid);
// The picture's size in twips from the first shown "PictureBox" row.
std::optional<QSize> pictureSize(int qid);

inline const QString kTextCode = QStringLiteral("F1");
inline const QString kPictureCode = QStringLiteral("F2");

// Registers the kind with the program's rules table.
void registerKind();

}  // namespace FillRules
