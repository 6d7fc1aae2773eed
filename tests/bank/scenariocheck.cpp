#include "scenariocheck.h"

#include "bankrows.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>
#include <optional>

namespace ScenarioCheck {
namespace {

using BankCheck::each;

const QStringList kChoose = {QString(), QString(), QStringLiteral("two"), QStringLiteral("three"), QStringLiteral("four")};

}  // namespace

QStringList problems(QSqlDatabase db, const QString& programDir, Stats* stats) {
    QStringList out;
    Stats s;
    each(db, QStringLiteral("SELECT QId, QType, Expln FROM Questions WHERE QType IN ('TL', 'SML') ORDER BY QId"), &out,
         [&](const QSqlQuery& questions) {
            const int qid = questions.value(0).toInt();
            const bool testlet = questions.value(1).toString() == QLatin1String("TL");
            const QString p = QStringLiteral("question %1: ").arg(qid);
            ++(testlet ? s.testlets : s.simlets);
            const QString expln = questions.value(2).toString();
            if (expln.trimmed().isEmpty() || expln == QLatin1String("NA")) out << p + QStringLiteral("no text explanation");

            std::optional<QVariantList> main;
            each(db, testlet ? QStringLiteral("SELECT ScenarioText, NoofQus, Exp_Path FROM Testlet_ScmQus WHERE Qid = ?")
                             : QStringLiteral("SELECT QName, noofqus, Exp_Conf FROM Simlet_Mqus WHERE Qid = ?"),
                 {qid}, &out, [&](const QSqlQuery& q) {
                     if (!main) main = QVariantList{q.value(0), q.value(1), q.value(2)};
                 });
            if (!main) {
                out << p + QStringLiteral("no main row");
                return;
            }
            if (main->at(0).toString().trimmed().isEmpty()) out << p + QStringLiteral("no main text");
            const int n = main->at(1).toInt();
            const QString picture = main->at(2).toString();
            if (picture != QLatin1String("NA")) {
                ++s.withPicture;
                const QFileInfo file(programDir + u'/' + picture);
                if (picture.contains(u'\\') || QDir::isAbsolutePath(picture) || !file.isFile())
                    out << p + QStringLiteral("picture '%1' is not a file below the program folder").arg(picture);
            }
            if (n < 1 || n > 4) out << p + QStringLiteral("%1 sub-questions declared, 1 to 4 are allowed").arg(n);
            s.subQuestionCounts.insert(n);

            const QString subTable = testlet ? QStringLiteral("Testlet_ScSubQus") : QStringLiteral("Simlet_SubQus");
            const QString typeColumn = testlet ? QStringLiteral("subqtype") : QStringLiteral("SQtype");
            const QString ansTable = testlet ? QStringLiteral("Testlet_ScAns") : QStringLiteral("Simlet_Ans");
            int expected = 1;
            QSet<QString> subTexts;
            each(db, QStringLiteral("SELECT SubQid, SubQname, %1 FROM %2 WHERE Qid = ? ORDER BY SubQid").arg(typeColumn, subTable), {qid}, &out,
                 [&](const QSqlQuery& subs) {
                    const int sub = subs.value(0).toInt();
                    const QString text = subs.value(1).toString();
                    const QString type = subs.value(2).toString();
                    const QString sp = p + QStringLiteral("sub-question %1: ").arg(sub);
                    if (sub != expected) out << sp + QStringLiteral("sub-questions must be numbered 1 to n in turn");
                    expected = sub + 1;
                    if (text.trimmed().isEmpty()) out << sp + QStringLiteral("no text");
                    if (subTexts.contains(text)) out << sp + QStringLiteral("same text as another sub-question");
                    subTexts.insert(text);
                    if (type != QLatin1String("S") && type != QLatin1String("M")) out << sp + QStringLiteral("type '%1' is neither S nor M").arg(type);
                    s.subTypes.insert(type);

                    int count = 0, correct = 0;
                    QSet<QString> texts;
                    each(db, QStringLiteral("SELECT AnsId, Answer, CorrectAns FROM %1 WHERE Qid = ? AND SubQid = ? ORDER BY AnsId").arg(ansTable),
                         {qid, sub}, &out, [&](const QSqlQuery& options) {
                            ++count;
                            const QString answer = options.value(1).toString();
                            if (options.value(0).toInt() <= 0) out << sp + QStringLiteral("AnsId must be positive");
                            if (answer.trimmed().isEmpty()) out << sp + QStringLiteral("an option has no text");
                            if (texts.contains(answer)) out << sp + QStringLiteral("option '%1' appears twice").arg(answer);
                            texts.insert(answer);
                            if (options.value(2).toInt() == 1) ++correct;
                         });
                    if (count < 2) out << sp + QStringLiteral("%1 option(s), at least two are needed").arg(count);
                    if (correct == count && count > 0) out << sp + QStringLiteral("no wrong option");
                    if (type == QLatin1String("S") && correct != 1) out << sp + QStringLiteral("S with %1 correct options").arg(correct);
                    if (type == QLatin1String("M")) {
                        if (correct < 2) out << sp + QStringLiteral("M with %1 correct option(s)").arg(correct);
                        else if (correct >= kChoose.size() || !text.endsWith(QStringLiteral("(Choose %1.)").arg(kChoose[correct])))
                            out << sp + QStringLiteral("M does not say how many of its options are correct");
                    }
                 });
            if (expected - 1 != n) out << p + QStringLiteral("%1 sub-questions stored, %2 declared").arg(expected - 1).arg(n);
         });
    // Rows of no testlet or simlet.
    for (const auto& [table, kind] : {std::pair{"Testlet_ScmQus", "TL"}, std::pair{"Testlet_ScSubQus", "TL"},
                                      std::pair{"Testlet_ScAns", "TL"}, std::pair{"Simlet_Mqus", "SML"},
                                      std::pair{"Simlet_SubQus", "SML"}, std::pair{"Simlet_Ans", "SML"}}) {
        each(db, QStringLiteral("SELECT DISTINCT t.Qid FROM %1 t WHERE NOT EXISTS (SELECT 1 FROM Questions q "
                                "WHERE q.QId = t.Qid AND q.QType = ?) ORDER BY t.Qid")
                     .arg(QString::fromLatin1(table)),
             {QString::fromLatin1(kind)}, &out, [&](const QSqlQuery& orphans) {
                 out << QStringLiteral("question %1: rows in %2 but no %3 question").arg(orphans.value(0).toInt()).arg(QString::fromLatin1(table), QString::fromLatin1(kind));
             });
    }
    if (stats) *stats = s;
    return out;
}

}  // namespace ScenarioCheck
