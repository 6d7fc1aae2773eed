/*
 * Builds the bank formats of matching drag-and-drop and tree questions. Each kind turns its
 * kindLines into plain rows, matchRows or treeSource, once during check with an error list and
 * again during write with nullptr, where malformed lines are silently dropped, so write depends on
 * check having reported nothing. Match rows go to DragNDrop, one per option; tree nodes go to
 * NodeQus and tree answers to NodeAns. Both writes keep the order in which lines were written.
 */
#include "matchtree.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace Bank {
namespace {

// The blanks around "=>" are part of the separator, so "a=>b" is not split; indexOf takes the
// first one, so a slot text may itself hold " => ".
const QString kArrow = QStringLiteral(" => ");
const QString kNoMatch = QStringLiteral("(no match)");

// scored is true for "match" rows and false for "extra" rows.
struct MatchRow {
    QString option;
    QString slot;  // "(no match)" for an option without a slot
    bool scored = false;
};

// "match <option> => <slot text>" rows first, then "extra <option>" rows.
QVector<MatchRow> matchRows(const Question& q, QStringList* errors) {
    // A line without the arrow is reported and dropped; a "match" after an "extra" is reported but
    // still kept, in written order.
    QVector<MatchRow> rows;
    bool extraSeen = false;
    for (const KindLine& l : q.kindLines) {
        if (l.key == QLatin1String("match")) {
            const qsizetype at = l.value.indexOf(kArrow);
            if (at < 0) {
                if (errors) *errors << QStringLiteral("%1: expected: match <option> => <slot text>").arg(l.where);
                continue;
            }
            if (extraSeen && errors) *errors << QStringLiteral("%1: 'match' after 'extra'").arg(l.where);
            rows.push_back({l.value.left(at).trimmed(), l.value.mid(at + kArrow.size()).trimmed(), true});
        } else if (l.key == QLatin1String("extra")) {
            extraSeen = true;
            rows.push_back({l.value.trimmed(), kNoMatch, false});
        }
    }
    return rows;
}

QStringList checkMatch(const Question& q) {
    QStringList errors;
    const QVector<MatchRow> rows = matchRows(q, &errors);
    int scored = 0;
    QSet<QString> options;
    for (const MatchRow& r : rows) {
        if (r.option.isEmpty() || r.slot.isEmpty()) errors << QStringLiteral("an option or slot text is empty");
        // Options are compared across match and extra rows alike, so an extra repeating a matched
        // option is an error.
        if (options.contains(r.option)) errors << QStringLiteral("option '%1' written twice").arg(r.option);
        options.insert(r.option);
        if (r.scored) ++scored;
        // The saver counts a slot showing its own option text as placed.
        if (r.scored && r.slot == r.option) errors << QStringLiteral("slot text '%1' equals its own option").arg(r.slot);
    }
    if (scored == 0) errors << QStringLiteral("no 'match' line");
    if (rows.size() > 10) errors << QStringLiteral("%1 rows, at most 10 fit the panel").arg(rows.size());
    if (!q.options.isEmpty()) errors << QStringLiteral("'*' and '-' options belong to S and M questions");
    return errors;
}

bool writeMatch(QSqlDatabase db, const Question& q, QString* error) {
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO DragNDrop (QId, Question, Answer, \"Index\", AnsSrNo, AnsSel, AnsRand, AnsCor, "
                                  "Quesctlvisible, AnsCtlVisible) VALUES (?, ?, ?, ?, ?, 0, 0, ?, 1, ?)"));
    // Index and AnsSrNo both get the row's 1-based position; for match a => x, match b => y, extra
    // c the rows are 1, 2, 3 with AnsCor 1, 1, 0 and c's Answer "(no match)".
    int n = 0;
    for (const MatchRow& r : matchRows(q, nullptr)) {
        ++n;
        for (const QVariant& v : {QVariant(q.qid), QVariant(r.option), QVariant(r.slot), QVariant(n), QVariant(n),
                                  QVariant(r.scored ? 1 : 0), QVariant(r.scored ? 1 : 0)})
            insert.addBindValue(v);
        if (!insert.exec()) {
            *error = insert.lastError().text();
            return false;
        }
    }
    return true;
}

struct TreeSource {
    struct Node {
        // parent 0 marks a root; any other value is the id of the node it hangs under.
        int id, parent;
        QString name;
    };
    struct Answer {
        int id, node;
        QString text;
    };
    QVector<Node> nodes;
    QVector<Answer> answers;
};

