// Saving from the score report and the saved-results list, driven by object names:
// file names and refusals, the grid, reopening, Review Questions, deleting.

#include "bankformat.h"
#include "db/database.h"
#include "exam/choicerules.h"
#include "exam/examdata.h"
#include "exam/frmexam.h"
#include "exam/childwindows.h"
#include "grading/frmResBrief.h"
#include "grading/frmfeedback.h"
#include "grading/frmgrade.h"
#include "grading/resultfile.h"
#include "grading/saving.h"
#include "platform/wholefile.h"
#include "questions/interactive/fillrules.h"
#include "setup/questionset.h"
#include "platform/windows.h"
#include "resultfixture.h"
#include "setup/examsetup.h"
#include "setup/frmlogin.h"
#include "setup/frmmode.h"
#include "setup/handover.h"
#include "startup/module1.h"
#include "testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <unistd.h>

using TestSupport::MessageRecorder;
using TestSupport::TempEnvironment;

namespace {
void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

QStringList resultFiles() {
    return QDir(ResultFile::resultsFolder()).entryList(QDir::Files, QDir::Name);
}

QString briefRows() {
    return ResultFixture::dumpQuery(QStringLiteral(
        "SELECT \"Index\", CandidateName, UserName, ExamName, ExDate, ExTime, Score, PassScore, MaxScore, Percentage, "
        "Result, FileName FROM ResultsBrief ORDER BY \"Index\""));
}

QStringList texts(const QList<MsgBox::Shown>& shown) {
    QStringList out;
    for (const MsgBox::Shown& s : shown) out << s.text;
    return out;
}

// A summary row: "Index", user, candidate, file name, result word.
void addResult(int index, const QString& user, const QString& candidate, const QString& fileName,
               const QString& result = QStringLiteral("Pass")) {
    QVERIFY(Db::exec(QStringLiteral("INSERT INTO ResultsBrief (\"Index\", CandidateName, UserName, ExamName, ExDate, ExTime, "
                                    "Score, PassScore, MaxScore, Percentage, Result, FileName) "
                                    "VALUES (?, ?, ?, 'Test Exam Practice Tests', '2010-01-05', '09:07:33', 700, 700, 1000, 70, ?, ?)"),
                     {index, candidate, user, result, fileName}));
}

void copyFixture(const QString& fileName) {
    QVERIFY(QFile::copy(ResultFixture::dataPath(QStringLiteral("allkinds.erf")), ResultFile::filePath(fileName)));
}

QString cell(QTableView* grid, int row, int column) { return grid->model()->index(row, column).data().toString(); }

QStringList column0(QTableView* grid) {
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r) out << cell(grid, r, 0);
    return out;
}

QStringList rowTexts(QTableView* grid, int row) {
    QStringList out;
    for (int c = 0; c < grid->model()->columnCount(); ++c) out << cell(grid, row, c);
    return out;
}

void setCurrentCell(QTableView* grid, int row, int column) { grid->setCurrentIndex(grid->model()->index(row, column)); }

// Some other exam's answers, so a reopening has something to replace.
void otherExam() {
    for (const char* s : {"DELETE FROM QuestIds", "INSERT INTO QuestIds (\"Index\", QId, Attempted) VALUES (1, 114, 1)",
                          "DELETE FROM AnsSelected", "UPDATE FillNBlankType1 SET AnsSel = 'other'",
                          "UPDATE Testlet_ScAns SET AnsSel = 1", "DELETE FROM HsIconCoord"})
        QVERIFY(Db::exec(QString::fromLatin1(s)));
}

bool runningAsRoot() { return ::geteuid() == 0; }
}  // namespace

class TestSavedResults : public QObject {
    Q_OBJECT
    std::unique_ptr<TempEnvironment> env;
    QString fixtureAnswers;  // the answers of the fixture exam as a reopening gives them back

    frmResBrief* openList() {
        Handover::ShowSavedResults();
        return Windows::find<frmResBrief>();
    }

private slots:
    void initTestCase() { SavedResults::watchResultsFolder(); }

