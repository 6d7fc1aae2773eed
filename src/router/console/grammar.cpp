/*
 * Reads a grammar text into per-mode command lists, then into one lookup tree per mode, and
 * answers the console's questions about typed lines from those trees. A grammar line is one of
 * "help", "define", "reserve", "mode", "when" or "handler = pattern ; mark"; each pattern's
 * brackets and alternatives are expanded into linear token forms whose shared beginnings share
 * tree nodes. Matching, help and completion all go through walk, which carries the set of nodes a
 * line's words reach, with keywords taken by unique prefix and values checked by accepts. A
 * command's "when" condition becomes a bit, so a device's capabilities can hide whole branches of
 * a tree.
 */
#include "grammar.h"

#include "router/network/addresses.h"
#include "router/network/interfacenames.h"
#include "router/network/vlanlists.h"
#include "router/network/ports.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QVarLengthArray>
#include <algorithm>

namespace SimConsole {

// Splits on spaces only, so runs of spaces give no empty words. Each word keeps the column where
// it starts, which matchWords uses to take the rest of a line as typed; "  ip  route" gives {"ip",
// 2} and {"route", 6}.
QVector<InputWord> splitWords(const QString& line) {
    QVector<InputWord> out;
    out.reserve(8);
    int i = 0;
    const int n = int(line.size());
    while (i < n) {
        while (i < n && line[i] == u' ') ++i;
        if (i >= n) break;
        const int start = i;
        while (i < n && line[i] != u' ') ++i;
        out.push_back({line.mid(start, i - start), start});
    }
    return out;
}

namespace {

// A pattern read into nested groups: a sequence of items, each a token or a group
// of alternative sequences (optional when it may be empty).
struct Seq;
// A token when isGroup is false; otherwise its alternatives, with optional set for a "[ ]" group
// and clear for "{ }".
struct Item {
    bool isGroup = false;
    Token token;
    QVector<Seq> alternatives;
    bool optional = false;
};
struct Seq {
    QVector<Item> items;
};

// Reads a pattern already split into words; pos is the cursor into parts. Only the first error is
// kept, and once it is set every loop stops.
struct PatternReader {
    QStringList parts;
    int pos = 0;
    QString error;

    bool atEnd() const { return pos >= parts.size(); }

    // A sequence up to "|", "]", "}" or the end.
    Seq sequence() {
        // Stops at a closer or "|" without consuming it, so the caller that opened the group can
        // check which closer it is.
        Seq s;
        while (!atEnd() && error.isEmpty()) {
            const QString p = parts[pos];
            if (p == u"|" || p == u"]" || p == u"}") break;
            ++pos;
            Item item;
            // A group reads alternatives separated by "|" until its own closer; "[" makes the
            // group optional and "{" makes it required.
            if (p == u"[" || p == u"{") {
                const QString close = p == u"[" ? QStringLiteral("]") : QStringLiteral("}");
                item.isGroup = true;
                item.optional = p == u"[";
                item.alternatives.push_back(sequence());
                while (!atEnd() && parts[pos] == u"|") {
                    ++pos;
                    item.alternatives.push_back(sequence());
                }
                // A group closed by the wrong bracket, as in "[ a }", or never closed, is refused;
                // the partial sequence returned is discarded because the error is set.
                if (atEnd() || parts[pos] != close) {
                    if (error.isEmpty()) error = QStringLiteral("'%1' is not closed").arg(p);
                    return s;
                }
                ++pos;
                // An empty alternative, as in "[ a | ]", is refused; a group may only become
                // optional by being written with "[ ]".
                for (const Seq& a : std::as_const(item.alternatives))
                    if (a.items.isEmpty() && error.isEmpty()) error = QStringLiteral("empty alternative in '%1'").arg(p);
            } else if (!token(p, &item.token)) {
                if (error.isEmpty()) error = QStringLiteral("unknown token '%1'").arg(p);
                return s;
            }
            s.items.push_back(item);
        }
        return s;
    }

