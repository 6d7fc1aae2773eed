#include "users.h"

#include "db/database.h"

#include <optional>

namespace Users {

int charCount(const QString& s) { return int(s.toUcs4().size()); }

QString nameKey(const QString& name) {
    return name.normalized(QString::NormalizationForm_C).toCaseFolded();
}

namespace {
// Letters that draw nothing although they are no format characters.
bool drawsNothing(char32_t c) { return c == 0x115F || c == 0x1160 || c == 0x3164 || c == 0xFFA0 || c == 0x2800; }

// A character that draws nothing or looks like a plain space: a format character
// (zero-width space and joiners, direction marks, the byte order mark, the soft hyphen),
// any space but the plain one (no-break, en, ideographic), or a letter that draws nothing.
bool invisibleOrOtherSpace(char32_t c) {
    const QChar::Category category = QChar::category(c);
    return category == QChar::Other_Format || (category == QChar::Separator_Space && c != U' ') || drawsNothing(c);
}

enum class Fate { Keep, Drop, Space };
// The text with each code point kept, dropped or made a plain space.
template <class Rule>
QString eachCodePoint(const QString& s, Rule fate) {
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size();) {
        const qsizetype width = s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate() ? 2 : 1;
        const char32_t c = width == 2 ? QChar::surrogateToUcs4(s.at(i), s.at(i + 1)) : s.at(i).unicode();
        switch (fate(c)) {
        case Fate::Keep: out.append(s.constData() + i, width); break;
        case Fate::Space: out += u' '; break;
        case Fate::Drop: break;
        }
        i += width;
    }
    return out;
}

QString withoutSpacesAtEnds(const QString& s) {
    qsizetype from = 0, to = s.size();
    while (from < to && s.at(from) == u' ') ++from;
    while (to > from && s.at(to - 1) == u' ') --to;
    return s.mid(from, to - from);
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

bool holdsInvisible(const QString& s) {
    for (const char32_t c : s.toUcs4())
        if (invisibleOrOtherSpace(c)) return true;
    return false;
}

// A registered user: the name as stored and the candidate's full name.
struct Account {
    QString name;
    QString candidateName;
};
struct Search {
    bool ok = false;  // false after a database error, already reported
    std::optional<Account> found;
};

// The user whose stored name the database itself pairs with the typed one (the same
// but for the letter case of A to Z; the unique index holds at most one).
Search byIndex(const QString& typed) {
    Search s;
    s.ok = Db::each(QStringLiteral("SELECT Uname, Name FROM User WHERE Uname = ? ORDER BY rowid"), {typed},
                    [&](const QSqlQuery& q) {
                        if (!s.found) s.found = Account{q.value(0).toString(), q.value(1).toString()};
                    });
    return s;
}

// The user whose name looks like the typed one, the first registered of the best: the
// same but for letter case or how an accented letter is encoded, else the same but for
// what draws nothing. A name all in ASCII without a space at either end looks like no
// other name than itself in another letter case, its key: the unique index finds it so.
// Only the other names, with a character beyond ASCII or a space at an end, are read
// and compared one by one, and the table is never read whole into the program.
Search byLooks(const QString& typed) {
    const QString key = lookalikeKey(typed);
    const QString exact = nameKey(typed);
    Search s;
    int bestRank = 0;
    s.ok = Db::each(QStringLiteral("SELECT Uname, Name FROM User WHERE Uname = ? "
                                   "OR length(Uname) < length(CAST(Uname AS BLOB)) "
                                   "OR substr(Uname, 1, 1) = ' ' OR substr(Uname, -1) = ' ' ORDER BY rowid"),
                    {key}, [&](const QSqlQuery& q) {
                        const QString name = q.value(0).toString();
                        if (lookalikeKey(name) != key) return;
                        const int rank = nameKey(name) == exact ? 1 : 2;
                        if (s.found && rank >= bestRank) return;
                        s.found = Account{name, q.value(1).toString()};
                        bestRank = rank;
                    });
    return s;
}
}  // namespace

QString lookalikeKey(const QString& name) {
    // Format characters and letters that draw nothing go, every space becomes a plain one.
    const QString drawn = eachCodePoint(name, [](char32_t c) {
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Other_Format || drawsNothing(c)) return Fate::Drop;
        return category == QChar::Separator_Space ? Fate::Space : Fate::Keep;
    });
    // Letter case and the encoding of accented letters as nameKey compares them; then the
    // marks that composing left apart (a dot over an i, which has no letter of its own).
    const QString folded = nameKey(drawn).normalized(QString::NormalizationForm_C);
    return withoutSpacesAtEnds(eachCodePoint(folded, [](char32_t c) {
        return QChar::category(c) == QChar::Mark_NonSpacing ? Fate::Drop : Fate::Keep;
    }));
}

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
    // A name picked from the list is found as it stands, one typed in another case of A
    // to Z too, and keeps the letter case typed: the results list pairs names as the
    // database does. A name found only by its looks logs in under the stored name, so the
    // results saved under it are found again.
    Search user = byIndex(t);
    if (!user.ok) return r;
    if (user.found) {
        r.userName = t;
    } else {
        user = byLooks(t);
        if (!user.ok) return r;
        if (user.found) r.userName = user.found->name;
    }
    if (!user.found) {
        r.message = QStringLiteral("Invalid UserName, Please Sign up if you are a New User");
        r.title = QStringLiteral("User Name");
        r.putBackDefault = true;
        return r;
    }
    r.loggedIn = true;
    r.candidateName = user.found->candidateName;
    return r;
}

SignUpResult signUp(const QString& typedUser, const QString& n) {
    SignUpResult r;
    // Spaces typed before or after a name make no other name: they go before the checks.
    const QString u = withoutSpacesAtEnds(typedUser);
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
    // The login list would show such a name like another one.
    if (holdsInvisible(u))
        return {false, QStringLiteral("User Name should not hold invisible characters or special spaces such as a "
                                      "zero-width or no-break space"),
                QStringLiteral("User Name"), Field::UserName, Field::None};
    if (charCount(u) < 5)
        return {false, QStringLiteral("User Name should not be less than 5 characters"), QStringLiteral("Name"),
                Field::UserName, Field::UserName};
    // The look and the insert in one transaction: another copy of the program adding a
    // name like this one meanwhile makes one of the two inserts fail, never both succeed.
    Db::Transaction tx;
    if (!tx.ok()) return r;
    const Search taken = byLooks(u);
    if (!taken.ok) return r;
    // The built-in name logs in without a row, so no user may take a name like it.
    if (taken.found || lookalikeKey(u) == lookalikeKey(kDefaultUser))
        return {false, QStringLiteral("UserName alreay exists, Please Enter another UserName"),
                QStringLiteral("User Name"), Field::UserName, Field::UserName};
    if (!Db::exec(QStringLiteral("INSERT INTO User (Uname, Name, Email, Phone) VALUES (?, ?, 'NA', 'NA')"), {u, n}) ||
        !tx.commit())
        return r;  // reported; the user was not added
    return {true, QStringLiteral("UserName ") + u + QStringLiteral(" has been Added"), QStringLiteral("User Name Added"),
            Field::None, Field::None};
}

}  // namespace Users
