#include "saving.h"

#include "db/database.h"
#include "grading/grading.h"
#include "grading/resultfile.h"
#include "platform/msgbox.h"
#include "platform/wholefile.h"
#include "startup/module1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

using namespace Module1;

namespace SavedResults {
namespace {

const QString kTitle = QStringLiteral("Results");

}  // namespace

void watchResultsFolder() {
    auto rowNames = [](const QString& resultName) -> std::optional<bool> {
        QSqlQuery q = Db::prepare(QStringLiteral("SELECT count(*) FROM ResultsBrief WHERE FileName = ?"));
        q.bindValue(0, resultName);
        if (!q.exec() || !q.next()) return std::nullopt;
        return q.value(0).toInt() > 0;
    };
    WholeFile::watch(
        QStringLiteral("results"), &ResultFile::resultsFolder,
        [rowNames](const QString& fileName) -> std::optional<bool> {
            if (fileName.endsWith(ResultFile::kExtension)) return rowNames(fileName.chopped(ResultFile::kExtension.size()));
            // A kept session belongs to its result while the result's row or file is there.
            const std::optional<QString> owner = ResultFile::keptFileOwner(fileName);
            if (!owner) return false;
            const std::optional<bool> listed = rowNames(*owner);
            if (!listed || *listed) return listed;
            return QFileInfo::exists(ResultFile::filePath(*owner));
        },
        [](const QString& fileName) { return ResultFile::keptFileOwner(fileName).has_value(); });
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

    // The router sessions are the candidate's answers too: each is kept beside the
    // result's file, under a name taken from it.
    QList<ResultFile::KeptFile> kept;
    QString keptError;
    if (!ResultFile::answerFilesNow(&kept, &keptError)) return refuse(keptError);
    QList<int> keptQids;
    QHash<int, qint64> keptBytes;
    for (const ResultFile::KeptFile& k : kept) {
        keptQids << k.qid;
        keptBytes.insert(k.qid, k.bytes.size());
    }

    const QDate date = examDate(gvarExDate);
    const QTime time = examTime(gvarExTime);
    const QString name = ResultFile::uniqueName(ResultFile::baseName(gstrUserName, date, time), keptQids);
    if (name.isEmpty()) return refuse(QStringLiteral("no free file name was found."));
    bool read = false;
    const QByteArray bytes = ResultFile::write(&read, keptBytes);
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

    // Every file is whole under a pending name before the row exists, and takes its
    // name once the row is committed; the start-up settles whatever a kill left in
    // between (a pending file is named when its result's row is there, else removed).
    const QString path = ResultFile::filePath(name);
    QStringList paths;  // the kept files, then the result's own
    for (const ResultFile::KeptFile& k : kept) paths << ResultFile::keptFilePath(name, k.qid);
    paths << path;
    auto discardAll = [&paths] {
        for (const QString& p : paths) WholeFile::discard(p);
    };
    QString writeError;
    for (qsizetype i = 0; i < paths.size(); ++i)
        if (!WholeFile::savePending(paths[i], i < kept.size() ? kept[i].bytes : bytes, &writeError)) {
            discardAll();
            return refuse(writeError);
        }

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
        discardAll();
        return refuse(reason);
    }
    // The result's own file last: a result whose file is there has its sessions too.
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (WholeFile::publish(paths[i], &writeError)) continue;
        // A row without its files lists nothing; when it cannot go, the pending files
        // stay for the next start to name.
        QSqlQuery undo = Db::prepare(QStringLiteral("DELETE FROM ResultsBrief WHERE FileName = ?"));
        undo.bindValue(0, name);
        if (undo.exec()) {
            for (qsizetype j = 0; j < i; ++j) QFile::remove(paths[j]);
            discardAll();
        }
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