    // Classifies one pattern word: the upper-case placeholders by name, "<lo-hi>" as a
    // whole-number range, "<a.bb-c.dd>" as a decimal kept in hundredths, and lower-case words as
    // keywords. It returns false for any other word, and for a range whose low end is above its
    // high end.
    static bool token(const QString& p, Token* t) {
        static const QRegularExpression keyword(QStringLiteral("^[a-z0-9][a-z0-9-]*$"));
        static const QRegularExpression range(QStringLiteral("^<([0-9]+)-([0-9]+)>$"));
        static const QRegularExpression decimal(QStringLiteral("^<([0-9]+)\\.([0-9]{2})-([0-9]+)\\.([0-9]{2})>$"));
        if (p == u"WORD") t->kind = Token::Word;
        else if (p == u"LINE") t->kind = Token::Line;
        else if (p == u"SECRET") t->kind = Token::Secret;
        else if (p == u"IFLIST") t->kind = Token::InterfaceList;
        else if (p == u"A.B.C.D") t->kind = Token::Address;
        else if (p == u"MASK") t->kind = Token::Mask;
        else if (p == u"A.B.C.D/M") t->kind = Token::Prefix;
        else if (p == u"IFNAME") t->kind = Token::Interface;
        else if (p == u"/M") t->kind = Token::Length;
        else if (p == u"PORT") t->kind = Token::Port;
        else if (p == u"X:X::X") t->kind = Token::Ipv6Address;
        else if (p == u"X:X::X/M") t->kind = Token::Ipv6Prefix;
        else if (p == u"VLANS") t->kind = Token::VlanList;
        else if (p == u"H.H.H") t->kind = Token::MacAddress;
        else if (const auto m = decimal.match(p); m.hasMatch()) {
            t->kind = Token::Decimal;
            // Both bounds are in hundredths, so "<1.50-2.00>" gives lo 150 and hi 200.
            t->lo = m.captured(1).toLongLong() * 100 + m.captured(2).toLongLong();
            t->hi = m.captured(3).toLongLong() * 100 + m.captured(4).toLongLong();
            return t->lo <= t->hi;
        } else if (const auto m = range.match(p); m.hasMatch()) {
            t->kind = Token::Range;
            t->lo = m.captured(1).toLongLong();
            t->hi = m.captured(2).toLongLong();
            return t->lo <= t->hi;
        } else if (keyword.match(p).hasMatch()) {
            t->kind = Token::Keyword;
            t->text = p;
        } else {
            return false;
        }
        return true;
    }
};

// Every linear form of a sequence.
QVector<QVector<Token>> expand(const Seq& s) {
    // Builds the cartesian product item by item, starting from one empty form. "a [ b | c ] d"
    // gives the tails {}, {b} and {c} for its group, and so the forms "a d", "a b d" and "a c d".
    // The count of forms multiplies with each group.
    QVector<QVector<Token>> forms{{}};
    for (const Item& item : s.items) {
        QVector<QVector<Token>> tails;
        if (!item.isGroup) {
            tails.push_back({item.token});
        } else {
            // The empty tail comes first, so the form without the option is listed first.
            // buildTrees numbers forms in this order, and matchWords prefers the lowest number.
            if (item.optional) tails.push_back({});
            for (const Seq& a : item.alternatives) tails += expand(a);
        }
        QVector<QVector<Token>> next;
        for (const auto& f : std::as_const(forms))
            for (const auto& t : std::as_const(tails)) next.push_back(f + t);
        forms = next;
    }
    return forms;
}

bool dottedQuad(const QString& w, quint32* out = nullptr) {
    quint32 v = 0;
    int parts = 0, digits = 0, n = 0;
    for (qsizetype i = 0; i <= w.size(); ++i) {
        if (i == w.size() || w[i] == u'.') {
            if (digits == 0 || n > 255 || ++parts > 4) return false;
            v = (v << 8) | quint32(n);
            digits = n = 0;
            continue;
        }
        // isDigit also accepts non-ASCII digits, so the code point is checked as well before the
        // digit is used as ASCII arithmetic.
        if (!w[i].isDigit() || w[i].unicode() > 127 || ++digits > 3) return false;
        n = n * 10 + (w[i].unicode() - u'0');
    }
    if (parts != 4) return false;
    if (out) *out = v;
    return true;
}

}  // namespace

bool isContiguousMask(quint32 v) {
    const quint32 inverted = ~v;
    return (inverted & (inverted + 1)) == 0;  // ones then zeros
}

// "/24" gives ~0u << 8, which is 0xFFFFFF00. Length 0 is handled apart because shifting a 32-bit
// value by 32 is undefined. The digit check on the second character refuses "/+8", which toInt
// would accept. A dotted form is returned as any dotted quad, contiguous or not.
std::optional<quint32> maskValue(const QString& word) {
    if (word.startsWith(u'/')) {
        bool ok = false;
        const int len = word.mid(1).toInt(&ok);
        if (!ok || len < 0 || len > 32 || word.size() < 2 || !word[1].isDigit()) return std::nullopt;
        return len == 0 ? 0u : ~0u << (32 - len);
    }
    quint32 v = 0;
    if (!dottedQuad(word, &v)) return std::nullopt;
    return v;
}

// State carried across lines: the current mode list and the current "when" condition, which every
// "mode" line resets to any. Any error goes through fail, which empties every table, so a failed
// load leaves no modes at all. Keyword help is checked only after every line is read, because help
// lines may come after the commands that use them.
bool Grammar::load(const QString& text, QString* error) {
    m_modes.clear();
    m_help.clear();
    m_reserved.clear();
    QStringList modes;
    struct Pending {
        int line;
        QString keyword;
    };
    QVector<Pending> keywordsUsed;
    // The "when" condition in force; it applies to every command line until the next "mode" line.
    quint32 needs = 0;
    // Named parts of patterns ("define SRC { any | host A.B.C.D }"), each written out
    // where a pattern names it.
    QHash<QString, QStringList> defined;
    // Replaces each defined name with its words. Definitions are stored already written out, so a
    // define may use earlier defines but not later ones. A name only counts as a whole
    // space-separated word.
    auto written = [&](const QString& pattern) {
        QStringList out;
        for (const QString& part : pattern.split(u' ', Qt::SkipEmptyParts)) {
            if (const auto it = defined.constFind(part); it != defined.constEnd()) out += *it;
            else out << part;
        }
        return out;
    };
    const QStringList lines = text.split(u'\n');
    auto fail = [&](int line, const QString& what) {
        if (error) *error = QStringLiteral("line %1: %2").arg(line).arg(what);
        m_modes.clear();
        m_help.clear();
        m_reserved.clear();
        m_trees.clear();
        m_needs.clear();
        return false;
    };
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        // The first word is the help key. It may be "before:keyword", which help() looks up for a
        // keyword met after an earlier one. A repeated key keeps the last text.
        if (line.startsWith(QLatin1String("help "))) {
            const QString rest = line.mid(5).trimmed();
            const qsizetype sp = rest.indexOf(u' ');
            if (sp < 0) return fail(lineNo, QStringLiteral("help needs a keyword and a text"));
            m_help.insert(rest.left(sp), rest.mid(sp + 1).trimmed());
            continue;
        }
        if (line.startsWith(QLatin1String("define "))) {
            static const QRegularExpression name(QStringLiteral("^[A-Z][A-Z0-9-]*$"));
            const QStringList parts = line.mid(7).split(u' ', Qt::SkipEmptyParts);
            Token builtin;
            // The name must also not be a built-in placeholder such as WORD or MASK, which token()
            // would otherwise read first.
            if (parts.size() < 2 || !name.match(parts[0]).hasMatch() || PatternReader::token(parts[0], &builtin))
                return fail(lineNo, QStringLiteral("define needs a new upper-case name and a pattern"));
            defined.insert(parts[0], written(parts.mid(1).join(u' ')));
            continue;
        }
        // These words are offered and matched only as a command's first word in that mode. Whether
        // the mode exists is checked after all lines are read.
        if (line.startsWith(QLatin1String("reserve "))) {
            static const QRegularExpression word(QStringLiteral("^[a-z0-9][a-z0-9-]*$"));
            const QStringList parts = line.mid(8).split(u' ', Qt::SkipEmptyParts);
            if (parts.size() < 2) return fail(lineNo, QStringLiteral("reserve needs a mode and words"));
            for (const QString& w : parts.mid(1))
                if (!word.match(w).hasMatch()) return fail(lineNo, QStringLiteral("bad reserved word '%1'").arg(w));
            m_reserved[parts[0]] += parts.mid(1);
            continue;
        }
        // One "mode" line may name several modes, and the commands after it go into each. Touching
        // m_modes[m] makes a mode with no commands still exist.
        if (line.startsWith(QLatin1String("mode "))) {
            modes = line.mid(5).split(u' ', Qt::SkipEmptyParts);
            for (const QString& m : std::as_const(modes)) m_modes[m];
            needs = 0;
            continue;
        }
        if (line.startsWith(QLatin1String("when "))) {
            static const QHash<QString, quint32> kinds = {{QStringLiteral("any"), 0},
                                                          {QStringLiteral("router"), Needs::Router},
                                                          {QStringLiteral("switch"), Needs::Switch},
                                                          {QStringLiteral("port"), Needs::Port},
                                                          {QStringLiteral("routed"), Needs::Routed}};
            const QString kind = line.mid(5).trimmed();
            if (!kinds.contains(kind)) return fail(lineNo, QStringLiteral("unknown condition '%1'").arg(kind));
            needs = kinds.value(kind);
            continue;
        }
        // eq <= 0 covers both a line with no "=" and one with nothing before it.
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0) return fail(lineNo, QStringLiteral("expected: handler = pattern"));
        if (modes.isEmpty()) return fail(lineNo, QStringLiteral("command before any 'mode' line"));
        Command c;
        c.handler = line.left(eq).trimmed();
        c.pattern = line.mid(eq + 1).trimmed();
        c.line = lineNo;
        c.needs = needs;
        static const QRegularExpression name(QStringLiteral("^[a-z][a-z0-9_]*$"));
        if (!name.match(c.handler).hasMatch()) return fail(lineNo, QStringLiteral("bad handler name '%1'").arg(c.handler));
        // What the command does: after ";", or by its first word.
        QString mark;
        if (const qsizetype semi = c.pattern.indexOf(u';'); semi >= 0) {
            mark = c.pattern.mid(semi + 1).simplified();
            c.pattern = c.pattern.left(semi).trimmed();
        }
        // The effect defaults from the pattern: Undo for a "no ..." pattern, otherwise Set. A mark
        // after ";" overrides it, and "undone by X" keeps Set while recording X.
        c.effect = c.pattern.startsWith(QLatin1String("no ")) ? Effect::Undo : Effect::Set;
        static const QHash<QString, Effect> effects = {{QStringLiteral("set"), Effect::Set},   {QStringLiteral("undo"), Effect::Undo},
                                                       {QStringLiteral("look"), Effect::Look}, {QStringLiteral("exec"), Effect::Exec},
                                                       {QStringLiteral("move"), Effect::Move}};
        if (mark.startsWith(QLatin1String("undone by "))) {
            c.effect = Effect::Set;
            c.undoneBy = mark.mid(10).trimmed();
        } else if (!mark.isEmpty()) {
            if (!effects.contains(mark)) return fail(lineNo, QStringLiteral("unknown mark '%1'").arg(mark));
            c.effect = effects.value(mark);
        }
        PatternReader r;
        r.parts = written(c.pattern);
        const Seq s = r.sequence();
        // Words left over mean a stray closer or "|" at top level, as in "a ]", where sequence()
        // stopped.
        if (r.error.isEmpty() && !r.atEnd()) r.error = QStringLiteral("unexpected '%1'").arg(r.parts[r.pos]);
        if (!r.error.isEmpty()) return fail(lineNo, r.error);
        if (s.items.isEmpty()) return fail(lineNo, QStringLiteral("empty pattern"));
        c.forms = expand(s);
        for (const auto& f : std::as_const(c.forms)) {
            // A pattern made only of optional parts, such as "[ a ]", has an empty form, which
            // would match no words, so it is refused.
            if (f.isEmpty()) return fail(lineNo, QStringLiteral("the pattern may be empty"));
            for (int k = 0; k < f.size(); ++k) {
                // A token that takes the rest of the line can only end a form, since nothing after
                // it could be reached.
                if (f[k].takesRest() && k != f.size() - 1) return fail(lineNo, QStringLiteral("LINE must come last"));
                if (f[k].kind == Token::Keyword) keywordsUsed.push_back({lineNo, f[k].text});
            }
        }
        // Each listed mode gets its own copy of the command.
        for (const QString& m : std::as_const(modes)) m_modes[m].push_back(c);
    }
    for (const Pending& p : std::as_const(keywordsUsed))
        if (!m_help.contains(p.keyword)) return fail(p.line, QStringLiteral("keyword '%1' has no help text").arg(p.keyword));
    if (m_modes.isEmpty()) return fail(int(lines.size()), QStringLiteral("no modes"));
    for (auto it = m_reserved.cbegin(); it != m_reserved.cend(); ++it)
        if (!m_modes.contains(it.key())) return fail(int(lines.size()), QStringLiteral("words reserved in unknown mode '%1'").arg(it.key()));
    buildTrees();
    return true;
}

