/*
 * Reads a tree question from NodeQus and NodeAns into roots, child nodes and answers, judges and
 * saves the answers attached under child nodes in TvwAnsSelected, and registers the kind. Nodes
 * are addressed by text keys: "RC<id>" for a root, "P<id>" for a child and "P<node>CH<ans>" for an
 * attached answer. Commands holds one question, its attached pairs and the selected key. select
 * must come before attach or remove, which read that key; remove, restore, showAnswer and
 * removeAnswers clear it.
 */
#include "treerules.h"

#include "db/database.h"
#include "exam/kindrules.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace TreeRules {

bool Question::hasRoot(int id) const {
    return std::any_of(nodes.begin(), nodes.end(), [id](const Node& n) { return n.parent == 0 && n.id == id; });
}
bool Question::hasChild(int id) const {
    return std::any_of(nodes.begin(), nodes.end(), [id](const Node& n) { return n.parent != 0 && n.id == id; });
}
bool Question::hasAnswer(int ansId) const {
    return std::any_of(answers.begin(), answers.end(), [ansId](const Answer& a) { return a.ansId == ansId; });
}
QString Question::answerText(int ansId) const {
    for (const Answer& a : answers)
        if (a.ansId == ansId) return a.text;
    return {};
}
// Each answer gives one expected pair of its link node and its id, in read order.
QList<Pair> Question::expected() const {
    QList<Pair> out;
    for (const Answer& a : answers) out << Pair{a.linkNode, a.ansId};
    return out;
}

Question read(int qid) {
    Question out;
    QSqlQuery n = Db::select(QStringLiteral("SELECT Nodeid, NodeName, Parentnodeid FROM NodeQus WHERE Qid = ? ORDER BY rowid"), {qid});
    while (n.next()) {
        const Node node{n.value(0).toInt(), n.value(1).toString(), n.value(2).toInt()};
        // A root is dropped when its id repeats. A child is dropped when its id repeats or its
        // parent is not a root read earlier, so the tree keeps two levels. Example: rows (1,0),
        // (5,1), (6,5) keep nodes 1 and 5 and drop 6.
        if (node.parent == 0 ? out.hasRoot(node.id) : (out.hasChild(node.id) || !out.hasRoot(node.parent))) continue;
        out.nodes << node;
    }
    QSqlQuery a = Db::select(QStringLiteral("SELECT AnsId, NodeAnswer, LinkNodeid FROM NodeAns WHERE Qid = ? ORDER BY rowid"), {qid});
    QSet<QPair<int, int>> seen;
    while (a.next()) {
        const Answer answer{a.value(0).toInt(), a.value(1).toString(), a.value(2).toInt()};
        // An answer is kept only under a child node that was read, and each node and answer id
        // pair only once.
        if (!out.hasChild(answer.linkNode) || seen.contains({answer.linkNode, answer.ansId})) continue;
        seen.insert({answer.linkNode, answer.ansId});
        out.answers << answer;
    }
    return out;
}

QList<Pair> readAttached(int qid, const Question& question) {
    QList<Pair> out;
    QSqlQuery q = Db::select(QStringLiteral("SELECT LinkNodeid, AnsId FROM TvwAnsSelected WHERE Qid = ? ORDER BY rowid"), {qid});
    while (q.next()) {
        const Pair p{q.value(0).toInt(), q.value(1).toInt()};
        // The answer id must exist in the question but need not be linked to that node; order is
        // kept and repeats are dropped.
        if (question.hasChild(p.node) && question.hasAnswer(p.ansId) && !out.contains(p)) out << p;
    }
    return out;
}

bool right(const QList<Pair>& expected, const QList<Pair>& attached) {
    // With no expected pair nothing is right. The lists compare as sets, so order and repeats do
    // not count: expected (5,1),(6,2) against attached (6,2),(5,1),(5,1) is right, while an extra
    // (5,2) makes it wrong.
    if (expected.isEmpty()) return false;
    auto key = [](const Pair& p) { return QPair<int, int>(p.node, p.ansId); };
    QSet<QPair<int, int>> want, got;
    for (const Pair& p : expected) want.insert(key(p));
    for (const Pair& p : attached) got.insert(key(p));
    return want == got;
}