    void init() {
        env = std::make_unique<TempEnvironment>();
        QVERIFY(env->openDatabase(QString::fromLatin1(ResultFixture::kAllKinds)));
        Module1::gblnExamMode = true;
        Module1::gblnSavedResult = Module1::gblnPostGradeReview = false;
        Module1::gstrUserName = QStringLiteral("user1");
        Module1::gstrCandidateName = QStringLiteral("Asha Raman");
        Module1::gstrExamName = QStringLiteral("Test Exam Practice Tests");
        Module1::gvarExDate = ExamSetup::examDateText(QDate(2010, 1, 5));
        Module1::gvarExTime = QTime(9, 7, 33);
        Module1::gstrWinState = QStringLiteral("0");
        Module1::gintGradeNofQues = 14;
        fixtureAnswers = ResultFixture::dumpAnswers();
        fixtureAnswers.replace(QStringLiteral("107|3|NULL"), QStringLiteral("107|3|''"));
        fixtureAnswers.replace(QStringLiteral("108|2|'e0\r\nx'"), QStringLiteral("108|2|'e0  x'"));
    }
    void cleanup() {
        ScoreReport::Unload();
        Handover::UnloadSavedResults();
        Windows::unload<frmExam>();
        Windows::unload<frmLogin>();
        Windows::unload<frmMode>();
        flush();
        QFile::setPermissions(ResultFile::resultsFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        WholeFile::refuseWritesAfter(-1);
        WholeFile::setStepHook({});
        env.reset();
    }

    // ---- Saving ----------------------------------------------------------------

    void saving_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QList<QDateTime>>("exams");
        QTest::addColumn<int>("presses");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("messages");  // each the start of the text shown
        const QDateTime jan5(QDate(2010, 1, 5), QTime(9, 7, 33));
        const QString saved = QStringLiteral("Result Saved");
        const QString refused = QStringLiteral("The result could not be saved: ");
        QTest::newRow("saved once") << "user1" << QList{jan5} << 1 << "" << QStringList{"user1_1510_0907.erf"} << QStringList{saved};
        QTest::newRow("one report saved twice") << "user1" << QList{jan5} << 2 << "" << QStringList{"user1_1510_0907.erf"}
                                               << QStringList{saved, "Result Already Saved"};
        QTest::newRow("two exams in the same minute")
            << "user1" << QList{jan5, jan5.addSecs(20)} << 1 << "" << QStringList{"user1_1510_0907.erf", "user1_1510_0907_2.erf"}
            << QStringList{saved, saved};
        QTest::newRow("15 January against 5 November")
            << "user1" << QList{QDateTime(QDate(2010, 1, 15), QTime(9, 7)), QDateTime(QDate(2010, 11, 5), QTime(9, 7, 59))} << 1
            << "" << QStringList{"user1_11510_0907.erf", "user1_11510_0907_2.erf"} << QStringList{saved, saved};
        QTest::newRow("slash") << "a/b" << QList{jan5} << 1 << "" << QStringList{"a_b_1510_0907.erf"} << QStringList{saved};
        QTest::newRow("dot dot") << ".." << QList{jan5} << 1 << "" << QStringList{"user_1510_0907.erf"} << QStringList{saved};
        QTest::newRow("backslash") << "..\\db" << QList{jan5} << 1 << "" << QStringList{"___db_1510_0907.erf"} << QStringList{saved};
        QTest::newRow("blanks") << "John Smith" << QList{jan5} << 1 << "" << QStringList{"John_Smith_1510_0907.erf"} << QStringList{saved};
        QTest::newRow("non-ASCII letters") << QStringLiteral("Jos\u00e9") << QList{jan5} << 1 << ""
                                           << QStringList{QStringLiteral("Jos\u00e9_1510_0907.erf")} << QStringList{saved};
        QTest::newRow("200 characters") << QString(200, u'x') << QList{jan5} << 1 << ""
                                        << QStringList{QString(40, u'x') + QStringLiteral("_1510_0907.erf")} << QStringList{saved};
        QTest::newRow("missing folder") << "user1" << QList{jan5} << 1 << "nofolder" << QStringList{} << QStringList{refused};
        QTest::newRow("read-only folder") << "user1" << QList{jan5} << 1 << "readonly" << QStringList{} << QStringList{refused};
        QTest::newRow("refused insert") << "user1" << QList{jan5} << 1 << "refuse" << QStringList{} << QStringList{refused};
        QTest::newRow("disk full at once") << "user1" << QList{jan5} << 1 << "full" << QStringList{}
                                           << QStringList{refused + QStringLiteral("No space left on device")};
        QTest::newRow("disk full part way") << "user1" << QList{jan5} << 1 << "full part way" << QStringList{}
                                            << QStringList{refused + QStringLiteral("No space left on device")};
        // A failed save is no save: a second press tries again.
        QTest::newRow("disk full, pressed twice") << "user1" << QList{jan5} << 2 << "full" << QStringList{}
                                                  << QStringList{refused, refused};
    }
    void saving() {
        QFETCH(QString, user);
        QFETCH(QList<QDateTime>, exams);
        QFETCH(int, presses);
        QFETCH(QString, setup);
        QFETCH(QStringList, files);
        QFETCH(QStringList, messages);
        const QString folder = ResultFile::resultsFolder();
        if (setup == QLatin1String("nofolder")) QVERIFY(QDir(folder).removeRecursively());
        if (setup == QLatin1String("readonly")) {
            if (runningAsRoot()) {
                // Root writes anywhere but in /proc.
                QVERIFY(QDir(folder).removeRecursively());
                QVERIFY(QFile::link(QStringLiteral("/proc"), folder));
            } else {
                QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
            }
        }
        if (setup == QLatin1String("refuse"))
            QVERIFY(Db::exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON ResultsBrief BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        if (setup == QLatin1String("full")) WholeFile::refuseWritesAfter(0);
        if (setup == QLatin1String("full part way")) WholeFile::refuseWritesAfter(100);

        Module1::gstrUserName = user;
        MessageRecorder recorder;
        QList<QByteArray> contents;
        QStringList printNames;  // what a printout of each report is named after
        for (const QDateTime& when : exams) {
            Module1::gvarExDate = ExamSetup::examDateText(when.date());
            Module1::gvarExTime = when.time();
            ScoreReport::Open(QStringLiteral("0"), true);
            frmGrade* g = Windows::find<frmGrade>();
            QVERIFY(g);
            QVERIFY(g->cmdSave->isEnabled());
            QCOMPARE(g->cmdSave->text(), QStringLiteral("&Save Results"));
            contents << ResultFile::write();
            for (int p = 0; p < presses; ++p) QTest::mouseClick(g->cmdSave, Qt::LeftButton);
            printNames << SavedResults::resultName(g->savedAs()) + ResultFile::kExtension;
            ScoreReport::Unload();
            flush();
        }
        QCOMPARE(texts(recorder.shown).size(), messages.size());
        for (int i = 0; i < messages.size(); ++i) {
            QVERIFY2(recorder.shown[i].text.startsWith(messages[i]), qPrintable(recorder.shown[i].text));
            QCOMPARE(recorder.shown[i].title, QStringLiteral("Results"));
            QCOMPARE(recorder.shown[i].kind, MsgBox::Kind::Information);
        }
        // A saved report's printout takes the name its file got.
        if (!files.isEmpty()) QCOMPARE(printNames, files);
        if (setup == QLatin1String("nofolder")) {
            QVERIFY(!QDir(folder).exists());  // never created
        } else if (setup == QLatin1String("readonly") && runningAsRoot()) {
            QVERIFY(!QFile::exists(folder + QStringLiteral("/user1_1510_0907.erf")));
            QVERIFY(QFile::remove(folder));
        } else {
            QCOMPARE(resultFiles(), files);
        }
        // One row per file, numbered on from the highest, each naming its file.
        QCOMPARE(ResultFixture::dumpQuery(QStringLiteral("SELECT \"Index\", FileName || '.erf' FROM ResultsBrief ORDER BY \"Index\"")),
                 [&] {
                     QStringList rows;
                     for (int i = 0; i < files.size(); ++i) rows << QStringLiteral("%1|%2").arg(i + 1).arg(files[i]);
                     return rows.join(u'\n');
                 }());
        for (int i = 0; i < files.size(); ++i) {
            QFile f(folder + u'/' + files[i]);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), contents[i]);
        }
        if (!files.isEmpty()) {
            const QDateTime first = exams.first();
            QCOMPARE(ResultFixture::dumpQuery(QStringLiteral("SELECT CandidateName, UserName, ExamName, ExDate, ExTime, MaxScore, "
                                                            "Result IN ('Pass', 'Fail') FROM ResultsBrief WHERE \"Index\" = 1")),
                     QStringLiteral("Asha Raman|%1|Test Exam Practice Tests|%2|%3|1000|1")
                         .arg(user, first.date().toString(QStringLiteral("yyyy-MM-dd")), first.time().toString(QStringLiteral("hh:mm:ss"))));
        }
    }

    // The process is killed at each step of a save (a throw stands for the kill: the
    // uncommitted transaction goes as it would), then the program starts again: there is
    // a listed, whole file or no file and no row.
    void killedWhileSaving_data() {
        QTest::addColumn<WholeFile::Step>("step");
        QTest::addColumn<bool>("kept");
        QTest::newRow("half written") << WholeFile::Step::Writing << false;
        QTest::newRow("written, before its row") << WholeFile::Step::Written << false;
        QTest::newRow("row committed, before the name") << WholeFile::Step::Naming << true;
        QTest::newRow("named, before the message") << WholeFile::Step::Named << true;
    }
    void killedWhileSaving() {
        QFETCH(WholeFile::Step, step);
        QFETCH(bool, kept);
        struct Killed {};
        WholeFile::setStepHook([step](WholeFile::Step s) {
            if (s == step) throw Killed{};
        });
        const QByteArray content = ResultFile::write();
        QVERIFY(content.size() > 1);
        QString error;
        QVERIFY_THROWS_EXCEPTION(Killed, SavedResults::Save({700, 700, 1000, 70, QStringLiteral("Pass")}, &error));
        WholeFile::setStepHook({});

        WholeFile::settleWatched();  // the next start
        const QString name = QStringLiteral("user1_1510_0907");
        QCOMPARE(resultFiles(), kept ? QStringList{name + ResultFile::kExtension} : QStringList{});
        QCOMPARE(ResultFixture::dumpQuery(QStringLiteral("SELECT FileName FROM ResultsBrief")), kept ? name : QString());
        if (kept) {
            QFile f(ResultFile::filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), content);
        }
        // The name is free again, or taken by the kept file.
        QCOMPARE(SavedResults::Save({700, 700, 1000, 70, QStringLiteral("Pass")}, &error), kept ? name + QStringLiteral("_2") : name);
    }

    // A save the list could not open again is refused with a message, and leaves no
    // file and no row: the bank changed under the exam, or a typed answer longer than
    // any box takes makes the file larger than a result may hold.
    void unopenableSaveRefused_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("an answer gone from the bank")
            << "bank" << "The result could not be saved: it could not be opened again (line 16: question 101 has no answer 4).";
        QTest::newRow("larger than a result may hold")
            << "huge" << "The result could not be saved: it would be larger than 4.5 MB, the most a saved result may hold";
    }
    void unopenableSaveRefused() {
        QFETCH(QString, change);
        QFETCH(QString, message);
        if (change == u"bank") QVERIFY(Db::exec(QStringLiteral("DELETE FROM Answers WHERE QId = 101 AND \"Index\" = 4")));
        else QVERIFY(FillRules::save(FillRules::Kind::InText, 107, {QString(5 * 1024 * 1024, u'x')}));
        ScoreReport::Open(QStringLiteral("0"), true);
        frmGrade* g = Windows::find<frmGrade>();
        QVERIFY(g);
        MessageRecorder recorder;
        QTest::mouseClick(g->cmdSave, Qt::LeftButton);
        QCOMPARE(recorder.shown.size(), 1);
        QVERIFY2(recorder.shown[0].text.startsWith(message), qPrintable(recorder.shown[0].text));
        QCOMPARE(resultFiles(), QStringList());
        QCOMPARE(briefRows(), QString());
    }

    // The largest results the program saves reopen: a learn exam over a synthetic bank of
    // 100,000 questions with every other one answered (far beyond the 4 MB that once
    // bounded a file), and a learn exam over the sample bank with every box of every
    // fill-in question typed full with three-byte letters.
    void largestResultsReopen_data() {
        QTest::addColumn<QString>("exam");
        QTest::newRow("100,000 questions") << "synthetic";
        QTest::newRow("every box typed full") << "sample";
    }
    void largestResultsReopen() {
        QFETCH(QString, exam);
        env.reset();  // the fixture's environment gives its folders back first
        env = std::make_unique<TempEnvironment>();
        if (exam == u"synthetic") {
            QVERIFY(env->openDatabase());
            QString error;
            QVERIFY2(Bank::writeSynthetic(Db::gcnnDB(), 100000, 12, 7, &error), qPrintable(error));
        } else {
            QVERIFY(env->openSampleBank());
        }
        {
            Db::Transaction t;
            QVERIFY(Db::exec(QStringLiteral("DELETE FROM QuestIds")));
            QVERIFY(Db::exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) SELECT row_number() OVER (ORDER BY QId), QId FROM Questions")));
            QVERIFY(Db::exec(QStringLiteral("DELETE FROM AnsIds")));
            QVERIFY(QuestionSet::RandAns(true));
            QVERIFY(t.commit());
        }
        {
            Db::Transaction t;
            if (exam == u"synthetic") {
                QSqlQuery q = Db::select(QStringLiteral("SELECT QId, (SELECT min(AnsId) FROM AnsIds a WHERE a.Qid = i.QId), QId % 3 = 0 "
                                                        "FROM QuestIds i WHERE QId % 2 = 0 ORDER BY QId"));
                QList<std::tuple<int, int, bool>> answers;
                while (q.next()) answers.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toBool()});
                for (const auto& [qid, option, multiple] : answers) QVERIFY(ChoiceRules::saveChoice(qid, multiple, {option}));
            } else {
                // Three bytes a letter, as long as a box lets the candidate type.
                const QString full(32767, QChar(0x65E5));
                for (const auto& [code, kind] : {std::pair{"F1", FillRules::Kind::InText}, std::pair{"F2", FillRules::Kind::OverPicture}}) {
                    QSqlQuery q = Db::select(QStringLiteral("SELECT QId FROM Questions WHERE QType = ? ORDER BY QId"), {QString::fromLatin1(code)});
                    QList<int> qids;
                    while (q.next()) qids << q.value(0).toInt();
                    for (int qid : qids) QVERIFY(FillRules::save(kind, qid, QStringList(FillRules::boxCount(kind, qid), full)));
                }
            }
            QVERIFY(t.commit());
        }
        const QString answered = ResultFixture::dumpQuery(QStringLiteral(
            "SELECT (SELECT count(*) FROM AnsSelected), (SELECT sum(Attempted) FROM QuestIds), (SELECT sum(Incorrect) FROM QuestIds), "
            "(SELECT sum(length(AnsSel)) FROM FillNBlankType1) + (SELECT sum(length(AnsSel)) FROM FillNBlankType2)"));
        QString error;
        const QString name = SavedResults::Save({700, 700, 1000, 70, QStringLiteral("Pass")}, &error);
        QVERIFY2(!name.isEmpty(), qPrintable(error));
        if (exam == u"synthetic") QVERIFY(QFileInfo(ResultFile::filePath(name)).size() > 4 * 1024 * 1024);

        QVERIFY(ExamData::resetAnswerState());
        const ResultFile::Parsed parsed = ResultFile::readFile(name);
        QVERIFY2(!parsed.fault, parsed.fault ? qPrintable(parsed.fault->reason) : "");
        QVERIFY(ResultFile::reopen(parsed.blocks));
        QCOMPARE(ResultFixture::dumpQuery(QStringLiteral(
                     "SELECT (SELECT count(*) FROM AnsSelected), (SELECT sum(Attempted) FROM QuestIds), (SELECT sum(Incorrect) FROM QuestIds), "
                     "(SELECT sum(length(AnsSel)) FROM FillNBlankType1) + (SELECT sum(length(AnsSel)) FROM FillNBlankType2)")),
                 answered);
    }

    // ---- The list ----------------------------------------------------------------

    void grid_data() {
        QTest::addColumn<int>("results");
        QTest::addColumn<int>("rows");
        QTest::newRow("none") << 0 << 9;
        QTest::newRow("8") << 8 << 9;
        QTest::newRow("9") << 9 << 10;
        QTest::newRow("10") << 10 << 11;
    }
    void grid() {
        QFETCH(int, results);
        QFETCH(int, rows);
        for (int i = 1; i <= results; ++i) addResult(i, QStringLiteral("user1"), QStringLiteral("Candidate %1").arg(i), QStringLiteral("r%1").arg(i));
        frmResBrief* list = openList();
        QVERIFY(list && list->isVisible());
        QVERIFY(Module1::gblnSavedResult);
        QCOMPARE(list->windowTitle(), QStringLiteral("Saved Results"));
        QTableView* grid = list->findChild<QTableView*>(QStringLiteral("msgResults"));
        QCOMPARE(grid->model()->rowCount(), rows);
        QCOMPARE(grid->model()->columnCount(), 7);
        QStringList headings;
        for (int c = 0; c < 7; ++c) headings << grid->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headings, (QStringList{"Candidate Name", "Exam Name", "Date", "Time", "Score", "Percentage", "Result"}));
        if (results > 0)
            QCOMPARE(rowTexts(grid, 0), (QStringList{"Candidate 1", "Test Exam Practice Tests", "5 Jan 2010", "9:7:33", "700", "70", "Pass"}));
        for (int r = 0; r < rows; ++r) QCOMPARE(cell(grid, r, 0).isEmpty(), r >= results);
        QCOMPARE(grid->currentIndex().row(), results);

        // Right after the load Delete asks for a row; a blank row has no result.
        MessageRecorder recorder;
        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("cmdDelRes")), Qt::LeftButton);
        list->ReopenResult(rows - 1);
        QCOMPARE(texts(recorder.shown), (QStringList{"Please Select a Row to Delete", "No Results Found"}));
        QCOMPARE(recorder.shown[1].title, QStringLiteral("Results"));
        QCOMPARE(ResultFixture::dumpQuery(QStringLiteral("SELECT count(*) FROM ResultsBrief")), QString::number(results));

        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("cmdBack")), Qt::LeftButton);
        flush();
        QVERIFY(!Handover::SavedResultsOpen());
        QVERIFY(!Module1::gblnSavedResult);
        QVERIFY(Windows::find<frmMode>() && Windows::find<frmMode>()->isVisible());
    }

    // Two users with one candidate name each see, reopen and delete only their own.
    void twoUsersSharingACandidateName() {
        addResult(1, QStringLiteral("user1"), QStringLiteral("Asha Raman"), QStringLiteral("user1_a"), QStringLiteral("Pass"));
        addResult(2, QStringLiteral("user2"), QStringLiteral("Asha Raman"), QStringLiteral("user2_a"), QStringLiteral("Fail"));
        addResult(3, QStringLiteral("user1"), QStringLiteral("Asha Raman"), QStringLiteral("user1_b"), QStringLiteral("Fail"));
        for (const char* f : {"user1_a", "user2_a", "user1_b"}) copyFixture(QString::fromLatin1(f));
        Module1::gstrUserName = QStringLiteral("USER2");  // user names ignore case
        frmResBrief* list = openList();
        QCOMPARE(column0(list->msgResults).mid(0, 2), (QStringList{"Asha Raman", ""}));
        QCOMPARE(cell(list->msgResults, 0, 6), QStringLiteral("Fail"));
        {
            MessageRecorder recorder;
            setCurrentCell(list->msgResults, 0, 0);
            QTest::mouseClick(list->cmdDelRes, Qt::LeftButton);
        }
        QCOMPARE(ResultFixture::dumpQuery(QStringLiteral("SELECT FileName FROM ResultsBrief ORDER BY \"Index\"")),
                 QStringLiteral("user1_a\nuser1_b"));
        QCOMPARE(resultFiles(), (QStringList{"user1_a.erf", "user1_b.erf"}));
        QCOMPARE(column0(list->msgResults).first(), QString());
    }

    // Reopening: the stored values and word, the file's answers, the list hidden and
    // then shown again as it was.
    void reopen() {
        addResult(1, QStringLiteral("user1"), QStringLiteral("Old Candidate"), QStringLiteral("older"), QStringLiteral("Pass"));
        addResult(2, QStringLiteral("user1"), QStringLiteral("Asha Raman"), QStringLiteral("user1_1510_0907"), QStringLiteral("Fail"));
        QVERIFY(Db::exec(QStringLiteral("UPDATE ResultsBrief SET Score = 640, PassScore = 700, MaxScore = 1000, Percentage = 64, "
                                        "ExDate = '2010-11-15', ExTime = '18:04:05' WHERE \"Index\" = 2")));
        copyFixture(QStringLiteral("user1_1510_0907"));
        otherExam();
        Module1::gstrCandidateName = QStringLiteral("Someone Else");
        Module1::gstrExamName = QStringLiteral("Another Exam");
        Module1::gvarExDate = QStringLiteral("1 Jan 2026");
        frmResBrief* list = openList();
        const QStringList gridBefore = column0(list->msgResults);
        MessageRecorder recorder;
        list->ReopenResult(1);
        frmGrade* g = Windows::find<frmGrade>();
        QVERIFY(g && g->isVisible());
        QVERIFY(g->savedResultView());
        QVERIFY(!list->isVisible());
        QVERIFY(Handover::SavedResultsOpen());
        QCOMPARE(g->mintScoreObt, 640);
        QCOMPARE(g->mintPassScore, 700);
        QCOMPARE(g->mintMaxScore, 1000);
        QCOMPARE(g->mintPerObt, 64);
        QCOMPARE(g->lblResultDsip->text(), QStringLiteral("Fail"));
        // What the row holds, handed to the report; the run state of the candidate
        // logged in is left as it was.
        QCOMPARE(g->lblCandName1->text(), QStringLiteral("Asha Raman"));
        QCOMPARE(g->lblExamName1->text(), QStringLiteral("Test Exam Practice Tests"));
        QCOMPARE(g->lblDate1->text(), QStringLiteral("15 Nov 2010"));
        QCOMPARE(g->lblTime1->text(), QStringLiteral("18:04:05"));
        QCOMPARE(g->savedAs(), QStringLiteral("user1_1510_0907"));
        QCOMPARE(g->cmdSave->text(), QStringLiteral("&Review Questions"));
        QCOMPARE(Module1::gstrCandidateName, QStringLiteral("Someone Else"));
        QCOMPARE(Module1::gstrExamName, QStringLiteral("Another Exam"));
        QCOMPARE(Module1::gvarExDate.toString(), QStringLiteral("1 Jan 2026"));
        QCOMPARE(ResultFixture::dumpAnswers(), fixtureAnswers);
        QVERIFY(recorder.shown.isEmpty());

        QTest::mouseClick(g->cmdClose, Qt::LeftButton);
        flush();
        QVERIFY(!Windows::find<frmGrade>());
        QVERIFY(list->isVisible());
        QCOMPARE(column0(list->msgResults), gridBefore);
        QVERIFY(Module1::gblnSavedResult);
        QVERIFY(!Windows::find<frmLogin>());
    }

    // Review Questions opens the exam window read-only and maximised over the report
    // (whatever the report's size), its Close with an access key, and writes nothing.
    void reviewQuestionsWritesNothing() {
        addResult(1, QStringLiteral("user1"), QStringLiteral("Asha Raman"), QStringLiteral("user1_1510_0907"));
        copyFixture(QStringLiteral("user1_1510_0907"));
        Module1::gstrExamName = QStringLiteral("Another Exam");
        frmResBrief* list = openList();
        list->ReopenResult(0);
        frmGrade* g = Windows::find<frmGrade>();
        QVERIFY(g);
        const QString answers = ResultFixture::dumpAnswers();
        const QString brief = briefRows();
        const QStringList files = resultFiles();
        QString endCaption, examName;
        bool reviewEnabled = true;
        bool shown = false;
        bool maximised = false;
        g->showNormal();
        QTimer::singleShot(0, [&] {
            frmExam* exam = Windows::find<frmExam>();
            if (!exam) return;
            shown = exam->isVisible();
            maximised = exam->windowState().testFlag(Qt::WindowMaximized);
            endCaption = exam->cmdEndExam->text();
            examName = exam->lblexamname->text();
            reviewEnabled = exam->cmdReview->isEnabled();
            QTest::mouseClick(exam->cmdEndExam, Qt::LeftButton);
        });
        MessageRecorder recorder;
        for (int press = 0; press < 2; ++press) {
            QTest::mouseClick(g->cmdSave, Qt::LeftButton);  // returns when the exam window has closed
            flush();
            QVERIFY(shown);
            QCOMPARE(endCaption, QStringLiteral("&Close"));
            if (press == 0) {
                QVERIFY(maximised);
                QCOMPARE(examName, QStringLiteral("Test Exam Practice Tests"));  // the saved exam's
            }
            QVERIFY(!reviewEnabled);
            QVERIFY(!Windows::find<frmExam>());
            QVERIFY(Windows::find<frmGrade>());
            shown = false;
            // The second press's; none is left over to fire in a later test.
            if (press == 0) QTimer::singleShot(0, [&] {
                if (frmExam* exam = Windows::find<frmExam>()) {
                    shown = exam->isVisible();
                    QTest::mouseClick(exam->cmdEndExam, Qt::LeftButton);
                }
            });
        }
        QVERIFY(recorder.shown.isEmpty());
        QCOMPARE(ResultFixture::dumpAnswers(), answers);
        QCOMPARE(briefRows(), brief);
        QCOMPARE(resultFiles(), files);
    }

    // The reopened result's exam, not the one the run state names (the last started, or
    // none), is what the feedback about one of its questions is about.
    void feedbackNamesTheReopenedExam_data() {
        QTest::addColumn<QString>("runStateExam");
        QTest::newRow("another exam started before") << QStringLiteral("Another Exam");
        QTest::newRow("no exam started") << QString();
    }
    void feedbackNamesTheReopenedExam() {
        QFETCH(QString, runStateExam);
        ProgramRoot::installChildWindows();
        addResult(1, QStringLiteral("user1"), QStringLiteral("Asha Raman"), QStringLiteral("user1_1510_0907"));
        copyFixture(QStringLiteral("user1_1510_0907"));
        Module1::gstrExamName = runStateExam;
        frmResBrief* list = openList();
        list->ReopenResult(0);
        frmGrade* g = Windows::find<frmGrade>();
        QVERIFY(g);
        QStringList subjects, expected;
        const auto askFeedback = [&](frmExam* exam) {
            expected << QStringLiteral("Question Number. %1 (Test Exam Practice Tests)").arg(Module1::gintCurQId);
            QTimer::singleShot(0, [&] {
                if (auto* form = Windows::find<frmfeedback>()) {
                    subjects << form->txtsubject->text();
                    form->close();
                }
            });
            QTest::mouseClick(exam->lblsendfeedback, Qt::LeftButton);  // returns when the form has closed
        };
        QTimer::singleShot(0, [&] {
            frmExam* exam = Windows::find<frmExam>();
            if (!exam) return;
            askFeedback(exam);
            QTest::mouseClick(exam->cmdnext, Qt::LeftButton);  // the next saved question
            askFeedback(exam);
            QTest::mouseClick(exam->cmdEndExam, Qt::LeftButton);
        });
        MessageRecorder recorder;
        QTest::mouseClick(g->cmdSave, Qt::LeftButton);  // Review Questions; returns when the exam window has closed
        flush();
        QCOMPARE(expected.size(), 2);
        QVERIFY(expected[0] != expected[1]);
        QCOMPARE(subjects, expected);
        QCOMPARE(Module1::gstrExamName, runStateExam);
        QVERIFY(recorder.shown.isEmpty());
    }

    // Files that cannot be replayed are reported with their line; nothing changes.
    void reopenRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("damaged") << QByteArray("qid : 101\r\nqtype : S\r\nattempted : maybe\r\n")
                                 << QStringLiteral("The saved result r.erf cannot be opened, line 3: ");
        QTest::newRow("cut short") << ResultFixture::readData(QStringLiteral("allkinds.erf")).left(600)
                                   << QStringLiteral("The saved result r.erf cannot be opened, line ");
        QTest::newRow("missing") << QByteArray() << QStringLiteral("The saved result r.erf cannot be opened: the file is missing");
    }
    void reopenRefused() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        addResult(1, QStringLiteral("user1"), QStringLiteral("Asha Raman"), QStringLiteral("r"));
        if (!bytes.isEmpty()) {
            QFile f(ResultFile::filePath(QStringLiteral("r")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        otherExam();
        const QString answers = ResultFixture::dumpAnswers();
        frmResBrief* list = openList();
        MessageRecorder recorder;
        list->ReopenResult(0);
        QCOMPARE(recorder.shown.size(), 1);
        QVERIFY2(recorder.shown[0].text.startsWith(message), qPrintable(recorder.shown[0].text));
        QCOMPARE(ResultFixture::dumpAnswers(), answers);
        QVERIFY(!Windows::find<frmGrade>());
        QVERIFY(list->isVisible());
        QCOMPARE(ResultFixture::dumpQuery(QStringLiteral("SELECT count(*) FROM ResultsBrief")), QStringLiteral("1"));
    }

    // ---- Deleting ------------------------------------------------------------------

    void deleting_data() {
        QTest::addColumn<QString>("secondFile");  // the stored name of the row deleted
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("row 2 of 3") << "b" << true << true << true;
        QTest::newRow("answered No") << "b" << true << false << false;
        QTest::newRow("file already gone") << "b" << false << true << true;
        QTest::newRow("name outside the folder") << "../Pelmarith-Lodrane" << false << true << true;
    }
    void deleting() {
        QFETCH(QString, secondFile);
        QFETCH(bool, fileThere);
        QFETCH(bool, yes);
        QFETCH(bool, deleted);
        addResult(1, QStringLiteral("user1"), QStringLiteral("A"), QStringLiteral("a"));
        addResult(2, QStringLiteral("user1"), QStringLiteral("B"), secondFile);
        addResult(3, QStringLiteral("user1"), QStringLiteral("C"), QStringLiteral("c"));
        copyFixture(QStringLiteral("a"));
        copyFixture(QStringLiteral("c"));
        if (fileThere) copyFixture(secondFile);
        frmResBrief* list = openList();
        setCurrentCell(list->msgResults, 1, 3);
        MessageRecorder recorder;
        recorder.answers << yes;
        QTest::mouseClick(list->cmdDelRes, Qt::LeftButton);
        QCOMPARE(recorder.shown.size(), 1);
        QCOMPARE(recorder.shown[0].text, QStringLiteral("Do You Want to Delete the Selected Result"));
        QCOMPARE(recorder.shown[0].title, QStringLiteral("Resuts"));
        QCOMPARE(recorder.shown[0].kind, MsgBox::Kind::Question);
        if (deleted) {
            QCOMPARE(column0(list->msgResults).mid(0, 3), (QStringList{"A", "C", ""}));
            QCOMPARE(ResultFixture::dumpQuery(QStringLiteral("SELECT FileName FROM ResultsBrief ORDER BY \"Index\"")), QStringLiteral("a\nc"));
            QCOMPARE(resultFiles(), (QStringList{"a.erf", "c.erf"}));
            // The grid rows still name their own results: reopening the new row 2 opens C.
            list->ReopenResult(1);
            QVERIFY(Windows::find<frmGrade>());
            QCOMPARE(Windows::find<frmGrade>()->lblCandName1->text(), QStringLiteral("C"));
        } else {
            QCOMPARE(column0(list->msgResults).mid(0, 4), (QStringList{"A", "B", "C", ""}));
            QCOMPARE(ResultFixture::dumpQuery(QStringLiteral("SELECT count(*) FROM ResultsBrief")), QStringLiteral("3"));
            QCOMPARE(resultFiles().size(), 3);
        }
        QVERIFY(QFile::exists(env->databasePath()));
    }

    void fileThatCannotBeRemoved() {
        if (runningAsRoot()) QSKIP("a read-only folder does not stop root");
        addResult(1, QStringLiteral("user1"), QStringLiteral("A"), QStringLiteral("a"));
        copyFixture(QStringLiteral("a"));
        QVERIFY(QFile::setPermissions(ResultFile::resultsFolder(), QFile::ReadOwner | QFile::ExeOwner));
        frmResBrief* list = openList();
        setCurrentCell(list->msgResults, 0, 0);
        MessageRecorder recorder;
        QTest::mouseClick(list->cmdDelRes, Qt::LeftButton);
        QCOMPARE(recorder.shown.size(), 2);
        QVERIFY(recorder.shown[1].text.startsWith(QStringLiteral("The result could not be deleted")));
        QCOMPARE(column0(list->msgResults).first(), QStringLiteral("A"));
        QCOMPARE(ResultFixture::dumpQuery(QStringLiteral("SELECT count(*) FROM ResultsBrief")), QStringLiteral("1"));
    }

    // Closing the mode window over a reopened report: the report and the list go,
    // and the one login window comes back.
    void modeWindowClosedOverAReopenedReport() {
        addResult(1, QStringLiteral("user1"), QStringLiteral("Asha Raman"), QStringLiteral("user1_1510_0907"));
        copyFixture(QStringLiteral("user1_1510_0907"));
        frmMode* mode = Windows::load<frmMode>();
        mode->show();
        frmResBrief* list = openList();
        list->ReopenResult(0);
        QVERIFY(Windows::find<frmGrade>());
        mode->close();
        flush();
        QVERIFY(!Windows::find<frmGrade>());
        QVERIFY(!Handover::SavedResultsOpen());
        QVERIFY(!Windows::find<frmMode>());
        QVERIFY(!Module1::gblnSavedResult);
        int logins = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmLogin") && w->isVisible()) ++logins;
        QCOMPARE(logins, 1);
    }
};

QTEST_MAIN(TestSavedResults)
#include "tst_savedresults.moc"