// Loaded once, on first use, from the Qt resource. If the file does not open or does not parse, a
// warning is printed and the grammar stays empty, so no mode has a tree.
const Grammar& Grammar::builtin() {
    static const Grammar g = [] {
        Grammar out;
        QFile f(QStringLiteral(":/simconsole/grammar.txt"));
        QString error;
        if (!f.open(QIODevice::ReadOnly) || !out.load(QString::fromUtf8(f.readAll()), &error))
            qWarning("router console grammar: %s", qPrintable(error.isEmpty() ? f.errorString() : error));
        return out;
    }();
    return g;
}

// Each handler name once, sorted, across all modes.
QStringList Grammar::handlers() const {
    QSet<QString> names;
    for (const auto& cmds : m_modes)
        for (const Command& c : cmds) names.insert(c.handler);
    QStringList out(names.begin(), names.end());
    out.sort();
    return out;
}

// Whether one typed word can stand for a token, judged by syntax alone. A keyword takes any prefix
// of itself regardless of case, and an empty word is a prefix of every keyword. LINE, SECRET and
// IFLIST take any word, leaving the checks to the command.
bool Grammar::accepts(const Token& t, const QString& word) {
    switch (t.kind) {
    case Token::Keyword: return t.text.startsWith(word.toLower());
    case Token::Word: return !word.isEmpty();
    case Token::Line:
    case Token::Secret:
    case Token::InterfaceList: return true;
    case Token::Address: return dottedQuad(word);
    // Any dotted quad: a mask that is not ones then zeros is for the command to refuse
    // (the console puts the caret under it, "ip address" answers as a router does).
    case Token::Mask: return dottedQuad(word);
    case Token::Prefix: {
        const qsizetype slash = word.indexOf(u'/');
        if (slash < 0 || !dottedQuad(word.left(slash))) return false;
        bool ok = false;
        const int len = word.mid(slash + 1).toInt(&ok);
        return ok && len >= 0 && len <= 32;
    }
    case Token::Range: {
        bool ok = false;
        const qint64 v = word.toLongLong(&ok);
        // toLongLong accepts a leading "+", so "+5" is refused here.
        return ok && !word.startsWith(u'+') && v >= t.lo && v <= t.hi;
    }
    case Token::Interface: return !InterfaceNames::canonical(word).isEmpty();
    case Token::Length: return word.startsWith(u'/') && maskValue(word).has_value();
    case Token::Port: return portNumber(word) >= 0;
    case Token::Ipv6Address: return Ipv6::parse(word).has_value();
    case Token::Ipv6Prefix: return !ipv6PrefixText(word).isEmpty();
    case Token::VlanList: {
        // A number out of range is for the command to refuse, with the router's own message.
        const auto list = parseVlanList(word);
        return (list && !list->isEmpty()) || !vlanListRangeError(word).isEmpty();
    }
    // At most nine whole digits and one or two decimals, compared in hundredths. "1.5" is padded
    // to 150 and "1" becomes 100.
    case Token::Decimal: {
        static const QRegularExpression number(QStringLiteral("^([0-9]{1,9})(?:\\.([0-9]{1,2}))?$"));
        const QRegularExpressionMatch m = number.match(word);
        if (!m.hasMatch()) return false;
        const qint64 v = m.captured(1).toLongLong() * 100 + m.captured(2).leftJustified(2, u'0').toLongLong();
        return v >= t.lo && v <= t.hi;
    }
    case Token::MacAddress: {
        // Three dot-separated groups of one to four hex digits, as in "0001.abcd.12".
        static const QRegularExpression mac(QStringLiteral("^[0-9A-Fa-f]{1,4}\\.[0-9A-Fa-f]{1,4}\\.[0-9A-Fa-f]{1,4}$"));
        return mac.match(word).hasMatch();
    }
    }
    return false;
}

