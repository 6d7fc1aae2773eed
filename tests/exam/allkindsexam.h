#pragma once
// An exam on a copy of the sample bank holding the first question of every kind, for
// tests that walk one real exam window over all the panels.

#include "db/database.h"
#include "platform/folders.h"
#include "setup/questionset.h"
#include "testsupport.h"

#include <QFile>
#include <QHash>
#include <QtTest>

namespace AllKindsExam {

// Every kind the bank holds, in the order the exam places them.
inline const char* const kKinds[] = {"S", "M", "DT", "DT1", "F1", "F2", "HS", "TW", "DT2", "TL", "SML", "SIM"};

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
        for (const char* kind : kKinds) {
            const QVariant qid = Db::scalar(QStringLiteral("SELECT QId FROM Questions WHERE QType = ? ORDER BY QId LIMIT 1"),
                                            {QString::fromLatin1(kind)});
            QVERIFY2(!qid.isNull(), kind);
            QVERIFY(Db::exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES (?, ?)"), {++index, qid}));
            if (indexOfKind) indexOfKind->insert(QString::fromLatin1(kind), index);
        }
        Db::Transaction t;
        QVERIFY(t.ok());
        QVERIFY(Db::exec(QStringLiteral("DELETE FROM AnsIds")));
        QVERIFY(QuestionSet::RandAns(false));
        QVERIFY(t.commit());
    }();
    return !QTest::currentTestFailed();
}

}  // namespace AllKindsExam
