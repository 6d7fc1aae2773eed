#pragma once
// Login and sign-up rules over the User table, apart from the windows.

#include <QString>
#include <QStringList>

namespace Users {

inline const QString kDefaultUser = QStringLiteral("Default User");

// Registered login names in the order they were added.
QStringList userNames();

struct LoginResult {
    bool loggedIn = false;
    QString message;        // shown when refused (empty after a database error already reported)
    QString title;
    bool putBackDefault = false;  // the combo text returns to "Default User"
    QString userName;
    QString candidateName;
};
// Checks a typed login name (untrimmed) and finds the candidate's full name.
LoginResult login(const QString& typed);

enum class Field { None, Name, UserName };

struct SignUpResult {
    bool added = false;
    QString message;
    QString title;
    Field focus = Field::None;
    Field cleared = Field::None;  // the box emptied before the focus returns
};
// Runs the sign-up checks in order and adds the user when all pass.
SignUpResult signUp(const QString& userName, const QString& name);

// The form two user names share when they differ only in letter case (any alphabet)
// or in how an accented letter is encoded; names are stored as typed and compared by it.
QString nameKey(const QString& name);

// Length in characters as the user sees them.
int charCount(const QString& s);

}  // namespace Users