// The name help shows for a token. SECRET is shown as LINE and a mask as A.B.C.D, the same as an
// address. A decimal shows its bounds back in units, so lo 0 and hi 9999 read "<0.00 - 99.99>".
QString Grammar::tokenName(const Token& t) {
    switch (t.kind) {
    case Token::Keyword: return t.text;
    case Token::Word: return QStringLiteral("WORD");
    case Token::Line:
    case Token::Secret: return QStringLiteral("LINE");
    case Token::InterfaceList: return QStringLiteral("IFNAME - N");
    case Token::Address: return QStringLiteral("A.B.C.D");
    case Token::Mask: return QStringLiteral("A.B.C.D");
    case Token::Prefix: return QStringLiteral("A.B.C.D/nn");
    case Token::Range: return QStringLiteral("<%1-%2>").arg(t.lo).arg(t.hi);
    case Token::Interface: return QStringLiteral("IFNAME");
    case Token::Length: return QStringLiteral("/nn");
    case Token::Port: return QStringLiteral("<0-65535>");
    case Token::Ipv6Address: return QStringLiteral("X:X:X:X::X");
    case Token::Ipv6Prefix: return QStringLiteral("X:X:X:X::X/<0-128>");
    case Token::VlanList: return QStringLiteral("<1-4094>");
    case Token::Decimal:
        return QStringLiteral("<%1.%2 - %3.%4>")
            .arg(t.lo / 100)
            .arg(t.lo % 100, 2, 10, QLatin1Char('0'))
            .arg(t.hi / 100)
            .arg(t.hi % 100, 2, 10, QLatin1Char('0'));
    case Token::MacAddress: return QStringLiteral("H.H.H");
    }
    return {};
}

