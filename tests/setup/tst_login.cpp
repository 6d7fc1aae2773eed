// Login, sign-up and the About box.

#include "db/database.h"
#include "platform/windows.h"
#include "setup/frmabout.h"
#include "setup/frmlogin.h"
#include "setup/frmmode.h"
#include "setup/frmsignup.h"
#include "setup/users.h"
#include "startup/module1.h"
#include "testsupport.h"

#include <QComboBox>
#include <QMenu>
#include <QTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using TestSupport::MessageRecorder;
using TestSupport::TempEnvironment;

namespace {
// Four registered users. The doubled quote stores O'Neill with one apostrophe, and the accented
// and Greek names serve the case-folding rows. Inserted first, they take the first four rowids,
// which the tests skip with mid(4).
const char* kUsers =
    "INSERT INTO User (Uname, Name, Email, Phone) VALUES ('jsmith1', 'John Smith', 'NA', 'NA');\n"
    "INSERT INTO User (Uname, Name, Email, Phone) VALUES ('O''Neill', 'Mary O''Neill', 'NA', 'NA');\n"
    "INSERT INTO User (Uname, Name, Email, Phone) VALUES ('Zoë Ørsted', 'Zoë Ørsted', 'NA', 'NA');\n"
    "INSERT INTO User (Uname, Name, Email, Phone) VALUES ('Σίσυφος', 'Σίσυφος Αιολίδης', 'NA', 'NA');\n";

// Delivers pending DeferredDelete events, so windows released with deleteLater are really gone
// before Windows::find checks them or the database is removed.
void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Lists user names in rowid order, which is insertion order here, so a test can compare the list
// before and after a sign-up.
QStringList registeredNames() {
    QStringList out;
    QSqlQuery q = Db::select(QStringLiteral("SELECT Uname FROM User ORDER BY rowid"));
    while (q.next()) out << q.value(0).toString();
    return out;
}

// Names put in by an earlier version of the sign-up, which no longer takes them.
bool addOldNames() {
    // Inserts names straight into the table, past the sign-up checks. They are one name with a
    // trailing space and its plain twin, one with a zero-width space (bound as a parameter), and
    // one with a leading space.
    return Db::exec(QStringLiteral("INSERT INTO User (Uname, Name) VALUES ('carol1 ', 'Carol Trailing'), "
                                   "('carol1', 'Carol Plain'), (?, 'Dave Hidden'), (' frank1', 'Frank Leading')"),
                    {QStringLiteral("dave\u200B1")});
}

// Messages are compared exactly, so this text keeps its spelling.
const QString kTaken = QStringLiteral("UserName alreay exists, Please Enter another UserName");
// A Devanagari name with a vowel sign, and a Hebrew one with its points.
const QString kKumari = QStringLiteral("\u0915\u0941\u092E\u093E\u0930\u0940");
// Both names go into the table in loginChecks and log in there when typed exactly as stored.
const QString kPointed = QStringLiteral("\u05D9\u05B0\u05E8\u05D5\u05BC\u05E9\u05C1\u05B8\u05DC\u05B7\u05D9\u05B4\u05DD");
// The refusal for user names holding a character that shows no ink or passes for a plain space.
const QString kInvisible =
    QStringLiteral("User Name should not hold invisible characters or special spaces such as a zero-width or no-break space");
}  // namespace

// Drives the login, sign-up and About windows through Windows::load and real clicks and keys. It
// checks the messages shown, the User table and the globals a login sets.
class TestLogin : public QObject {
    Q_OBJECT
    std::unique_ptr<TempEnvironment> env;

private slots:
    // Runs before each row. It opens a fresh database with the four users and clears the globals,
    // so a login from an earlier row cannot pass for this one.
    void init() {
        env = std::make_unique<TempEnvironment>();
        QVERIFY(env->openDatabase(QString::fromUtf8(kUsers)));
        Module1::gstrUserName.clear();
        Module1::gstrCandidateName.clear();
    }
    // Windows are unloaded and their deferred deletes flushed before the environment goes, so no
    // window outlives the database.
    void cleanup() {
        Windows::unload<frmSignUp>();
        Windows::unload<frmLogin>();
        Windows::unload<frmMode>();
        Windows::unload<frmAbout>();
        flush();
        env.reset();
    }

