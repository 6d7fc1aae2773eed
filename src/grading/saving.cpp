#include "saving.h"

#include "db/database.h"
#include "grading/grading.h"
#include "grading/resultfile.h"
#include "platform/msgbox.h"
#include "platform/wholefile.h"
#include "startup/module1.h"

#include <QDir>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

using namespace Module1;

namespace SavedResults {
namespace {

const QString kTitle = QStringLiteral("Results");

}  // namespace

void watchResultsFolder() {
    WholeFile::watch(QStringLiteral("results"), &ResultFile::resultsFolder, [](const QString& fileName) -> std::optional<bool> {
        if (!fileName.endsWith(ResultFile::kExtension)) return false;
        QSqlQuery q = Db::prepare(QStringLiteral("SELECT count(*) FROM ResultsBrief WHERE FileName = ?"));
        q.bindValue(0, fileName.chopped(ResultFile::kExtension.size()));
        if (!q.exec() || !q.next()) return std::nullopt;
        return q.value(0).toInt() > 0;
    });
}

QString resultName(const QString& savedAs) {
    if (!savedAs.isEmpty()) return savedAs;
    return ResultFile::baseName(gstrUserName, examDate(gvarExDate), examTime(gvarExTime));
}

QDate examDate(const QVariant& value) {
    if (value.metaType().id() == QMetaType::QDate) return value.toDate();
    const QDate d = QLocale(QLocale::English, QLocale::UnitedStates).toDate(Grading::reportDate(value), QStringLiteral("d MMM yyyy"));
    return d.isValid() ? d : QDate::currentDate();
}

QTime examTime(const QVariant& value) {
    if (value.metaType().id() == QMetaType::QTime) return value.toTime();
    const QTime t = QTime::fromString(Grading::reportTime(value), QStringLiteral("hh:mm:ss"));
    return t.isValid() ? t : QTime(0, 0);
}

QString Save(const Scores& scores, QString* error) {
    auto refuse = [error](const QString& reason) {
        if (error) *error = reason;
        return QString();
    };
    const QString folder = ResultFile::resultsFolder();
    if (!QDir(folder).exists()) return refuse(QStringLiteral("the folder %1 does not exist.").arg(QDir::toNativeSeparators(folder)));

    const QDate date = examDate(gvarExDate);
    const QTime time = examTime(gvarExTime);
    const QString name = ResultFile::uniqueName(ResultFile::baseName(gstrUserName, date, time));
    if (name.isEmpty()) return refuse(QStringLiteral("no free file name was found."));
    bool read = false;
    const QByteArray bytes = ResultFile::write(&read);
    if (!read) return refuse(QStringLiteral("the exam could not be read."));
    // What is saved must reopen: the file is read back as the saved-results list will
    // read it before anything is written.
    const std::optional<qint64> limit = ResultFile::byteLimitFor(bytes.size());
    if (!limit) return refuse(QStringLiteral("the question bank could not be read."));
    if (bytes.size() > *limit)
        return refuse(QStringLiteral("it would be larger than %1, the most a saved result may hold with this question bank.")
                          .arg(ResultFile::limitText(*limit)));
    ResultFile::Parsed check = ResultFile::parse(bytes, *limit);
    if (!check.fault) check.fault = ResultFile::checkBank(check.blocks);
    if (check.fault)
        return refuse(QStringLiteral("it could not be opened again (line %1: %2).").arg(check.fault->line).arg(check.fault->reason));

    // The file is whole under a pending name before its row exists, and takes its name
    // once the row is committed; the start-up settles whatever a kill left in between.
    const QString path = ResultFile::filePath(name);
    QString writeError;
    if (!WholeFile::savePending(path, bytes, &writeError)) return refuse(writeError);

    QSqlQuery insert = Db::prepare(QStringLiteral(
        "INSERT INTO ResultsBrief (\"Index\", CandidateName, UserName, ExamName, ExDate, ExTime, Score, PassScore, "
        "MaxScore, Percentage, Result, FileName) "
        "SELECT COALESCE(MAX(\"Index\"), 0) + 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? FROM ResultsBrief"));
    const QVariant values[] = {gstrCandidateName, gstrUserName, gstrExamName,
                               date.toString(QStringLiteral("yyyy-MM-dd")), time.toString(QStringLiteral("hh:mm:ss")),
                               scores.scoreObt, scores.passScore, scores.maxScore, scores.perObt, scores.result, name};
    for (int i = 0; i < int(std::size(values)); ++i) insert.bindValue(i, values[i]);
    if (!insert.exec()) {
        const QString reason = insert.lastError().text();
        WholeFile::discard(path);
        return refuse(reason);
    }
    if (!WholeFile::publish(path, &writeError)) {
        // A row without its file lists nothing; when it cannot go, the pending file
        // stays for the next start to name.
        QSqlQuery undo = Db::prepare(QStringLiteral("DELETE FROM ResultsBrief WHERE FileName = ?"));
        undo.bindValue(0, name);
        if (undo.exec()) WholeFile::discard(path);
        return refuse(writeError);
    }
    return name;
}

QString SaveResult(const Scores& scores, const QString& savedAs) {
    if (!savedAs.isEmpty()) {
        MsgBox::information(QStringLiteral("Result Already Saved"), kTitle);
        return savedAs;
    }
    QString error;
    // Every failure is told in the one message below.
    Db::Failures failures;
    const QString name = Save(scores, &error);
    if (name.isEmpty()) {
        failures.take();
        MsgBox::information(QStringLiteral("The result could not be saved: ") + error, kTitle);
        return {};
    }
    MsgBox::information(QStringLiteral("Result Saved"), kTitle);
    return name;
}

}  // namespace SavedResults
