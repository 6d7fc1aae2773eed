#include "users.h"

#include "db/database.h"

#include <unicode/localpointer.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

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

// ---- The look of a name, by ICU -------------------------------------------------

// Case folding with NFKC, and the spoof checker's confusable skeleton; opened once.
struct Icu {
    const icu::Normalizer2* foldCase = nullptr;
    icu::LocalUSpoofCheckerPointer spoof;
};
const Icu* icuServices() {
    static const std::optional<Icu> services = []() -> std::optional<Icu> {
        UErrorCode status = U_ZERO_ERROR;
        Icu icu;
        icu.foldCase = icu::Normalizer2::getNFKCCasefoldInstance(status);
        icu.spoof.adoptInstead(uspoof_open(&status));
        if (U_FAILURE(status)) return std::nullopt;
        return icu;
    }();
    return services ? &*services : nullptr;
}

icu::UnicodeString icuText(const QString& s) {
    // Read-only alias: no copy.
    return icu::UnicodeString(false, reinterpret_cast<const UChar*>(s.utf16()), int32_t(s.size()));
}
QString qtText(const icu::UnicodeString& s) { return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length()); }

// A dot above on a soft-dotted letter (i, j and the letters built on them) takes the
// place of the letter's own dot and draws nothing more. Only the first such dot: as
// Unicode's After_Soft_Dotted condition says, a mark above between them ends it.
icu::UnicodeString withoutDotsDrawnOnTheirOwn(const icu::UnicodeString& s) {
    icu::UnicodeString out;
    bool afterSoftDotted = false;
    for (int32_t i = 0; i < s.length();) {
        const UChar32 c = s.char32At(i);
        i += U16_LENGTH(c);
        if (c == 0x0307 && afterSoftDotted) {
            afterSoftDotted = false;
            continue;
        }
        const uint8_t combining = u_getCombiningClass(c);
        if (u_hasBinaryProperty(c, UCHAR_SOFT_DOTTED)) afterSoftDotted = true;
        else if (combining == 0 || combining == 230) afterSoftDotted = false;
        out.append(c);
    }
    return out;
}

// The look-alike key by ICU, spaces at the ends included; none if ICU failed.
std::optional<QString> icuKey(const QString& name) {
    const Icu* icu = icuServices();
    if (!icu) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString folded = icu->foldCase->normalize(icuText(name), status);
    icu::UnicodeString skeleton;
    uspoof_getSkeletonUnicodeString(icu->spoof.getAlias(), 0, folded, skeleton, &status);
    if (U_FAILURE(status)) return std::nullopt;
    return qtText(withoutDotsDrawnOnTheirOwn(skeleton));
}

// The key of each ASCII character alone, as ICU gives it, where that key is ASCII too
// (all but a few: "%" is not). A name of such characters only has its characters' keys
// in a row for its key: folding, NFKC and the skeleton's normalization find nothing in
// ASCII to compose or reorder. Most names are of them, and the skeleton costs a
// microsecond or two a name, so the sign-up's look at every registered name takes their
// keys from here.
struct AsciiKeys {
    std::array<std::optional<std::string>, 128> key;
};
const AsciiKeys& asciiKeys() {
    static const AsciiKeys keys = [] {
        AsciiKeys k;
        for (char16_t c = 0; c < 128; ++c) {
            const std::optional<QString> one = icuKey(QString(QChar(c)));
            if (one && std::all_of(one->cbegin(), one->cend(), [](QChar x) { return x.unicode() < 128; }))
                k.key[c] = one->toStdString();
        }
        return k;
    }();
    return keys;
}

// A stored name's key (spaces at the ends included) in UTF-8, built in `out`.
void storedKey(QByteArrayView utf8, std::string& out) {
    out.clear();
    const AsciiKeys& ascii = asciiKeys();
    for (const char byte : utf8) {
        const uchar c = uchar(byte);
        if (c >= 128 || !ascii.key[c]) {
            out = lookalikeKey(QString::fromUtf8(utf8)).toStdString();
            return;
        }
        out += *ascii.key[c];
    }
}