bool storedRight(int qid) {
    // Judged against the pairs the tree can show: a row breaking the model counts for nothing.
    const QList<Pair> expected = read(qid).expected();
    QList<Pair> attached;
    QSqlQuery a = Db::select(QStringLiteral("SELECT LinkNodeid, AnsId FROM TvwAnsSelected WHERE Qid = ? ORDER BY rowid"), {qid});
    while (a.next()) attached << Pair{a.value(0).toInt(), a.value(1).toInt()};
    return right(expected, attached);
}

bool saveAttached(int qid, const QList<Pair>& attached) {
    // Every failure returns false before the commit; the old rows are deleted and the new ones
    // written in list order.
    Db::Transaction t;
    if (!t.ok()) return false;
    if (!Db::exec(QStringLiteral("DELETE FROM TvwAnsSelected WHERE Qid = ?"), {qid})) return false;
    QSqlQuery insert = Db::prepare(QStringLiteral("INSERT INTO TvwAnsSelected (Qid, LinkNodeid, AnsId) VALUES (?, ?, ?)"));
    for (const Pair& p : attached) {
        insert.bindValue(0, qid);
        insert.bindValue(1, p.node);
        insert.bindValue(2, p.ansId);
        if (!Db::execPrepared(insert)) return false;
    }
    // Attempted is set only when something is attached; the verdict is written after the inserts,
    // inside the same transaction.
    if (!attached.isEmpty() && !Db::exec(QStringLiteral("UPDATE QuestIds SET Attempted = 1 WHERE QId = ?"), {qid})) return false;
    if (!KindRules::writeVerdict(kCode, qid)) return false;
    return t.commit();
}

QString rootKey(int id) { return QStringLiteral("RC%1").arg(id); }
QString childKey(int id) { return QStringLiteral("P%1").arg(id); }
// Example: answerKey(5, 2) gives "P5CH2"; select, attach, remove and names read these keys back.
QString answerKey(int node, int ansId) { return QStringLiteral("P%1CH%2").arg(node).arg(ansId); }

Commands::Commands(Question question) : m_question(std::move(question)) {}

void Commands::restore(const QList<Pair>& attached) {
    m_attached = attached;
    m_selected.clear();
}

bool Commands::select(const QString& key) {
    m_selected = key;
    return key.contains(QLatin1String("RC"));
}

bool Commands::names(const QString& key) const {
    // Example: "P5CH2" names something only when 5 is a read child and (5, 2) is attached; "RC1"
    // names something only when 1 is a read root.
    static const QRegularExpression rx(QStringLiteral("^(?:RC(\\d+)|P(\\d+)(?:CH(\\d+))?)$"));
    const auto m = rx.match(key);
    if (!m.hasMatch()) return false;
    if (m.capturedLength(1)) return m_question.hasRoot(m.captured(1).toInt());
    if (!m_question.hasChild(m.captured(2).toInt())) return false;
    return !m.capturedLength(3) || m_attached.contains(Pair{m.captured(2).toInt(), m.captured(3).toInt()});
}

std::optional<Pair> Commands::attach(std::optional<int> listAnsId) {
    // Answers go only under child nodes, at most once under each.
    if (m_selected.contains(QLatin1String("RC")) || m_selected.contains(QLatin1String("CH"))) return std::nullopt;
    if (!listAnsId) return std::nullopt;
    if (m_selected.isEmpty() || !names(m_selected)) return std::nullopt;
    // mid(1) drops the "P" of a child key, so "P5" gives node 5.
    const Pair p{m_selected.mid(1).toInt(), *listAnsId};
    if (m_attached.contains(p) || !m_question.hasAnswer(p.ansId)) return std::nullopt;
    m_attached << p;
    return p;
}

std::optional<Pair> Commands::remove() {
    std::optional<Pair> out;
    if (m_selected.contains(QLatin1String("CH")) && names(m_selected)) {
        const qsizetype ch = m_selected.indexOf(QLatin1String("CH"));
        // Example: in "P5CH2" ch is 2, so mid(1, 1) gives node 5 and mid(4) gives answer 2.
        const Pair p{m_selected.mid(1, ch - 1).toInt(), m_selected.mid(ch + 2).toInt()};
        m_attached.removeOne(p);
        out = p;
    }
    // The selection is cleared even when nothing was taken off.
    m_selected.clear();
    return out;
}