    // Most refusals clear the box at fault and keep the other. The empty-user and
    // control-character refusals leave both boxes as typed, and after an addition both boxes are
    // empty. An empty focus means the focus is not checked.
    void signUpChecks_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("focus");    // object name of the box that gets the focus
        QTest::addColumn<QString>("userBox");  // what the user-name box holds afterwards
        QTest::addColumn<QString>("nameBox");
        QTest::addColumn<bool>("added");
        // With both boxes empty the name is checked first, so its message and focus win.
        QTest::newRow("name empty, checked first") << "" << "" << "Please Enter the Name" << "Name" << "txtName" << "" << "" << false;
        QTest::newRow("name of 4") << "abcdef" << "Anna" << "Candidate Name should not be less than 5 characters" << "Name"
                                   << "txtName" << "abcdef" << "" << false;
        QTest::newRow("user empty") << "" << "Anna Bell" << "Please Enter the User Name " << "User Name" << "txtUserName" << ""
                                    << "Anna Bell" << false;
        // This user-name refusal has the title "Name", unlike the other user-name refusals.
        QTest::newRow("user of 4") << "abcd" << "Anna Bell" << "User Name should not be less than 5 characters" << "Name"
                                   << "txtUserName" << "" << "Anna Bell" << false;
        // Blanks before and after a user name go before the checks; a full name keeps them.
        QTest::newRow("five blanks are no user name") << "     " << "Anna Bell" << "Please Enter the User Name " << "User Name"
                                                      << "txtUserName" << "     " << "Anna Bell" << false;
        // The full name is not trimmed, so five blanks pass its 5-character minimum and are stored
        // as they are.
        QTest::newRow("five blanks count in the name") << "abcde" << "     " << "UserName abcde has been Added"
                                                       << "User Name Added" << "" << "" << "" << true;
        QTest::newRow("exactly 5") << "abcde" << "Anna Bell" << "UserName abcde has been Added" << "User Name Added" << ""
                                   << "" << "" << true;
        // jsmith1 is registered, and the match ignores letter case.
        QTest::newRow("duplicate in other case") << "JSmith1" << "Anna Bell"
                                                 << "UserName alreay exists, Please Enter another UserName" << "User Name"
                                                 << "txtUserName" << "" << "Anna Bell" << false;
        // The built-in Default User is not a table row but still counts as taken, in any letter
        // case.
        QTest::newRow("reserved name, any case") << "default USER" << "Anna Bell"
                                                 << "UserName alreay exists, Please Enter another UserName" << "User Name"
                                                 << "txtUserName" << "" << "Anna Bell" << false;
        QTest::newRow("apostrophe") << "O'Brien" << "Pat O'Brien" << "UserName O'Brien has been Added" << "User Name Added"
                                    << "" << "" << "" << true;
        // The quotes go in as data: the name is stored literally, and the User table still exists
        // afterwards, as signUpChecks checks at its end.
        QTest::newRow("sql-looking") << "x' OR '1'='1" << "Robert'); DROP TABLE User;--"
                                     << "UserName x' OR '1'='1 has been Added" << "User Name Added" << "" << "" << "" << true;
        // Letter case is ignored in every alphabet, and an accent typed as a separate mark is the same letter.
        QTest::newRow("non-ascii duplicate in capitals")
            << "ZOË ØRSTED" << "Anna Bell" << "UserName alreay exists, Please Enter another UserName" << "User Name"
            << "txtUserName" << "" << "Anna Bell" << false;
        QTest::newRow("non-ascii duplicate in small letters")
            << "zoë ørsted" << "Anna Bell" << "UserName alreay exists, Please Enter another UserName" << "User Name"
            << "txtUserName" << "" << "Anna Bell" << false;
        // e plus a combining diaeresis matches the registered precomposed ë.
        QTest::newRow("duplicate with a combining accent")
            << QStringLiteral("Zoe\u0308 Ørsted") << "Anna Bell" << "UserName alreay exists, Please Enter another UserName"
            << "User Name" << "txtUserName" << "" << "Anna Bell" << false;
        // The capital final Σ must match the registered name's final ς.
        QTest::newRow("greek duplicate, final sigma")
            << "ΣΊΣΥΦΟΣ" << "Anna Bell" << "UserName alreay exists, Please Enter another UserName" << "User Name"
            << "txtUserName" << "" << "Anna Bell" << false;
        // Ö and Ø are different letters, so this name is new.
        QTest::newRow("non-ascii differing in a letter") << "Zoë Örsted" << "Zoë Örsted" << "UserName Zoë Örsted has been Added"
                                                         << "User Name Added" << "" << "" << "" << true;
        // Control characters would break the login list's line and the names built from it.
        QTest::newRow("tab in the name") << "abcdef" << "Anna\tBell"
                                         << "Candidate Name should not hold control characters such as a tab or a line break"
                                         << "Name" << "txtName" << "abcdef" << "Anna\tBell" << false;
        // A control character in the full name is refused with the title Name and the focus on
        // txtName, and both boxes keep their text.
        QTest::newRow("escape in the name") << "abcdef" << "Anna Bell\x1b"
                                            << "Candidate Name should not hold control characters such as a tab or a line break"
                                            << "Name" << "txtName" << "abcdef" << "Anna Bell\x1b" << false;
        // In the user name the same refusal carries the title User Name and puts the focus on
        // txtUserName.
        QTest::newRow("line feed in the user name") << "abc\ndef" << "Anna Bell"
                                                    << "User Name should not hold control characters such as a tab or a line break"
                                                    << "User Name" << "txtUserName" << "abc\ndef" << "Anna Bell" << false;
        QTest::newRow("tab in the user name") << "abc\tdef" << "Anna Bell"
                                              << "User Name should not hold control characters such as a tab or a line break"
                                              << "User Name" << "txtUserName" << "abc\tdef" << "Anna Bell" << false;
        QTest::newRow("non-ascii") << "Zoë_Ünal" << "Zoë Ünal" << "UserName Zoë_Ünal has been Added" << "User Name Added" << ""
                                   << "" << "" << true;
    }
    // The window is shown and exposed first so that focus changes can be checked.
    void signUpChecks() {
        QFETCH(QString, user);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(QString, focus);
        QFETCH(QString, userBox);
        QFETCH(QString, nameBox);
        QFETCH(bool, added);

        frmSignUp* w = Windows::load<frmSignUp>();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->txtUserName->setText(user);
        w->txtName->setText(name);
        // The row count before the click must grow by exactly one, and only when the row expects
        // an addition.
        const int before = Db::scalar(QStringLiteral("SELECT count(*) FROM User")).toInt();
        // Created after the boxes are filled, so it holds just the message this click shows.
        MessageRecorder messages;
        QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.lastText(), message);
        QCOMPARE(messages.lastTitle(), title);
        // Additions and refusals alike show an Information box.
        QCOMPARE(int(messages.shown.last().kind), int(MsgBox::Kind::Information));
        QCOMPARE(w->txtUserName->text(), userBox);
        QCOMPARE(w->txtName->text(), nameBox);
        if (!focus.isEmpty()) QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT count(*) FROM User")).toInt(), before + (added ? 1 : 0));
        if (added) {
            // Stored exactly as typed, and found again by login.
            QCOMPARE(Db::scalar(QStringLiteral("SELECT Name FROM User WHERE Uname = ?"), {user}).toString(), name);
            // Users::login must find the new user under the name as typed.
            const Users::LoginResult r = Users::login(user);
            QVERIFY(r.loggedIn);
            QCOMPARE(r.candidateName, name);
        }
        QVERIFY(Db::scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'User'")).toInt() == 1);
    }

    // Names that the login list would show like a registered one. The registered name
    // goes in through the sign-up window; the names an earlier sign-up took and this one
    // refuses (a space at the end, a zero-width space) are put in by hand and stay as they are.
    void lookAlikeNames_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("userBox");  // what the user-name box holds afterwards
        QTest::addColumn<QString>("stored");   // the name added, empty when none
        const QString kAdded = QStringLiteral("User Name Added");
        const QString kUser = QStringLiteral("User Name");
        // Taken names clear the user box and add nothing.
        auto taken = [&](const char* row, const QString& user) { QTest::newRow(row) << user << kTaken << kUser << "" << ""; };
        // Invisible-character refusals leave the typed name in the box and add nothing.
        auto invisible = [&](const char* row, const QString& user) {
            QTest::newRow(row) << user << kInvisible << kUser << user << "";
        };
        // Spaces at the ends are trimmed, so these three rows equal the registered alice1.
        taken("space at the end", QStringLiteral("alice1 "));
        taken("space at the start", QStringLiteral(" alice1"));
        taken("spaces at both ends, capitals", QStringLiteral("  ALICE1  "));
        // The i is already dotted, so one combining dot over it reads as alice1.
        taken("combining dot over the i", QStringLiteral("ali\u0307ce1"));
        // Matches the hand-inserted " frank1" once spaces are trimmed and case is ignored.
        taken("like an older name with a space at the start", QStringLiteral("FRANK1"));
        taken("like an older name with a zero-width space", QStringLiteral("dave1"));
        taken("the built-in name with spaces", QStringLiteral(" default user "));
        invisible("no-break space at the end", QStringLiteral("alice1\u00A0"));
        invisible("no-break space inside", QStringLiteral("alice\u00A01"));
        invisible("narrow no-break space", QStringLiteral("alice\u202F1"));
        invisible("en space", QStringLiteral("alice\u20021"));
        invisible("ideographic space", QStringLiteral("alice\u30001"));
        invisible("zero-width space", QStringLiteral("alice\u200B1"));
        invisible("zero-width joiner", QStringLiteral("ali\u200Dce1"));
        invisible("byte order mark at the start", QStringLiteral("\uFEFFalice1"));
        invisible("word joiner", QStringLiteral("alice1\u2060"));
        invisible("soft hyphen", QStringLiteral("alice\u00AD1"));
        invisible("right-to-left override", QStringLiteral("\u202E1ecila"));
        // fromUcs4 builds a surrogate pair, so the check must work on whole code points, not
        // single UTF-16 units.
        invisible("tag letter beyond 16 bits", QStringLiteral("alice1") + QString::fromUcs4(U"\U000E0041", 1));
        invisible("Hangul filler", QStringLiteral("alice1\u3164"));
        invisible("the built-in name with a no-break space", QStringLiteral("Default\u00A0User"));
        // The stored name and the message both use the trimmed text.
        QTest::newRow("stored without its spaces") << QStringLiteral("  bob12  ") << QStringLiteral("UserName bob12 has been Added")
                                                   << kAdded << "" << QStringLiteral("bob12");
        // "  abcd  " is 4 characters once trimmed. This refusal clears the box and has the title
        // Name.
        QTest::newRow("length counted without the spaces") << QStringLiteral("  abcd  ")
                                                           << QStringLiteral("User Name should not be less than 5 characters")
                                                           << QStringLiteral("Name") << "" << "";
        // Only the ends are trimmed, so an inner space is kept and makes a different name.
        QTest::newRow("a space inside is a name of its own") << QStringLiteral("alice 1") << QStringLiteral("UserName alice 1 has been Added")
                                                             << kAdded << "" << QStringLiteral("alice 1");
        // An accent that composes into a letter of its own draws a name of its own.
        QTest::newRow("accent composing a letter") << QStringLiteral("ali\u0301ce1") << QStringLiteral("UserName ali\u0301ce1 has been Added")
                                                   << kAdded << "" << QStringLiteral("ali\u0301ce1");
        // A dot the i's own dot does not hide draws: a second one over the i, one over a digit.
        QTest::newRow("combining dot over the i, twice") << QStringLiteral("ali\u0307\u0307ce1")
                                                         << QStringLiteral("UserName ali\u0307\u0307ce1 has been Added") << kAdded << ""
                                                         << QStringLiteral("ali\u0307\u0307ce1");
        // The dot sits over the 1, where nothing hides it.
        QTest::newRow("combining dot over a digit") << QStringLiteral("alice1\u0307") << QStringLiteral("UserName alice1\u0307 has been Added")
                                                    << kAdded << "" << QStringLiteral("alice1\u0307");
    }
    // alice1 is first registered through the window, so every row compares against a name the
    // sign-up itself stored, beside the hand-inserted older names.
    void lookAlikeNames() {
        QFETCH(QString, user);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(QString, userBox);
        QFETCH(QString, stored);
        QVERIFY(addOldNames());
        frmSignUp* w = Windows::load<frmSignUp>();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        MessageRecorder messages;
        w->txtUserName->setText(QStringLiteral("alice1"));
        w->txtName->setText(QStringLiteral("Alice Liddell"));
        QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
        QCOMPARE(messages.lastText(), QStringLiteral("UserName alice1 has been Added"));
        // Snapshot taken after alice1, so a refused row must leave exactly this list.
        const QStringList before = registeredNames();

        w->txtUserName->setText(user);
        w->txtName->setText(QStringLiteral("Anna Bell"));
        QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
        // One message per submit, two in all.
        QCOMPARE(messages.shown.size(), 2);
        QCOMPARE(messages.lastText(), message);
        QCOMPARE(messages.lastTitle(), title);
        QCOMPARE(w->txtUserName->text(), userBox);
        if (stored.isEmpty()) {
            // After a refusal the focus returns to the user-name box.
            QCOMPARE(QApplication::focusWidget(), w->txtUserName);
            QCOMPARE(registeredNames(), before);
        } else {
            // An added name is appended as stored, that is trimmed, with the full name of the
            // second submit.
            QCOMPARE(registeredNames(), before + QStringList{stored});
            QCOMPARE(Db::scalar(QStringLiteral("SELECT Name FROM User ORDER BY rowid DESC LIMIT 1")).toString(),
                     QStringLiteral("Anna Bell"));
        }
    }

    // Pairs of names: the first registered through the sign-up window, then the second
    // submitted there, refused as taken when a reader cannot tell the two apart, else added.
    void namesAReaderTellsApart_data() {
        QTest::addColumn<QString>("registered");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("added");
        // Rows whose second name must be refused as taken.
        auto refused = [](const char* row, const QString& registered, const QString& user) {
            QTest::newRow(row) << registered << user << false;
        };
        auto added = [](const char* row, const QString& registered, const QString& user) {
            QTest::newRow(row) << registered << user << true;
        };
        // A Cyrillic а in place of the Latin a.
        refused("a Cyrillic a", QStringLiteral("alice1"), QStringLiteral("\u0430lice1"));
        refused("Cyrillic letters all through", QStringLiteral("copper1"), QStringLiteral("\u0441\u043E\u0440\u0440\u0435r1"));
        refused("a Cyrillic dze for the s", QStringLiteral("jsmith2"), QStringLiteral("j\u0455mith2"));
        refused("a Greek omicron", QStringLiteral("olive1"), QStringLiteral("\u03BFlive1"));
        refused("a Greek capital alpha", QStringLiteral("alice1"), QStringLiteral("\u0391lice1"));
        refused("a fullwidth a", QStringLiteral("alice1"), QStringLiteral("\uFF41lice1"));
        // Fullwidth capitals must match once both width and case are folded.
        refused("fullwidth capitals all through", QStringLiteral("alice1"), QStringLiteral("\uFF21\uFF2C\uFF29\uFF23\uFF25\uFF11"));
        refused("a dot over the i", QStringLiteral("alice1"), QStringLiteral("ali\u0307ce1"));
        refused("a dot over the j", QStringLiteral("jojo12"), QStringLiteral("j\u0307ojo12"));
        // A dotless ı with a combining dot reads as i.
        refused("a dotless i with a dot", QStringLiteral("alice1"), QStringLiteral("al\u0131\u0307ce1"));
        refused("letter case", QStringLiteral("alice1"), QStringLiteral("ALICE1"));
        refused("letter case, Cyrillic", QStringLiteral("\u0414\u043C\u0438\u0442\u0440\u0438\u0439"),
                QStringLiteral("\u0414\u041C\u0418\u0422\u0420\u0418\u0419"));
        refused("letter case, an accented capital", QStringLiteral("Jos\u00E9 Ruiz"), QStringLiteral("JOS\u00C9 RUIZ"));
        refused("an accent typed as a separate mark", QStringLiteral("Jos\u00E9 Ruiz"), QStringLiteral("Jose\u0301 Ruiz"));
        // r followed by n looks like m at a glance.
        refused("r and n for an m", QStringLiteral("marta1"), QStringLiteral("rnarta1"));
        // One Devanagari vowel sign more or less is a different name, in both directions.
        added("a Devanagari vowel sign less", QStringLiteral("\u0915\u0941\u092E\u093E\u0930\u0940"),
              QStringLiteral("\u0915\u092E\u093E\u0930\u0940"));
        added("a Devanagari vowel sign more", QStringLiteral("\u0915\u092E\u093E\u0930\u0940"),
              QStringLiteral("\u0915\u0941\u092E\u093E\u0930\u0940"));
        // Hebrew with and without its points counts as different names, in both directions.
        added("Hebrew without its points", QStringLiteral("\u05D9\u05B0\u05E8\u05D5\u05BC\u05E9\u05C1\u05B8\u05DC\u05B7\u05D9\u05B4\u05DD"),
              QStringLiteral("\u05D9\u05E8\u05D5\u05E9\u05DC\u05D9\u05DD"));
        added("Hebrew with its points", QStringLiteral("\u05D9\u05E8\u05D5\u05E9\u05DC\u05D9\u05DD"),
              QStringLiteral("\u05D9\u05B0\u05E8\u05D5\u05BC\u05E9\u05C1\u05B8\u05DC\u05B7\u05D9\u05B4\u05DD"));
        // A precomposed é against a plain e is a different name, while the same é typed as e plus
        // a combining mark is refused as taken.
        added("an accent less", QStringLiteral("Jos\u00E9 Ruiz"), QStringLiteral("Jose Ruiz"));
        added("an accent more", QStringLiteral("Jose Ruiz"), QStringLiteral("Jos\u00E9 Ruiz"));
        // A dot over the e, unlike one over the i, makes a letter of its own.
        added("a dot over the e", QStringLiteral("alice1"), QStringLiteral("alic\u0117" "1"));
        // Ø and Ö are different letters.
        added("a letter of its own", QStringLiteral("Bj\u00F6rn \u00D8rsted"), QStringLiteral("Bj\u00F6rn \u00D6rsted"));
    }
    // Both names go through the same window in turn, and the first must be added.
    void namesAReaderTellsApart() {
        QFETCH(QString, registered);
        QFETCH(QString, user);
        QFETCH(bool, added);
        frmSignUp* w = Windows::load<frmSignUp>();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        MessageRecorder messages;
        for (const QString& name : {registered, user}) {
            w->txtUserName->setText(name);
            w->txtName->setText(QStringLiteral("Anna Bell"));
            QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
        }
        QCOMPARE(messages.shown.size(), 2);
        QCOMPARE(messages.shown.first().text, QStringLiteral("UserName ") + registered + QStringLiteral(" has been Added"));
        if (added) {
            QCOMPARE(messages.lastText(), QStringLiteral("UserName ") + user + QStringLiteral(" has been Added"));
            QCOMPARE(messages.lastTitle(), QStringLiteral("User Name Added"));
            // mid(4) skips the four users of kUsers.
            QCOMPARE(registeredNames().mid(4), (QStringList{registered, user}));
        } else {
            QCOMPARE(messages.lastText(), kTaken);
            QCOMPARE(messages.lastTitle(), QStringLiteral("User Name"));
            // A refused name is cleared from the box.
            QCOMPARE(w->txtUserName->text(), QString());
            QCOMPARE(QApplication::focusWidget(), w->txtUserName);
            QCOMPARE(registeredNames().mid(4), QStringList{registered});
        }
    }

    // typed is the text in the combo's edit field, and comboAfter is what the combo shows after a
    // refusal. userName and candidate are the globals after Enter, empty when there is no login.
    void loginChecks_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("comboAfter");
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("candidate");
        // The built-in name logs in as written, with itself as the candidate name.
        QTest::newRow("default user") << "Default User" << "" << "" << "Default User" << "Default User";
        // The built-in name in other letter case is no login, though sign-up refuses it as taken.
        // The combo is reset to Default User.
        QTest::newRow("default user in lower case") << "default user"
                                                    << "Invalid UserName, Please Sign up if you are a New User"
                                                    << "Default User" << "" << "";
        // Empty text and the [SELECT] entry ask for a choice and leave the combo as it was.
        QTest::newRow("empty") << "" << "Select the User Name" << "" << "" << "";
        QTest::newRow("[SELECT]") << "[SELECT]" << "Select the User Name" << "[SELECT]" << "" << "";
        // ASCII names in other letter case log in under the text as typed.
        QTest::newRow("other case") << "JSMITH1" << "" << "" << "JSMITH1" << "John Smith";
        QTest::newRow("apostrophe") << "O'Neill" << "" << "" << "O'Neill" << "Mary O'Neill";
        // Letter case beyond A to Z: the results list would not pair the typed name with
        // the registered one, so the login goes on under the registered name.
        QTest::newRow("non-ascii in capitals") << "ZOË ØRSTED" << "" << "" << "Zoë Ørsted" << "Zoë Ørsted";
        QTest::newRow("non-ascii in small letters") << "zoë ørsted" << "" << "" << "Zoë Ørsted" << "Zoë Ørsted";
        QTest::newRow("greek in capitals") << "ΣΊΣΥΦΟΣ" << "" << "" << "Σίσυφος" << "Σίσυφος Αιολίδης";
        QTest::newRow("non-ascii differing in a letter") << "Zoë Örsted"
                                                         << "Invalid UserName, Please Sign up if you are a New User"
                                                         << "Default User" << "" << "";
        // The quotes are matched as data, so there is no login.
        QTest::newRow("sql-looking") << "x' OR '1'='1" << "Invalid UserName, Please Sign up if you are a New User"
                                     << "Default User" << "" << "";
        // A name picked from the list logs in as it stands, an older look-alike included;
        // a typed name goes without the spaces around it. A name that only looks like a
        // registered one is no login.
        const QString kInvalid = QStringLiteral("Invalid UserName, Please Sign up if you are a New User");
        QTest::newRow("older name with a space at the end, picked") << "carol1 " << "" << "" << "carol1 " << "Carol Trailing";
        QTest::newRow("older name with a space at the start, picked") << " frank1" << "" << "" << " frank1" << "Frank Leading";
        QTest::newRow("plain name beside it, picked") << "carol1" << "" << "" << "carol1" << "Carol Plain";
        // CAROL1 pairs with the plain carol1, not with "carol1 ".
        QTest::newRow("plain name beside it, other case") << "CAROL1" << "" << "" << "CAROL1" << "Carol Plain";
        QTest::newRow("older name with a zero-width space, picked")
            << QStringLiteral("dave\u200B1") << "" << "" << QStringLiteral("dave\u200B1") << "Dave Hidden";
        // Login does not look past a zero-width or leading space the way sign-up does, so these
        // are refused.
        QTest::newRow("typed without the zero-width space") << "Dave1" << kInvalid << "Default User" << "" << "";
        QTest::newRow("typed without the space of an older name") << "Frank1" << kInvalid << "Default User" << "" << "";
        // Typed text is trimmed and logs in under the trimmed text, keeping its letter case.
        QTest::newRow("typed with spaces at the ends") << " jsmith1  " << "" << "" << "jsmith1" << "John Smith";
        QTest::newRow("typed with spaces at the ends, other case") << "  JSMITH1 " << "" << "" << "JSMITH1" << "John Smith";
        QTest::newRow("the built-in name with spaces at the ends") << " Default User " << "" << "" << "Default User"
                                                                   << "Default User";
        // Look-alikes that sign-up refuses as taken are no login.
        QTest::newRow("typed with a dot over the i") << QStringLiteral("jsmi\u0307th1") << kInvalid << "Default User" << ""
                                                     << "";
        QTest::newRow("typed with a Cyrillic dze for the s") << QStringLiteral("j\u0455mith1") << kInvalid << "Default User"
                                                             << "" << "";
        // Names one mark away from a registered one are other names.
        QTest::newRow("a vowel sign, picked") << kKumari << "" << "" << kKumari << "Kumari Devi";
        QTest::newRow("one vowel sign less") << QStringLiteral("\u0915\u092E\u093E\u0930\u0940") << kInvalid << "Default User"
                                             << "" << "";
        QTest::newRow("Hebrew points, picked") << kPointed << "" << "" << kPointed << "Yerushalmi";
        QTest::newRow("Hebrew without its points") << QStringLiteral("\u05D9\u05E8\u05D5\u05E9\u05DC\u05D9\u05DD") << kInvalid
                                                   << "Default User" << "" << "";
        QTest::newRow("an accent, picked") << QStringLiteral("Jos\u00E9 Ruiz") << "" << "" << QStringLiteral("Jos\u00E9 Ruiz")
                                           << "Jose Ruiz";
        QTest::newRow("an accent less") << "Jose Ruiz" << kInvalid << "Default User" << "" << "";
        // Capitals of an accented name log in under the registered spelling, like the other
        // non-ASCII rows.
        QTest::newRow("an accented name in capitals") << QStringLiteral("JOS\u00C9 RUIZ") << "" << ""
                                                      << QStringLiteral("Jos\u00E9 Ruiz") << "Jose Ruiz";
    }
    // Adds the older names and three names one mark away from others, bound as parameters.
    void loginChecks() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, comboAfter);
        QFETCH(QString, userName);
        QFETCH(QString, candidate);
        QVERIFY(addOldNames());
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO User (Uname, Name) VALUES (?, 'Kumari Devi'), (?, 'Yerushalmi'), "
                                        "(?, 'Jose Ruiz')"),
                         {kKumari, kPointed, QStringLiteral("Jos\u00E9 Ruiz")}));

        frmLogin* login = Windows::load<frmLogin>();
        login->show();
        QVERIFY(QTest::qWaitForWindowExposed(login));
        // The text goes into the edit field and Enter is pressed there, as a user would type a
        // name.
        login->cboUname->setEditText(typed);
        MessageRecorder messages;
        QTest::keyClick(login->cboUname->lineEdit(), Qt::Key_Return);
        QCOMPARE(Module1::gstrUserName, userName);
        QCOMPARE(Module1::gstrCandidateName, candidate);
        // A login shows no message, opens frmMode and closes frmLogin. A refusal shows a message
        // titled User Name and keeps the login window.
        if (message.isEmpty()) {
            QVERIFY(messages.shown.isEmpty());
            QVERIFY(Windows::find<frmMode>());
            QVERIFY(!Windows::find<frmLogin>());
        } else {
            QCOMPARE(messages.lastText(), message);
            QCOMPARE(messages.lastTitle(), QStringLiteral("User Name"));
            QCOMPARE(login->cboUname->currentText(), comboAfter);
            QVERIFY(!Windows::find<frmMode>());
        }
    }

    // The combo starts on Default User and holds four entries, the first three being the seeded
    // users in the order they were inserted.
    void userListAndGuide() {
        frmLogin* login = Windows::load<frmLogin>();
        QCOMPARE(login->windowTitle(), QStringLiteral("LOGIN"));
        QCOMPARE(login->cboUname->currentText(), QStringLiteral("Default User"));
        QCOMPARE(login->cboUname->count(), 4);
        QCOMPARE(login->cboUname->itemText(0), QStringLiteral("jsmith1"));
        QCOMPARE(login->cboUname->itemText(1), QStringLiteral("O'Neill"));
        QCOMPARE(login->cboUname->itemText(2), QStringLiteral("Zoë Ørsted"));
        QVERIFY(login->txtGuide->toPlainText().contains(QStringLiteral("Click Enter button to go to the next screen.")));
        // Only Exit and the Help items are usable from the login window.
        QVERIFY(!login->menu.mnuProduct->menuAction()->isEnabled());
        QVERIFY(!login->menu.mnuManage->isEnabled());
        QVERIFY(!login->menu.mnuTextSize->menuAction()->isEnabled());
        QVERIFY(login->menu.mnuExit->isEnabled() && login->menu.mnuCont->isEnabled() && login->menu.mnuAbout->isEnabled());
    }

    // However the sign-up window closes after a sign-up, the login window is rebuilt
    // with the new user listed.
    void signUpCloseRebuildsLogin_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Close") << "Close";
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("close box") << "close box";
    }
    // Text typed into the login combo beforehand is not kept: the rebuilt window starts on Default
    // User.
    void signUpCloseRebuildsLogin() {
        QFETCH(QString, how);
        frmLogin* login = Windows::load<frmLogin>();
        login->show();
        login->cboUname->setEditText(QStringLiteral("something typed"));
        frmSignUp* w = Windows::load<frmSignUp>();
        w->show();
        w->txtUserName->setText(QStringLiteral("newcomer"));
        w->txtName->setText(QStringLiteral("New Comer"));
        MessageRecorder messages;
        QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
        QCOMPARE(messages.lastText(), QStringLiteral("UserName newcomer has been Added"));
        // The three ways are the Close button, Escape, and close(), which must accept.
        if (how == QLatin1String("Close")) QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
        else if (how == QLatin1String("Escape")) QTest::keyClick(w, Qt::Key_Escape);
        else QVERIFY(w->close());
        // Closing releases the windows by deferred delete, so the events are flushed before the
        // windows are looked up.
        flush();
        QVERIFY(!Windows::find<frmSignUp>());
        frmLogin* rebuilt = Windows::find<frmLogin>();
        QVERIFY(rebuilt);
        QVERIFY(rebuilt->isVisible());
        QCOMPARE(rebuilt->cboUname->currentText(), QStringLiteral("Default User"));
        // newcomer comes after the four seeded users, at index 4.
        QCOMPARE(rebuilt->cboUname->findText(QStringLiteral("newcomer")), 4);
    }

    // The exam name goes in as a bound parameter, and its ampersand shows literally in the title
    // label.
    void aboutBox() {
        QVERIFY(Db::exec(QStringLiteral("UPDATE AdminConfig SET ExamName = ?"), {QStringLiteral("Network & Routing")}));
        frmAbout::showFrom(false);
        frmAbout* about = Windows::find<frmAbout>();
        QVERIFY(about);
        QCOMPARE(about->windowTitle(), QStringLiteral("About LodraneSuite"));
        QCOMPARE(about->lblVersion->text(), QStringLiteral("Version 2.6.0"));
        QCOMPARE(about->lblTitle->text(), QStringLiteral("LodraneSuite for Network & Routing"));
        QVERIFY(QTest::qWaitForWindowActive(about));
        // Escape closes the box, and Windows no longer finds it straight away, without a flush.
        QTest::keyClick(about, Qt::Key_Escape);
        QVERIFY(!Windows::find<frmAbout>());

        // With no AdminConfig row the title ends after "for ", with an empty exam name.
        QVERIFY(Db::exec(QStringLiteral("DELETE FROM AdminConfig")));
        frmAbout::showFrom(false);
        about = Windows::find<frmAbout>();
        QCOMPARE(about->lblTitle->text(), QStringLiteral("LodraneSuite for "));
        QVERIFY(QTest::qWaitForWindowActive(about));
        // Return closes the box as well.
        QTest::keyClick(about, Qt::Key_Return);
        QVERIFY(!Windows::find<frmAbout>());
    }
};

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
