#include "coresupport.h"

#include "app/programkinds.h"
#include "db/database.h"
#include "platform/folders.h"
#include "startup/module1.h"
#include "ui/actionreport.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QtTest>

namespace TestSupport {

namespace {
Registration& programRegistration() {
    static Registration registration = nullptr;
    return registration;
}

void registerProgram() {
    ProgramKinds::registerAll();
    if (programRegistration()) programRegistration()();
}
}  // namespace

bool setProgramRegistration(Registration registration) {
    programRegistration() = registration;
    return true;
}

TempEnvironment::TempEnvironment() {
    // The kinds the program registers at start-up.
    registerProgram();
    m_oldAppData = qgetenv("LODRANE_COMMON_APPDATA");
    m_oldConfig = qgetenv("XDG_CONFIG_HOME");
    makeCurrent();
}

void TempEnvironment::makeCurrent() const {
    qputenv("LODRANE_COMMON_APPDATA", QFile::encodeName(m_dir.path() + QStringLiteral("/appdata")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/config")));
}

TempEnvironment::~TempEnvironment() {
    Db::closeConnection();
    qputenv("LODRANE_COMMON_APPDATA", m_oldAppData);
    qputenv("XDG_CONFIG_HOME", m_oldConfig);
}

QString TempEnvironment::dataFolder() const { return Module1::DataFolderPath(); }
QString TempEnvironment::databasePath() const { return dataFolder() + u'/' + Module1::kDatabaseFileName; }

bool TempEnvironment::createDatabase(const QString& fixtureSql) {
    QDir().mkpath(dataFolder() + QStringLiteral("/results"));
    QDir().mkpath(dataFolder() + QStringLiteral("/Simures"));
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(databasePath());
        QString error;
        ok = db.open() && Db::applySchema(db, &error);
        QSqlQuery q(db);
        for (const QString& s : Db::splitStatements(configFixture() + u'\n' + fixtureSql)) {
            if (!ok) break;
            ok = q.exec(s);
            if (!ok) error = q.lastError().text() + u' ' + s;
        }
        if (!ok) qWarning("fixture: %s", qPrintable(error));
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return ok;
}

bool TempEnvironment::openDatabase(const QString& fixtureSql) {
    if (!createDatabase(fixtureSql)) return false;
    const Db::OpenResult r = Db::openConnection(databasePath());
    if (!r.ok) qWarning("%s", qPrintable(r.message));
    return r.ok;
}

bool TempEnvironment::openSampleBank() {
    if (!createDatabase()) return false;
    const QString programDir = qEnvironmentVariable("MORVA_PROGRAM_DIR", QStringLiteral(MORVA_BUILD_PROGRAM_DIR));
    const QString sample = programDir + QStringLiteral("/bank/") + Module1::kDatabaseFileName;
    if (!QFile::exists(sample)) {
        qWarning("%s is missing", qPrintable(sample));
        return false;
    }
    if (!QFile::remove(databasePath()) || !QFile::copy(sample, databasePath())) return false;
    QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
    Platform::setProgramFolder(programDir);
    const Db::OpenResult r = Db::openConnection(databasePath());
    if (!r.ok) qWarning("%s", qPrintable(r.message));
    return r.ok;
}

MessageRecorder::MessageRecorder() {
    registerProgram();
    MsgBox::setHandler([this](const MsgBox::Shown& s) {
        shown << s;
        return answers.isEmpty() ? true : answers.takeFirst();
    });
    // As at a program start: a database failure no window took is still shown.
    ActionReport::installFallback();
}

MessageRecorder::~MessageRecorder() {
    Db::setUnclaimedHandler({});
    MsgBox::setHandler(nullptr);
}

QString configFixture() {
    return QStringLiteral(
        "INSERT INTO AdminConfig (\"Index\", ExamName, Etype, NofQues, PassPercentage, MaxScore, MaxTime, LearnMode, "
        "ExamMode, SimulatorMode, BeginScore, IntScore, ExpScore, Previous, Review, Exams) "
        "VALUES (1, 'Test Exam', 'B', 60, 70, 1000, 90, 1, 1, 0, 1, 2, 3, 1, 1, 0);\n"
        "INSERT INTO AdminDef (\"Index\", ExamNameDef, EtypeDef, NofQuesDef, PassPercentageDef, MaxScoreDef, MaxTimeDef, "
        "LearnModeDef, ExamModeDef, SimulatorModeDef, BeginScoreDef, IntScoreDef, ExpScoreDef, PreviousDef, ReviewDef, "
        "ExamsDef) VALUES (1, 'Test Exam', 'B', 60, 70, 1000, 90, 1, 1, 0, 1, 2, 3, 1, 1, 0);\n"
        "INSERT INTO user_font (font_size) VALUES (12);\n");
}

namespace {
QString collapsed(const QString& sql) { return sql.simplified().toLower(); }
}  // namespace

FailingStatements::FailingStatements(const QString& text) {
    const QString needle = collapsed(text);
    Db::setFailWhen([needle](const QString& sql) { return collapsed(sql).contains(needle); });
}

FailingStatements::~FailingStatements() { Db::setFailWhen({}); }

}  // namespace TestSupport