void Commands::showAnswer() {
    m_attached = m_question.expected();
    m_selected.clear();
}

void Commands::removeAnswers() {
    m_attached.clear();
    m_selected.clear();
}

void registerKind() {
    KindRules::Descriptor r;
    r.verdict = &storedRight;
    r.answered = [](int qid) { return KindRules::countNotZero(QStringLiteral("SELECT count(*) FROM TvwAnsSelected WHERE Qid = ?"), qid); };
    // Deletes the attached rows of every question; no replay reset is set for this kind.
    r.resetStatements = {QStringLiteral("DELETE FROM TvwAnsSelected")};
    r.resultRows = {{QStringLiteral("SELECT AnsId, LinkNodeid FROM TvwAnsSelected WHERE Qid = ? ORDER BY rowid"), {"ansid:", "linknodeid:"}}};
    r.replay = [](const ResultFile::SavedQuestion& saved, const KindRules::Descriptor::Run& run) {
        const int q = saved.qid;
        for (const ResultFile::Answer& a : saved.answers) {
            // Only LinkNodeId lines insert a row, with the answer key as AnsId; AnsId lines are
            // only checked by validate.
            if (a.key != ResultFile::Key::LinkNodeId) continue;
            run("INSERT INTO TvwAnsSelected (Qid, LinkNodeid, AnsId) VALUES (?, ?, ?)", {q, a.value, a.answerKey});
        }
    };
    // validate reads the answer ids from bank.value(0) and the nodes from bank.value(1).
    r.bankReads = {QStringLiteral("SELECT Qid, AnsId FROM NodeAns WHERE Qid IN (SELECT value FROM json_each(CAST(? AS TEXT)))"),
                   QStringLiteral("SELECT Qid, Nodeid, Parentnodeid FROM NodeQus WHERE Qid IN (SELECT value FROM json_each(CAST(? AS TEXT)))")};
    // The tree takes answers under its child nodes only, each answer once under a node.
    r.validate = [](const ResultFile::SavedQuestion& q, const ResultFile::BankRows& bank) -> std::optional<ResultFile::Refusal> {
        const QSet<int> answers = ResultFile::columnOf(bank.value(0), 0);
        // A node whose second column is not 0 counts as a child; one with 0 counts as a root.
        const QSet<int> children = ResultFile::columnOf(bank.value(1), 0, [](const QVariantList& r) { return r.value(1).toInt() != 0; });
        const QSet<int> roots = ResultFile::columnOf(bank.value(1), 0, [](const QVariantList& r) { return r.value(1).toInt() == 0; });
        QSet<QPair<int, int>> attached;
        for (const ResultFile::Answer& a : q.answers) {
            if (a.key == ResultFile::Key::AnsId && !answers.contains(a.value))
                return ResultFile::Refusal{a.line, QStringLiteral("question %1 has no answer %2").arg(q.qid).arg(a.value)};
            if (a.key != ResultFile::Key::LinkNodeId) continue;
            // A node that is a root gets its own message; any other unknown node is reported as
            // missing.
            if (!children.contains(a.value))
                return ResultFile::Refusal{a.line, roots.contains(a.value)
                                                       ? QStringLiteral("answer %1 of question %2 hangs under the root node %3")
                                                             .arg(a.answerKey).arg(q.qid).arg(a.value)
                                                       : QStringLiteral("question %1 has no node %2").arg(q.qid).arg(a.value)};
            // The first line that attaches the same answer twice under one node is refused.
            if (attached.contains({a.value, a.answerKey}))
                return ResultFile::Refusal{a.line, QStringLiteral("answer %1 of question %2 is attached twice under node %3")
                                                       .arg(a.answerKey).arg(q.qid).arg(a.value)};
            attached.insert({a.value, a.answerKey});
        }
        return std::nullopt;
    };
    KindRules::registerKind(kCode, r);
}

}  // namespace TreeRules