QString Grammar::tokenHelp(const Token& t) {
    switch (t.kind) {
    // Keyword help comes from the grammar's help lines, not from here.
    case Token::Keyword: return {};
    case Token::Word: return QStringLiteral("Name or text (one word)");
    case Token::Line: return QStringLiteral("Text up to the end of the line");
    case Token::Secret: return QStringLiteral("The text, kept as typed (letter case counts)");
    case Token::InterfaceList: return QStringLiteral("Interfaces, e.g. fa0/1 - 5, fa0/7 or g0/1-2");
    case Token::Address: return QStringLiteral("IP address");
    case Token::Mask: return QStringLiteral("IP subnet mask");
    case Token::Prefix: return QStringLiteral("IP prefix and its length");
    case Token::Range: return QStringLiteral("Number");
    case Token::Interface: return QStringLiteral("Interface name, e.g. GigabitEthernet0/0 or g0/0");
    case Token::Length: return QStringLiteral("Prefix length, e.g. /24");
    case Token::Port: return QStringLiteral("Port number, or a name: ftp, ssh, telnet, smtp, domain, www, pop3");
    case Token::Ipv6Address: return QStringLiteral("IPv6 address");
    case Token::Ipv6Prefix: return QStringLiteral("IPv6 prefix and its length");
    case Token::VlanList: return QStringLiteral("VLAN IDs: one, a list (30,40) or a range (30-32)");
    case Token::Decimal: return QStringLiteral("Number, to two decimals");
    case Token::MacAddress: return QStringLiteral("48 bit hardware address");
    }
    return {};
}

