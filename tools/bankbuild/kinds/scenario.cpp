// Testlets ("TL") and simlets ("SML") in the bank source: the question's `text` is
// the scenario or task, `picture` names the testlet's picture or the simlet's
// exhibit, and each `sub S|M <text>` line starts a sub-question whose options follow
// as `right <text>` and `wrong <text>` lines.

#include "kinds/scenario.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace Bank {
namespace {

struct Sub {
    QString type;
    QString text;
    QVector<Option> options;
};

// The sub-questions in the order written; lines before the first `sub` are errors.
QVector<Sub> subsOf(const Question& q, QStringList* errors, QString* picture) {
    QVector<Sub> subs;
    for (const KindLine& l : q.kindLines) {
        if (l.key == QLatin1String("picture")) {
            *picture = l.value;
        } else if (l.key == QLatin1String("sub")) {
            const qsizetype sp = l.value.indexOf(u' ');
            subs.push_back({l.value.left(sp), sp < 0 ? QString() : l.value.mid(sp + 1).trimmed(), {}});
        } else if (subs.isEmpty()) {
            if (errors) *errors << QStringLiteral("%1: option before the first 'sub' line").arg(l.where);
        } else {
            subs.last().options.push_back({l.value, l.key == QLatin1String("right")});
        }
    }
    return subs;
}

const char* const kChoose[] = {"", "", "two", "three", "four", "five", "six"};

QStringList checkQuestion(const Question& q) {
    QStringList errors;
    QString picture = QStringLiteral("NA");
    const QVector<Sub> subs = subsOf(q, &errors, &picture);
    if (!q.options.isEmpty()) errors << QStringLiteral("options belong to 'sub' lines ('right', 'wrong'), not '*' or '-'");
    if (picture.isEmpty()) errors << QStringLiteral("'picture' without a path (leave the line out for none)");
    if (subs.isEmpty() || subs.size() > 4)
        errors << QStringLiteral("%1 sub-questions, 1 to 4 are needed").arg(subs.size());
    QSet<QString> texts;
    for (int i = 0; i < subs.size(); ++i) {
        const Sub& s = subs[i];
        const QString p = QStringLiteral("sub-question %1: ").arg(i + 1);
        if (s.type != QLatin1String("S") && s.type != QLatin1String("M")) errors << p + QStringLiteral("type must be S or M");
        if (s.text.isEmpty()) errors << p + QStringLiteral("text missing");
        if (texts.contains(s.text)) errors << p + QStringLiteral("same text as another sub-question");
        texts.insert(s.text);
        int right = 0;
        QSet<QString> options;
        for (const Option& o : s.options) {
            right += o.correct ? 1 : 0;
            if (o.text.isEmpty()) errors << p + QStringLiteral("empty option");
            if (options.contains(o.text)) errors << p + QStringLiteral("option '%1' appears twice").arg(o.text);
            options.insert(o.text);
        }
        if (s.options.size() < 2) errors << p + QStringLiteral("fewer than two options");
        if (right == s.options.size()) errors << p + QStringLiteral("no wrong option");
        if (s.type == QLatin1String("S") && right != 1) errors << p + QStringLiteral("S needs exactly one right option");
        if (s.type == QLatin1String("M")) {
            if (right < 2) errors << p + QStringLiteral("M needs at least two right options");
            else if (right < int(std::size(kChoose)) &&
                     !s.text.endsWith(QStringLiteral("(Choose %1.)").arg(QString::fromLatin1(kChoose[right]))))
                errors << p + QStringLiteral("M must end with \"(Choose %1.)\"").arg(QString::fromLatin1(kChoose[right]));
        }
    }
    return errors;
}

bool run(QSqlQuery& q, std::initializer_list<QVariant> values, QString* error) {
    int i = 0;
    for (const QVariant& v : values) q.bindValue(i++, v);
    if (q.exec()) return true;
    *error = q.lastError().text();
    return false;
}

bool writeRows(QSqlDatabase db, const Question& q, QString* error) {
    const bool testlet = q.type == QLatin1String("TL");
    QString picture = QStringLiteral("NA");
    const QVector<Sub> subs = subsOf(q, nullptr, &picture);
    QSqlQuery main(db), sub(db), ans(db);
    main.prepare(testlet ? QStringLiteral("INSERT INTO Testlet_ScmQus (Qid, ScenarioText, NoofQus, Exp_Path) VALUES (?, ?, ?, ?)")
                         : QStringLiteral("INSERT INTO Simlet_Mqus (Qid, QName, noofqus, Exp_Conf) VALUES (?, ?, ?, ?)"));
    sub.prepare(testlet ? QStringLiteral("INSERT INTO Testlet_ScSubQus (SubQid, SubQname, subqtype, Qid) VALUES (?, ?, ?, ?)")
                        : QStringLiteral("INSERT INTO Simlet_SubQus (SubQid, SubQname, SQtype, Qid) VALUES (?, ?, ?, ?)"));
    ans.prepare(QStringLiteral("INSERT INTO %1 (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (?, ?, ?, ?, ?)")
                    .arg(testlet ? QStringLiteral("Testlet_ScAns") : QStringLiteral("Simlet_Ans")));
    if (!run(main, {q.qid, q.text, int(subs.size()), picture}, error)) return false;
    for (int i = 0; i < subs.size(); ++i) {
        if (!run(sub, {i + 1, subs[i].text, subs[i].type, q.qid}, error)) return false;
        for (int a = 0; a < subs[i].options.size(); ++a)
            if (!run(ans, {q.qid, i + 1, a + 1, subs[i].options[a].text, subs[i].options[a].correct ? 1 : 0}, error))
                return false;
    }
    return true;
}

}  // namespace

KindFormat scenarioFormat() {
    return {{QStringLiteral("picture"), QStringLiteral("sub"), QStringLiteral("right"), QStringLiteral("wrong")}, &checkQuestion,
            &writeRows};
}

}  // namespace Bank
