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
// Checks a typed login name (untrimmed) and finds the candidate's full name: the
// registered name as it stands or without the spaces typed around it, in any letter
// case. A name that only looks like a registered one is refused.
LoginResult login(const QString& typed);

enum class Field { None, Name, UserName };

struct SignUpResult {
    bool added = false;
    QString message;
    QString title;
    Field focus = Field::None;
    Field cleared = Field::None;  // the box emptied before the focus returns
};
// Runs the sign-up checks in order and adds the user when all pass. The user name is
// checked and stored without the spaces typed before or after it.
SignUpResult signUp(const QString& userName, const QString& name);

// The form two user names share when they differ only in letter case (any alphabet)
// or in how an accented letter is encoded; names are stored as typed and compared by it.
QString nameKey(const QString& name);

// The form two user names share when a reader cannot tell them apart: the same after
// case folding and NFKC (fullwidth and other compatibility forms made plain, every
// special space a plain one, what draws nothing dropped) by the Unicode confusable
// skeleton (ICU's spoof checker: a Cyrillic or Greek letter like a Latin one shares its
// form), and without a dot above that a soft-dotted letter (i, j) draws as its own;
// no spaces at either end. Marks a reader sees (an accent, a vowel sign, Hebrew points)
// stay. Sign-up refuses a name that shares it with a registered one.
QString lookalikeKey(const QString& name);

// Length in characters as the user sees them.
int charCount(const QString& s);

}  // namespace Users