// Each distinct "when" condition gets a bit by the order it first appears. A node's needs are the
// OR of the bits of every form passing through it, so walk can skip a branch no usable command
// reaches. Forms with equal leading tokens share nodes. order counts the forms of a mode in the
// order they are listed.
void Grammar::buildTrees() {
    m_trees.clear();
    m_needs.clear();
    for (auto it = m_modes.cbegin(); it != m_modes.cend(); ++it)
        for (const Command& c : it.value())
            if (!m_needs.contains(c.needs)) m_needs << c.needs;
    for (auto it = m_modes.cbegin(); it != m_modes.cend(); ++it) {
        // Built with a list of children per node, then laid out in one array.
        QVector<Node> nodes(1);
        QVector<QVector<int>> children(1);
        QVector<QVector<End>> ends(1);
        int order = 0;
        for (const Command& c : it.value()) {
            const quint32 bit = 1u << m_needs.indexOf(c.needs);
            for (int f = 0; f < c.forms.size(); ++f, ++order) {
                int at = 0;
                nodes[0].needs |= bit;
                for (const Token& t : c.forms[f]) {
                    int next = -1;
                    // An existing child with an equal token is reused, so "show ip" and "show ip
                    // route" share their first two nodes.
                    for (int child : std::as_const(children[at]))
                        if (nodes[child].token == t) {
                            next = child;
                            break;
                        }
                    if (next < 0) {
                        next = int(nodes.size());
                        Node n;
                        n.token = t;
                        n.parent = at;
                        nodes.push_back(n);
                        children.push_back({});
                        ends.push_back({});
                        children[at].push_back(next);
                    }
                    at = next;
                    nodes[at].needs |= bit;
                }
                // The end of a form records its command, the form's index, its listing order and
                // its condition bit. The command pointer refers to the Command held in m_modes.
                ends[at].push_back({&c, f, order, bit});
            }
        }
        Tree& tree = m_trees[it.key()];
        tree.reserved = m_reserved.value(it.key());
        // Lays the tree out flat: each node's children and ends become one contiguous run in
        // childIndex and endList, given by a first index and a count.
        for (int k = 0; k < nodes.size(); ++k) {
            nodes[k].firstChild = int(tree.childIndex.size());
            nodes[k].children = int(children[k].size());
            tree.childIndex += children[k];
            nodes[k].firstEnd = int(tree.endList.size());
            nodes[k].ends = int(ends[k].size());
            tree.endList += ends[k];
        }
        tree.nodes = std::move(nodes);
    }
}

// Turns a device's capabilities into the condition bits they satisfy. A condition is met when
// every bit it needs is in `have`, so the "any" condition (0) always is. With conditions {any,
// Router} and a switch, only bit 0 is set.
quint32 Grammar::usable(quint32 have) const {
    quint32 out = 0;
    for (int k = 0; k < m_needs.size(); ++k)
        if ((m_needs[k] & ~have) == 0) out |= 1u << k;
    return out;
}

