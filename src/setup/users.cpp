#include "users.h"

#include "db/database.h"

namespace Users {

int charCount(const QString& s) { return int(s.toUcs4().size()); }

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
    const int count = Db::scalar(QStringLiteral("SELECT count(*) FROM User WHERE Uname = ?"), {t}, -1).toInt();
    if (count < 0) return r;  // the database error has been reported
    if (count == 0) {
        r.message = QStringLiteral("Invalid UserName, Please Sign up if you are a New User");
        r.title = QStringLiteral("User Name");
        r.putBackDefault = true;
        return r;
    }
    QSqlQuery q = Db::select(QStringLiteral("SELECT Name FROM User WHERE Uname = ? ORDER BY rowid"), {t});
    if (!q.next()) return r;
    r.loggedIn = true;
    r.userName = t;
    r.candidateName = q.value(0).toString();
    return r;
}

SignUpResult signUp(const QString& u, const QString& n) {
    SignUpResult r;
    if (n.isEmpty())
        return {false, QStringLiteral("Please Enter the Name"), QStringLiteral("Name"), Field::Name, Field::None};
    if (charCount(n) < 5)
        return {false, QStringLiteral("Candidate Name should not be less than 5 characters"), QStringLiteral("Name"),
                Field::Name, Field::Name};
    if (u.isEmpty())
        return {false, QStringLiteral("Please Enter the User Name "), QStringLiteral("User Name"), Field::UserName,
                Field::None};
    if (charCount(u) < 5)
        return {false, QStringLiteral("User Name should not be less than 5 characters"), QStringLiteral("Name"),
                Field::UserName, Field::UserName};
    const int count = Db::scalar(QStringLiteral("SELECT count(*) FROM User WHERE Uname = ?"), {u}, -1).toInt();
    if (count < 0) return r;
    // The built-in name logs in without a row, so no user may take it in any letter case.
    if (count != 0 || u.compare(kDefaultUser, Qt::CaseInsensitive) == 0)
        return {false, QStringLiteral("UserName alreay exists, Please Enter another UserName"),
                QStringLiteral("User Name"), Field::UserName, Field::UserName};
    if (!Db::exec(QStringLiteral("INSERT INTO User (Uname, Name, Email, Phone) VALUES (?, ?, 'NA', 'NA')"), {u, n}))
        return r;  // reported; the user was not added
    return {true, QStringLiteral("UserName ") + u + QStringLiteral(" has been Added"), QStringLiteral("User Name Added"),
            Field::None, Field::None};
}

}  // namespace Users
