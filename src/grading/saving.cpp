#include "saving.h"

#include "db/database.h"
#include "exam/frmexam.h"
#include "grading/examwindows.h"
#include "grading/frmgrade.h"
#include "grading/grading.h"
#include "grading/resultfile.h"
#include "platform/msgbox.h"
#include "platform/windows.h"
#include "startup/module1.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>

using namespace Module1;

namespace SavedResults {
namespace {

const QString kTitle = QStringLiteral("Results");
// The report remembers the file it saved, so a second press names it instead of saving again.
const char* const kSavedFileProperty = "savedResultFile";

void ReviewQuestions(frmGrade& report) {
    frmExam* exam = Windows::load<frmExam>();
    const Qt::WindowStates shown = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    exam->setWindowState((exam->windowState() & ~shown) | (report.windowState() & shown));
    exam->cmdEndExam->setText(QStringLiteral("Close"));
    exam->cmdReview->setEnabled(false);
    exam->ShowModally();
}

}  // namespace

void install() { ScoreReport::installSave(&SaveResult); }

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

    // The file is whole before its row exists, and goes again when the row is refused.
    const QString path = ResultFile::filePath(name);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return refuse(file.errorString());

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
        QFile::remove(path);
        return refuse(reason);
    }
    return name;
}

void SaveResult(frmGrade& report) {
    if (report.savedResultView()) {
        ReviewQuestions(report);
        return;
    }
    if (report.property(kSavedFileProperty).isValid()) {
        MsgBox::information(QStringLiteral("Result Already Saved"), kTitle);
        return;
    }
    QString error;
    // Every failure is told in the one message below.
    Db::Failures failures;
    const QString name = Save({report.mintScoreObt, report.mintPassScore, report.mintMaxScore, report.mintPerObt, report.result()}, &error);
    if (name.isEmpty()) {
        failures.take();
        MsgBox::information(QStringLiteral("The result could not be saved: ") + error, kTitle);
        return;
    }
    report.setProperty(kSavedFileProperty, name);
    MsgBox::information(QStringLiteral("Result Saved"), kTitle);
}

}  // namespace SavedResults