// Keeps a set of reached nodes rather than one, because tokens of different kinds, such as an
// address and a mask, may take the same word. At each word, an exact keyword wins, then a keyword
// that is the only prefix match. With several prefix matches the line is Ambiguous unless some
// value token takes the word, in which case the value is taken. `failed` gets the index of the
// word that could not be placed.
Match::Status Grammar::walk(const Tree& tree, quint32 usable, const QVector<InputWord>& words, int count, int* failed,
                            QStringList* args, QVector<int>* reached) const {
    QVector<int>& at = *reached;
    at = {0};
    QVector<int> candidates;
    for (int i = 0; i < count; ++i) {
        const QString& word = words[i].text;
        const QString lower = word.toLower();
        // Whether a value token takes the word, asked once per kind of token.
        struct Taken {
            Token::Kind kind;
            qint64 lo, hi;
            bool ok;
        };
        QVarLengthArray<Taken, 8> taken;
        auto takes = [&](const Token& t) {
            for (const Taken& k : taken)
                if (k.kind == t.kind && k.lo == t.lo && k.hi == t.hi) return k.ok;
            const bool ok = accepts(t, word);
            taken.push_back({t.kind, t.lo, t.hi, ok});
            return ok;
        };
        // The tokens that may stand at this word: the children of the nodes reached, or
        // a token that takes the rest of the line, again.
        candidates.clear();
        for (int n : std::as_const(at)) {
            const Node& node = tree.nodes[n];
            // A rest-of-line token stays a candidate for every later word, so it takes all
            // remaining words. The root is excluded because its token is never a real one.
            if (n != 0 && node.token.takesRest()) {
                candidates << n;
                continue;
            }
            for (int k = node.firstChild; k < node.firstChild + node.children; ++k)
                if (tree.nodes[tree.childIndex[k]].needs & usable) candidates << tree.childIndex[k];
        }
        QVarLengthArray<QString, 8> keywords;
        bool exact = false;
        bool anyValue = false;
        for (int n : std::as_const(candidates)) {
            const Token& t = tree.nodes[n].token;
            if (t.kind == Token::Keyword) {
                if (t.text.startsWith(lower)) {
                    if (std::find(keywords.begin(), keywords.end(), t.text) == keywords.end()) keywords.push_back(t.text);
                    if (t.text == lower) exact = true;
                }
            } else if (takes(t)) {
                anyValue = true;
            }
        }
        // The router's other first words share their beginnings; one typed whole is
        // refused below, as none of the console's commands is it.
        if (i == 0)
            for (const QString& r : tree.reserved)
                if (r.startsWith(lower)) {
                    if (std::find(keywords.begin(), keywords.end(), r) == keywords.end()) keywords.push_back(r);
                    if (r == lower) exact = true;
                }
        QString chosen;
        if (exact) chosen = lower;
        else if (keywords.size() == 1) chosen = keywords.front();
        else if (keywords.size() > 1 && !anyValue) {
            *failed = i;
            return Match::Ambiguous;
        }
        at.clear();
        for (int n : std::as_const(candidates)) {
            const Token& t = tree.nodes[n].token;
            // With a keyword chosen, only that keyword's nodes go on; otherwise only the value
            // tokens that take the word do.
            const bool ok = !chosen.isEmpty() ? (t.kind == Token::Keyword && t.text == chosen) : (t.kind != Token::Keyword && takes(t));
            if (ok) at << n;
        }
        if (at.isEmpty()) {
            *failed = i;
            return Match::Invalid;
        }
        // An abbreviated keyword is recorded in full ("sh" as "show"); a value is recorded as
        // typed.
        if (args) *args << (chosen.isEmpty() ? word : chosen);
    }
    return Match::Ok;
}

// Retries only after a failure. Each adjacent pair of an all-letter word and a word starting with
// a digit that together make an interface name is joined, one pair at a time, left to right, and
// the first join that matches is used. "interface GigabitEthernet 0/1" matches as "interface
// GigabitEthernet0/1". If no join matches, the first failure is returned, so the caret stays under
// the words as typed.
Match Grammar::match(const QString& mode, const QVector<InputWord>& words, const QString& line, quint32 have) const {
    Match m = matchWords(mode, words, line, have);
    if (m.status == Match::Ok || m.status == Match::Empty) return m;
    // An interface typed as two words ("GigabitEthernet 0/1", "vlan 1"): the type and
    // its number read as one name where the line then matches.
    for (int i = 0; i + 1 < words.size(); ++i) {
        const QString& type = words[i].text;
        const QString& number = words[i + 1].text;
        if (type.isEmpty() || !type[0].isLetter() || number.isEmpty() || !number[0].isDigit()) continue;
        bool letters = true;
        for (QChar c : type) letters = letters && c.isLetter();
        if (!letters || InterfaceNames::canonical(type + number).isEmpty()) continue;
        QVector<InputWord> joined = words;
        joined[i].text = type + number;
        joined.remove(i + 1);
        const Match j = matchWords(mode, joined, line, have);
        if (j.status == Match::Ok) return j;
    }
    return m;
}

