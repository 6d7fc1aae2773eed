#pragma once
// An exam on a copy of the sample bank holding the first question of every kind, for
// tests that walk one real exam window over all the panels.

#include "db/database.h"
#include "exam/questionpanel.h"
#include "platform/folders.h"
#include "setup/questionset.h"
#include "testsupport.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace AllKindsExam {

// Every kind the exam window shows (each registered kind with a panel), in the order
// the exam places them: by type code.
inline QStringList kinds() {
    ProgramRoot::registerAll();  // test data is laid out before any test registers the program
    QStringList codes;
    for (const auto& [code, factory] : QuestionPanels::all()) codes << code;
    return codes;
}

// Copies the sample bank into env's database, opens it and builds the exam; the
// QuestIds."Index" of each kind's question goes into indexOfKind when given. Call
// through QVERIFY: false (with a failed check already reported) when a step failed.
inline bool build(TestSupport::TempEnvironment& env, QHash<QString, int>* indexOfKind = nullptr) {
    [&] {
        QVERIFY(env.createDatabase());
        const QString programDir = qEnvironmentVariable("MORVA_PROGRAM_DIR");
        const QString sample = programDir + QStringLiteral("/bank/Pelmarith-Lodrane.mdb");
        QVERIFY2(QFile::exists(sample), qPrintable(sample));
        QVERIFY(QFile::remove(env.databasePath()));
        QVERIFY(QFile::copy(sample, env.databasePath()));
        QFile::setPermissions(env.databasePath(), QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(Db::openConnection(env.databasePath()).ok);
        Platform::setProgramFolder(programDir);

        QVERIFY(Db::exec(QStringLiteral("DELETE FROM QuestIds")));
        if (indexOfKind) indexOfKind->clear();
        int index = 0;
        const QStringList codes = kinds();
        QVERIFY(codes.size() > 2);
        for (const QString& kind : codes) {
            const QVariant qid = Db::scalar(QStringLiteral("SELECT QId FROM Questions WHERE QType = ? ORDER BY QId LIMIT 1"), {kind});
            QVERIFY2(!qid.isNull(), qPrintable(kind));
            QVERIFY(Db::exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES (?, ?)"), {++index, qid}));
            if (indexOfKind) indexOfKind->insert(kind, index);
        }
        Db::Transaction t;
        QVERIFY(t.ok());
        QVERIFY(Db::exec(QStringLiteral("DELETE FROM AnsIds")));
        QVERIFY(QuestionSet::RandAns(false));
        QVERIFY(t.commit());
    }();
    return !QTest::currentTestFailed();
}

// Replaces the built exam with every bank question of the given kinds (all kinds when
// none is given), in QId order, each marked attempted and incorrect so the read-only
// modes walk them all, and sets the candidate's text size. The number of questions
// placed, or 0 (with a failed check reported).
inline int placeBankQuestions(const QStringList& kinds, int fontSize) {
    [&] {
        const QString list = QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(kinds)).toJson(QJsonDocument::Compact));
        QVERIFY(Db::exec(QStringLiteral("DELETE FROM QuestIds")));
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId, Attempted, Incorrect) "
                                        "SELECT row_number() OVER (ORDER BY QId), QId, 1, 1 FROM Questions "
                                        "WHERE ? OR QType IN (SELECT value FROM json_each(?))"),
                         {kinds.isEmpty() ? 1 : 0, list}));
        QVERIFY(Db::exec(QStringLiteral("DELETE FROM AnsIds")));
        QVERIFY(QuestionSet::RandAns(false));
        QVERIFY(Db::exec(QStringLiteral("UPDATE user_font SET font_size = ?"), {fontSize}));
    }();
    return QTest::currentTestFailed() ? 0 : Db::scalar(QStringLiteral("SELECT count(*) FROM QuestIds")).toInt();
}

}  // namespace AllKindsExam
