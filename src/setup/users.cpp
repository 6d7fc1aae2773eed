#include "users.h"

#include "db/database.h"

namespace Users {

int charCount(const QString& s) { return int(s.toUcs4().size()); }

QString nameKey(const QString& name) {
    return name.normalized(QString::NormalizationForm_C).toCaseFolded();
}

namespace {
// The registered user whose name is the typed one in another letter case: the database's
// own case-blind comparison folds ASCII letters only, so the comparison is made here.
struct Found {
    bool ok = false;  // false after a database error, already reported
    bool found = false;
    QString candidateName;
};
Found findUser(const QString& typed) {
    Found f;
    QSqlQuery q = Db::select(QStringLiteral("SELECT Uname, Name FROM User ORDER BY rowid"));
    if (!q.isActive()) return f;
    f.ok = true;
    const QString key = nameKey(typed);
    while (q.next()) {
        if (nameKey(q.value(0).toString()) == key) {
            f.found = true;
            f.candidateName = q.value(1).toString();
            break;
        }
    }
    return f;
}

// A name is shown on one line in the login list and written into file names and
// reports: a tab, an escape or a line break in it would break every one of them.
bool holdsControl(const QString& s) {
    for (const QChar c : s) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line || category == QChar::Separator_Paragraph)
            return true;
    }
    return false;
}
}  // namespace

QStringList userNames() {
    QStringList names;
    QSqlQuery q = Db::select(QStringLiteral("SELECT Uname FROM User ORDER BY rowid"));
    while (q.next()) names << q.value(0).toString();
    return names;
}

LoginResult login(const QString& t) {
    LoginResult r;
    if (t.isEmpty() || t == QLatin1String("[SELECT]")) {
        r.message = QStringLiteral("Select the User Name");
        r.title = QStringLiteral("User Name");
        return r;
    }
    if (t == kDefaultUser) {
        r.loggedIn = true;
        r.userName = r.candidateName = t;
        return r;
    }
    const Found user = findUser(t);
    if (!user.ok) return r;
    if (!user.found) {
        r.message = QStringLiteral("Invalid UserName, Please Sign up if you are a New User");
        r.title = QStringLiteral("User Name");
        r.putBackDefault = true;
        return r;
    }
    r.loggedIn = true;
    r.userName = t;
    r.candidateName = user.candidateName;
    return r;
}

SignUpResult signUp(const QString& u, const QString& n) {
    SignUpResult r;
    if (n.isEmpty())
        return {false, QStringLiteral("Please Enter the Name"), QStringLiteral("Name"), Field::Name, Field::None};
    if (holdsControl(n))
        return {false, QStringLiteral("Candidate Name should not hold control characters such as a tab or a line break"),
                QStringLiteral("Name"), Field::Name, Field::None};
    if (charCount(n) < 5)
        return {false, QStringLiteral("Candidate Name should not be less than 5 characters"), QStringLiteral("Name"),
                Field::Name, Field::Name};
    if (u.isEmpty())
        return {false, QStringLiteral("Please Enter the User Name "), QStringLiteral("User Name"), Field::UserName,
                Field::None};
    if (holdsControl(u))
        return {false, QStringLiteral("User Name should not hold control characters such as a tab or a line break"),
                QStringLiteral("User Name"), Field::UserName, Field::None};
    if (charCount(u) < 5)
        return {false, QStringLiteral("User Name should not be less than 5 characters"), QStringLiteral("Name"),
                Field::UserName, Field::UserName};
    const Found taken = findUser(u);
    if (!taken.ok) return r;
    // The built-in name logs in without a row, so no user may take it in any letter case.
    if (taken.found || nameKey(u) == nameKey(kDefaultUser))
        return {false, QStringLiteral("UserName alreay exists, Please Enter another UserName"),
                QStringLiteral("User Name"), Field::UserName, Field::UserName};
    if (!Db::exec(QStringLiteral("INSERT INTO User (Uname, Name, Email, Phone) VALUES (?, ?, 'NA', 'NA')"), {u, n}))
        return r;  // reported; the user was not added
    return {true, QStringLiteral("UserName ") + u + QStringLiteral(" has been Added"), QStringLiteral("User Name Added"),
            Field::None, Field::None};
}

}  // namespace Users
