#pragma once
// The tree kind ("TW") without its window: the question's nodes and answers, the
// "<<" and ">>" commands over the remembered node key, saving and the one verdict.

#include <QList>
#include <QString>
#include <QVector>
#include <optional>

namespace TreeRules {

struct Node {
    int id = 0;
    QString name;
    int parent = 0;  // 0 for a root node
};

struct Answer {
    int ansId = 0;
    QString text;
    int linkNode = 0;  // the child node it is right under
};

struct Pair {
    int node = 0;  // a child node's id
    int ansId = 0;
    bool operator==(const Pair&) const = default;
};

struct Question {
    QVector<Node> nodes;      // roots and children as the tree is built, each child after its root
    QVector<Answer> answers;  // the answer list, in the order read
    bool hasRoot(int id) const;
    bool hasChild(int id) const;
    bool hasAnswer(int ansId) const;
    QString answerText(int ansId) const;
    QList<Pair> expected() const;
};

// The question's rows, skipping what cannot stand in a two-level tree: a child
// before its root or naming no root, a repeated id, an answer whose node is no
// child, a repeated answer row.
Question read(int qid);
// The stored attachments in the order made, skipping a row naming no child node or
// no listed answer, and repeats.
QList<Pair> readAttached(int qid, const Question& question);

// Right when exactly the expected pairs are attached; a question expecting none is wrong.
bool right(const QList<Pair>& expected, const QList<Pair>& attached);
bool storedRight(int qid);

// Replaces the question's attachments, marks it attempted when one went in and
// writes its verdict, all or nothing.
bool saveAttached(int qid, const QList<Pair>& attached);

// Node keys: "RC" + root id, "P" + child id, "P" + child id + "CH" + answer id.
QString rootKey(int id);
QString childKey(int id);
QString answerKey(int node, int ansId);

// The candidate's work on one shown question: the remembered node key and the
// attachments in the order made.
class Commands {
public:
    explicit Commands(Question question = {});
    const Question& question() const { return m_question; }
    const QList<Pair>& attached() const { return m_attached; }
    const QString& selectedKey() const { return m_selected; }

    void restore(const QList<Pair>& attached);
    // A node was clicked; true when it is a root (which the click collapses).
    bool select(const QString& key);
    // "<<" with the answer list's selected entry (none: nothing selected); the pair
    // attached, if any.
    std::optional<Pair> attach(std::optional<int> listAnsId);
    // ">>": the pair taken off, if the remembered key named an attached answer.
    std::optional<Pair> remove();
    // Show Answer on and off: the attachments replaced or all taken off. The key is
    // forgotten, since its node may be gone.
    void showAnswer();
    void removeAnswers();

private:
    bool names(const QString& key) const;  // the key names a node now in the tree
    Question m_question;
    QList<Pair> m_attached;
    QString m_selected;
};

inline const QString kCode = QStringLiteral("TW");

// Registers the kind with the program's rules table.
void registerKind();

}  // namespace TreeRules