// "root <id> <name>", "node <id> <root id> <name>", "answer <id> <node id> <text>".
TreeSource treeSource(const Question& q, QStringList* errors) {
    TreeSource t;
    for (const KindLine& l : q.kindLines) {
        // A root line needs one number, node and answer lines two, plus at least one word of text
        // after them; 0 is refused because it marks a root, and the text is rejoined with single
        // blanks, so value "5 1 Layer  two" on a node line gives id 5, parent 1, name "Layer two".
        const QStringList f = l.value.split(u' ', Qt::SkipEmptyParts);
        const int numbers = l.key == QLatin1String("root") ? 1 : 2;
        bool ok = f.size() > numbers;
        QList<int> n;
        for (int i = 0; ok && i < numbers; ++i) n << f[i].toInt(&ok);
        if (!ok || n.contains(0)) {
            if (errors) *errors << QStringLiteral("%1: expected: %2").arg(l.where, l.key == QLatin1String("root")
                                                                          ? QStringLiteral("root <id> <name>")
                                                                          : QStringLiteral("%1 <id> <node id> <text>").arg(l.key));
            continue;
        }
        const QString text = QStringList(f.mid(numbers)).join(u' ');
        if (l.key == QLatin1String("root")) t.nodes.push_back({n[0], 0, text});
        else if (l.key == QLatin1String("node")) t.nodes.push_back({n[0], n[1], text});
        else t.answers.push_back({n[0], n[1], text});
    }
    return t;
}

QStringList checkTree(const Question& q) {
    QStringList errors;
    const TreeSource t = treeSource(q, &errors);
    QSet<int> roots, children, ids, answerIds;
    QSet<QString> texts;
    // Only two levels are accepted: a node must hang under a root already written, so a node under
    // another child node fails.
    for (const TreeSource::Node& n : t.nodes) {
        if (ids.contains(n.id)) errors << QStringLiteral("node id %1 used twice").arg(n.id);
        ids.insert(n.id);
        if (n.parent == 0) roots.insert(n.id);
        else if (!roots.contains(n.parent)) errors << QStringLiteral("node %1 hangs under %2, no root written before it").arg(n.id).arg(n.parent);
        else children.insert(n.id);
    }
    // Answers must link to a child node, not a root; answer ids and node ids are checked
    // separately, so an answer may share a node's id.
    for (const TreeSource::Answer& a : t.answers) {
        if (!children.contains(a.node)) errors << QStringLiteral("answer %1 belongs under %2, which is no child node").arg(a.id).arg(a.node);
        if (answerIds.contains(a.id)) errors << QStringLiteral("answer id %1 used twice").arg(a.id);
        answerIds.insert(a.id);
        if (texts.contains(a.text)) errors << QStringLiteral("answer '%1' written twice").arg(a.text);
        texts.insert(a.text);
        if (a.id > 32767) errors << QStringLiteral("answer id %1 is beyond 32767").arg(a.id);
    }
    if (t.answers.isEmpty()) errors << QStringLiteral("no 'answer' line");
    if (!q.options.isEmpty()) errors << QStringLiteral("'*' and '-' options belong to S and M questions");
    return errors;
}

bool writeTree(QSqlDatabase db, const Question& q, QString* error) {
    const TreeSource t = treeSource(q, nullptr);
    QSqlQuery node(db), answer(db);
    node.prepare(QStringLiteral("INSERT INTO NodeQus (Qid, Nodeid, NodeName, Parentnodeid) VALUES (?, ?, ?, ?)"));
    answer.prepare(QStringLiteral("INSERT INTO NodeAns (Qid, AnsId, NodeAnswer, LinkNodeid) VALUES (?, ?, ?, ?)"));
    auto run = [error](QSqlQuery& s, std::initializer_list<QVariant> values) {
        for (const QVariant& v : values) s.addBindValue(v);
        if (s.exec()) return true;
        *error = s.lastError().text();
        return false;
    };
    // Nodes go in before answers, each in written order; roots are stored with Parentnodeid 0.
    for (const TreeSource::Node& n : t.nodes)
        if (!run(node, {q.qid, n.id, n.name, n.parent})) return false;
    for (const TreeSource::Answer& a : t.answers)
        if (!run(answer, {q.qid, a.id, a.text, a.node})) return false;
    return true;
}

}  // namespace

KindFormat dragMatchFormat() {
    // The braces fill keywords, check and write in that order.
    return {{QStringLiteral("match"), QStringLiteral("extra")}, &checkMatch, &writeMatch};
}

KindFormat treeFormat() {
    return {{QStringLiteral("root"), QStringLiteral("node"), QStringLiteral("answer")}, &checkTree, &writeTree};
}

}  // namespace Bank