Match Grammar::matchWords(const QString& mode, const QVector<InputWord>& words, const QString& line, quint32 have) const {
    Match m;
    const auto tree = m_trees.constFind(mode);
    // No words or an unknown mode give the default Match.
    if (words.isEmpty() || tree == m_trees.constEnd()) return m;
    const quint32 can = usable(have);
    QVector<int> reached;
    m.status = walk(*tree, can, words, int(words.size()), &m.failedWord, &m.args, &reached);
    if (m.status != Match::Ok) return m;
    // Of the forms the words complete, the first the grammar lists.
    const End* best = nullptr;
    for (int n : std::as_const(reached)) {
        const Node& node = tree->nodes[n];
        for (int k = node.firstEnd; k < node.firstEnd + node.ends; ++k) {
            const End& e = tree->endList[k];
            if ((e.needs & can) && (!best || e.order < best->order)) best = &e;
        }
    }
    if (!best) {
        m.status = Match::Incomplete;
        return m;
    }
    m.command = best->command;
    const QVector<Token>& form = best->command->forms[best->form];
    m.tokens = form;
    // walk recorded one argument per word taken by the rest-of-line token. These are replaced by
    // the raw text from that word's column, so for "description  a  b" the last argument keeps its
    // inner spacing as "a  b".
    if (form.last().takesRest()) {
        // The rest of the line, as typed, from the first word the LINE took.
        const int k = int(form.size()) - 1;
        m.args = m.args.mid(0, k);
        m.args << line.mid(words[k].column).trimmed();
    }
    return m;
}

// Walks the complete words, treating the last one as partial when asked. It then lists the
// keywords that may follow, filtered by the partial word, and the value tokens and <cr> only when
// nothing is partial. Keywords come first and values next, each sorted by QMap, then <cr>. A walk
// that fails sets failedWord and gives an empty list; an unknown mode gives an empty list with
// failedWord -1.
QVector<HelpEntry> Grammar::help(const QString& mode, const QVector<InputWord>& words, bool partialLast, int* failedWord,
                                 quint32 have) const {
    // No words: nothing is partial.
    partialLast = partialLast && !words.isEmpty();
    *failedWord = -1;
    const auto tree = m_trees.constFind(mode);
    if (tree == m_trees.constEnd()) return {};
    const quint32 can = usable(have);
    const int fixed = int(words.size()) - (partialLast ? 1 : 0);
    QVector<int> reached;
    int failed = -1;
    if (walk(*tree, can, words, fixed, &failed, nullptr, &reached) != Match::Ok) {
        *failedWord = failed;
        return {};
    }
    QMap<QString, QString> keywords;
    QMap<QString, QString> values;
    bool cr = false;
    const QString partial = partialLast ? words.last().text.toLower() : QString();
    for (int n : std::as_const(reached)) {
        const Node& node = tree->nodes[n];
        for (int k = node.firstEnd; k < node.firstEnd + node.ends && !partialLast; ++k)
            if (tree->endList[k].needs & can) cr = true;
        // After a rest-of-line token nothing else is listed, so only <cr> can follow it.
        if (n != 0 && node.token.takesRest()) continue;
        for (int k = node.firstChild; k < node.firstChild + node.children; ++k) {
            const Node& next = tree->nodes[tree->childIndex[k]];
            if (!(next.needs & can)) continue;
            const Token& t = next.token;
            if (t.kind == Token::Keyword) {
                // A keyword may say something else after an earlier keyword of the command
                // ("show ip route", "ip route ... name"): the nearest one with a text of its own.
                QString text = m_help.value(t.text);
                // Starting at the node just before the keyword and moving up to the root, the
                // nearest earlier keyword with a "before:keyword" help text wins over the
                // keyword's own text.
                for (int up = n; up > 0; up = tree->nodes[up].parent) {
                    const Token& before = tree->nodes[up].token;
                    if (before.kind != Token::Keyword) continue;
                    if (const auto it = m_help.constFind(before.text + u':' + t.text); it != m_help.constEnd()) {
                        text = *it;
                        break;
                    }
                }
                // With nothing partial, the empty prefix lets every keyword through.
                if (t.text.startsWith(partial)) keywords.insert(t.text, text);
            } else if (!partialLast) {
                values.insert(tokenName(t), tokenHelp(t));
            }
        }
    }
    // Reserved words are offered only while the first word is still being typed, with their own
    // help text, which may be empty.
    if (fixed == 0 && partialLast)
        for (const QString& r : tree->reserved)
            if (r.startsWith(partial) && !keywords.contains(r)) keywords.insert(r, m_help.value(r));
    QVector<HelpEntry> out;
    for (auto it = keywords.cbegin(); it != keywords.cend(); ++it) out.push_back({it.key(), it.value()});
    for (auto it = values.cbegin(); it != values.cend(); ++it) out.push_back({it.key(), it.value()});
    if (cr) out.push_back({QStringLiteral("<cr>"), QString()});
    return out;
}

// Gives the full keyword only when exactly one entry fits the partial last word. A partial word
// rules out values and <cr>, so that entry is a keyword or a reserved word; in every other case
// the result is empty.
QString Grammar::complete(const QString& mode, const QVector<InputWord>& words, quint32 have) const {
    if (words.isEmpty()) return {};
    int failed = -1;
    const QVector<HelpEntry> entries = help(mode, words, true, &failed, have);
    if (failed >= 0 || entries.size() != 1) return {};
    return entries.first().name;
}

}  // namespace SimConsole