std::string_view withoutSpacesAtEnds(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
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

// The first registered user whose name is the typed one in another letter case of any
// alphabet, or with an accented letter encoded otherwise. A stored name all in ASCII
// is such a name only when the database's own comparison pairs it with the typed
// name's folded form, so the unique index finds it; only the names beyond ASCII are
// read and compared one by one.
Search byLetterCase(const QString& typed) {
    const QString key = nameKey(typed);
    Search s;
    s.ok = Db::each(QStringLiteral("SELECT Uname, Name FROM User WHERE Uname = ? "
                                   "OR length(Uname) < length(CAST(Uname AS BLOB)) ORDER BY rowid"),
                    {key}, [&](const QSqlQuery& q) {
                        if (s.found) return;
                        const QString name = q.value(0).toString();
                        if (nameKey(name) == key) s.found = Account{name, q.value(1).toString()};
                    });
    return s;
}

// Whether a registered name shares the new name's look-alike key. Every name is read
// and keyed: look-alikes cross alphabets and ASCII ("rn" and "m"), so no index narrows
// the search.
struct Taken {
    bool ok = false;  // false after a database error, already reported
    bool taken = false;
};
Taken lookalikeTaken(const QString& name) {
    const std::string key = lookalikeKey(name).toStdString();
    std::string stored;
    Taken t;
    Db::Rows rows(QStringLiteral("SELECT Uname FROM User ORDER BY rowid"));
    while (!t.taken && rows.next()) {
        storedKey(rows.bytes(0), stored);
        t.taken = withoutSpacesAtEnds(std::string_view(stored)) == key;
    }
    t.ok = rows.ok();
    return t;
}
}  // namespace

QString lookalikeKey(const QString& name) {
    // ICU does not fail on text once it has opened; should it fail to open, letter case
    // and the encoding of accented letters still count.
    const std::optional<QString> key = icuKey(name);
    return withoutSpacesAtEnds(key ? *key : nameKey(name));
}

QStringList userNames() {
    QStringList names;
    QSqlQuery q = Db::select(QStringLiteral("SELECT Uname FROM User ORDER BY rowid"));
    while (q.next()) names << q.value(0).toString();
    return names;
}

LoginResult login(const QString& t) {
    LoginResult r;
    const QString trimmed = withoutSpacesAtEnds(t);
    if (trimmed.isEmpty() || trimmed == QLatin1String("[SELECT]")) {
        r.message = QStringLiteral("Select the User Name");
        r.title = QStringLiteral("User Name");
        return r;
    }
    if (trimmed == kDefaultUser) {
        r.loggedIn = true;
        r.userName = r.candidateName = trimmed;
        return r;
    }
    // The name as it stands first, so a name stored by an earlier version with a space
    // at an end, picked from the list, logs in as itself; then without the spaces typed
    // around it. A name the database pairs with it logs in with the letter case typed:
    // the results list pairs names as the database does. One found only by the letter
    // case of another alphabet logs in under the stored name, so the results saved under
    // it are found again. A name that merely looks like a registered one is no login.
    for (const QString& typed : trimmed == t ? QStringList{t} : QStringList{t, trimmed}) {
        Search user = byIndex(typed);
        if (!user.ok) return r;
        if (user.found) {
            r.userName = typed;
        } else {
            user = byLetterCase(typed);
            if (!user.ok) return r;
            if (user.found) r.userName = user.found->name;
        }
        if (user.found) {
            r.loggedIn = true;
            r.candidateName = user.found->candidateName;
            return r;
        }
    }
    r.message = QStringLiteral("Invalid UserName, Please Sign up if you are a New User");
    r.title = QStringLiteral("User Name");
    r.putBackDefault = true;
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
    const Taken taken = lookalikeTaken(u);
    if (!taken.ok) return r;
    // The built-in name logs in without a row, so no user may take a name like it.
    if (taken.taken || lookalikeKey(u) == lookalikeKey(kDefaultUser))
        return {false, QStringLiteral("UserName alreay exists, Please Enter another UserName"),
                QStringLiteral("User Name"), Field::UserName, Field::UserName};
    if (!Db::exec(QStringLiteral("INSERT INTO User (Uname, Name, Email, Phone) VALUES (?, ?, 'NA', 'NA')"), {u, n}) ||
        !tx.commit())
        return r;  // reported; the user was not added
    return {true, QStringLiteral("UserName ") + u + QStringLiteral(" has been Added"), QStringLiteral("User Name Added"),
            Field::None, Field::None};
}

}  // namespace Users
