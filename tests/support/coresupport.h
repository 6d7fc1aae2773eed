#pragma once
// A test's own data folder and database, built from the schema through the
// program's own code, and a recorder that answers message boxes. GUI-free: the
// rule tests link it with the core library alone; the window tests include
// testsupport.h, which adds the windows on top.

#include "platform/msgbox.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace TestSupport {

// What the environment and the recorder register before a test runs: every kind's
// rules, then the registration set here (testsupport.h sets the whole program's).
// Returns true, for use in an initializer.
using Registration = void (*)();
bool setProgramRegistration(Registration registration);

// Points the common application-data folder and the per-user config folder
// at a fresh temporary folder for the life of the object.
class TempEnvironment {
public:
    TempEnvironment();
    ~TempEnvironment();
    QString root() const { return m_dir.path(); }
    // Points the process's data and config folders at this environment again, after
    // another one made later took them over.
    void makeCurrent() const;
    QString dataFolder() const;    // the program's data folder below root
    QString databasePath() const;  // the database file in it

    // Creates the data folder, its subfolders and a database from the schema plus fixture SQL.
    bool createDatabase(const QString& fixtureSql = {});
    // createDatabase() and opens the program's connection on it.
    bool openDatabase(const QString& fixtureSql = {});
    // The data folder with a copy of the sample bank the build installs (below
    // MORVA_PROGRAM_DIR, else the build's program folder, which also becomes the
    // program folder), open as the program's connection.
    bool openSampleBank();

private:
    QTemporaryDir m_dir;
    QByteArray m_oldAppData, m_oldConfig;
};

// Records every message box; questions are answered from a queue (Yes when empty).
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    QList<MsgBox::Shown> shown;
    QList<bool> answers;
    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }
    QString lastTitle() const { return shown.isEmpty() ? QString() : shown.last().title; }
};

// While it lives, every statement whose SQL contains the text fails as if the
// database had refused it (case ignored; whitespace runs count as one blank).
class FailingStatements {
public:
    explicit FailingStatements(const QString& text);
    ~FailingStatements();
    FailingStatements(const FailingStatements&) = delete;
    FailingStatements& operator=(const FailingStatements&) = delete;
};

// The configuration rows every test database holds.
QString configFixture();

}  // namespace TestSupport
