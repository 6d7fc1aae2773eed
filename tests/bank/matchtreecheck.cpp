#include "matchtreecheck.h"

#include "bankrows.h"

#include <QMap>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

namespace BankCheck {
namespace {

const QString kNoMatch = QStringLiteral("(no match)");

void dragMatch(QSqlDatabase db, QStringList* out) {
    struct Row {
        int srNo;
        QString option, slot;
        bool scored, optionShown, slotShown;
    };
    QMap<int, QVector<Row>> questions;
    each(db, QStringLiteral("SELECT QId FROM Questions WHERE QType = 'DT2' ORDER BY QId"), out,
         [&](const QSqlQuery& q) { questions[q.value(0).toInt()]; });
    each(db,
         QStringLiteral("SELECT d.QId, d.AnsSrNo, d.Question, d.Answer, d.AnsCor, d.Quesctlvisible, d.AnsCtlVisible "
                        "FROM DragNDrop d JOIN Questions q ON q.QId = d.QId AND q.QType = 'DT2' ORDER BY d.QId, d.rowid"),
         out, [&](const QSqlQuery& q) {
             questions[q.value(0).toInt()].push_back({q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(),
                                                      q.value(4).toInt() == 1, q.value(5).toInt() == 1, q.value(6).toInt() == 1});
         });
    for (auto it = questions.cbegin(); it != questions.cend(); ++it) {
        const QString p = QStringLiteral("question %1: ").arg(it.key());
        const QVector<Row>& rows = it.value();
        if (rows.size() > 10) *out << p + QStringLiteral("%1 rows, at most 10 fit the panel").arg(rows.size());
        QSet<QString> options;
        int lastOption = 0, lastSlot = 0;
        bool optionGap = false, slotGap = false;
        for (int i = 0; i < rows.size(); ++i) {
            const Row& r = rows[i];
            if (r.srNo != i + 1) *out << p + QStringLiteral("row %1 is numbered %2").arg(i + 1).arg(r.srNo);
            if (r.optionShown) {
                if (optionGap) *out << p + QStringLiteral("option row %1 follows a row without an option").arg(r.srNo);
                lastOption = r.srNo;
                if (options.contains(r.option)) *out << p + QStringLiteral("option '%1' shown twice").arg(r.option);
                options.insert(r.option);
            } else {
                optionGap = true;
            }
            if (r.slotShown != r.scored)
                *out << p + QStringLiteral("row %1: a shown slot must be scored and a scored slot shown").arg(r.srNo);
            if (r.slotShown) {
                if (slotGap) *out << p + QStringLiteral("slot row %1 follows a row without a slot").arg(r.srNo);
                lastSlot = r.srNo;
                if (!r.optionShown) *out << p + QStringLiteral("row %1: its slot's own option is not shown").arg(r.srNo);
                // The saver would count the slot as holding its option with nothing dropped.
                if (r.slot.trimmed() == r.option.trimmed())
                    *out << p + QStringLiteral("row %1: slot text equals its own option text").arg(r.srNo);
            } else {
                slotGap = true;
                if (r.optionShown && r.slot != kNoMatch)
                    *out << p + QStringLiteral("row %1: a distractor's Answer must read '%2'").arg(r.srNo).arg(kNoMatch);
            }
        }
        if (lastSlot == 0) *out << p + QStringLiteral("no scored slot");
        if (lastOption == 0) *out << p + QStringLiteral("no option");
    }
}

// The list shows a tree question's answers in the order written. When every node's
// answers stand together there, and some node has more than one, a candidate who
// places one answer of a run knows where its neighbours go.
bool listedByNode(const QList<int>& nodeOfEach) {
    QSet<int> closed;  // nodes whose run has ended
    QMap<int, int> count;
    for (qsizetype i = 0; i < nodeOfEach.size(); ++i) {
        const int node = nodeOfEach[i];
        if (closed.contains(node)) return false;
        ++count[node];
        if (i + 1 == nodeOfEach.size() || nodeOfEach[i + 1] != node) closed.insert(node);
    }
    const bool several = std::any_of(count.cbegin(), count.cend(), [](int n) { return n > 1; });
    return count.size() > 1 && several;
}

void tree(QSqlDatabase db, QStringList* out) {
    QMap<int, QMap<int, int>> nodes;  // question -> node id -> parent (0 root)
    QMap<int, QStringList> faults;
    each(db, QStringLiteral("SELECT QId FROM Questions WHERE QType = 'TW' ORDER BY QId"), out,
         [&](const QSqlQuery& q) { nodes[q.value(0).toInt()]; });
    each(db,
         QStringLiteral("SELECT n.Qid, n.Nodeid, n.Parentnodeid FROM NodeQus n JOIN Questions q ON q.QId = n.Qid "
                        "AND q.QType = 'TW' ORDER BY n.Qid, n.rowid"),
         out, [&](const QSqlQuery& q) {
             const int qid = q.value(0).toInt(), id = q.value(1).toInt(), parent = q.value(2).toInt();
             QMap<int, int>& tree = nodes[qid];
             if (tree.contains(id)) faults[qid] << QStringLiteral("node id %1 used twice").arg(id);
             else if (parent != 0 && (!tree.contains(parent) || tree.value(parent) != 0))
                 faults[qid] << QStringLiteral("node %1 does not follow a root %2").arg(id).arg(parent);
             else tree.insert(id, parent);
         });
    QMap<int, int> answers;
    QMap<int, QSet<QString>> texts;
    QMap<int, QSet<QPair<int, int>>> pairs;
    QMap<int, QList<int>> listed;  // the node of each answer, in the order the list shows them
    each(db,
         QStringLiteral("SELECT a.Qid, a.AnsId, a.NodeAnswer, a.LinkNodeid FROM NodeAns a JOIN Questions q ON q.QId = a.Qid "
                        "AND q.QType = 'TW' ORDER BY a.Qid, a.rowid"),
         out, [&](const QSqlQuery& q) {
             const int qid = q.value(0).toInt(), ansId = q.value(1).toInt(), link = q.value(3).toInt();
             const QString text = q.value(2).toString();
             ++answers[qid];
             listed[qid] << link;
             const QMap<int, int>& tree = nodes[qid];
             if (!tree.contains(link) || tree.value(link) == 0) faults[qid] << QStringLiteral("answer %1 names no child node").arg(ansId);
             if (texts[qid].contains(text)) faults[qid] << QStringLiteral("answer '%1' written twice").arg(text);
             texts[qid].insert(text);
             if (pairs[qid].contains({ansId, link})) faults[qid] << QStringLiteral("answer %1 under %2 twice").arg(ansId).arg(link);
             pairs[qid].insert({ansId, link});
         });
    for (auto it = nodes.cbegin(); it != nodes.cend(); ++it) {
        const QString p = QStringLiteral("question %1: ").arg(it.key());
        for (const QString& f : faults.value(it.key())) *out << p + f;
        if (answers.value(it.key()) == 0) *out << p + QStringLiteral("no NodeAns row");
        if (listedByNode(listed.value(it.key())))
            *out << p + QStringLiteral("its answers are listed node by node, so their places tell where they go");
    }
}

}  // namespace

QStringList matchTreeProblems(QSqlDatabase db) {
    QStringList out;
    dragMatch(db, &out);
    tree(db, &out);
    return out;
}

}  // namespace BankCheck
