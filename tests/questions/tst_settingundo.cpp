// Every setting command of the router console's grammar, in every mode that lists it,
// typed with sample arguments and then undone by its "no" form (or the command the
// grammar names as its undoing): the running configuration is as it was. The test
// walks the grammar itself, so a command added later is covered; what is not a
// setting (looks, exec commands, moves) the grammar marks.

#include "router/console/grammar.h"
#include "router/console/routerconsole.h"

#include <QtTest>

using namespace SimConsole;

namespace {

// The network the commands are typed on: each context below exists in it, the
// smallest first, so that a setting meets its default there.
const char* kBase = R"(
device R1 router
device R2 router
device S1 switch
link R1 g0/1 R2 g0/1
link R1 g0/0 S1 g0/1
config R1 configure terminal
config R1 interface g0/1
config R1 ip address 10.0.12.1 255.255.255.252
config R1 no shutdown
config R1 interface g0/0
config R1 no shutdown
config R1 interface g0/0.20
config R1 interface g0/0.30
config R1 encapsulation dot1q 30
config R1 interface g0/0.40
config R1 shutdown
config R1 interface g0/0.50
config R1 encapsulation dot1q 50
config R1 ip address 10.0.50.1 255.255.255.0
config R1 router ospf 30
config R1 router ospf 8
config R1 passive-interface default
config R1 ip dhcp pool LABPOOL
config R1 ip access-list standard LABSTD
config R1 ip access-list extended LABEXT
config R2 configure terminal
config R2 ip domain-name lab.test
config R2 interface g0/1
config R2 ip address 10.0.12.2 255.255.255.252
config R2 no shutdown
config S1 configure terminal
config S1 vlan 30
config S1 interface fa0/3
config S1 switchport mode access
config S1 interface range fa0/7 - 8
config S1 switchport mode access
config S1 interface fa0/9
config S1 switchport mode trunk
config S1 switchport nonegotiate
)";

// Where a mode's commands are typed: the device and the lines, from privileged mode,
// that reach the mode there. A mode may have several; a command goes to the first
// where it changes something.
struct Context {
    QString mode;
    int device;
    QStringList enter;
};

const QVector<Context>& contexts() {
    static const QVector<Context> all = [] {
        const QString conf = QStringLiteral("configure terminal");
        auto in = [&](const QString& mode, int device, const QString& line) {
            return Context{mode, device, line.isEmpty() ? QStringList{conf} : QStringList{conf, line}};
        };
        return QVector<Context>{
            in(QStringLiteral("config"), 0, {}),
            in(QStringLiteral("config"), 1, {}),  // with a domain name, for the key
            in(QStringLiteral("config"), 2, {}),
            in(QStringLiteral("if"), 0, QStringLiteral("interface g0/2")),   // shut, no address
            in(QStringLiteral("if"), 0, QStringLiteral("interface g0/0")),   // up, no address
            in(QStringLiteral("if"), 2, QStringLiteral("interface fa0/2")),  // a port as it comes
            in(QStringLiteral("if"), 2, QStringLiteral("interface fa0/3")),  // an access port
            in(QStringLiteral("if"), 2, QStringLiteral("interface fa0/9")),  // a trunk that does not negotiate
            in(QStringLiteral("if"), 0, QStringLiteral("interface g0/1")),   // up, with an address
            in(QStringLiteral("ifrange"), 0, QStringLiteral("interface range g0/2")),
            in(QStringLiteral("ifrange"), 2, QStringLiteral("interface range fa0/5 - 6")),
            in(QStringLiteral("ifrange"), 2, QStringLiteral("interface range fa0/7 - 8")),  // access ports
            in(QStringLiteral("subif"), 0, QStringLiteral("interface g0/0.20")),  // no tag
            in(QStringLiteral("subif"), 0, QStringLiteral("interface g0/0.30")),  // a tag, no address
            in(QStringLiteral("subif"), 0, QStringLiteral("interface g0/0.40")),  // shut
            in(QStringLiteral("subif"), 0, QStringLiteral("interface g0/0.50")),  // a tag and an address
            in(QStringLiteral("router"), 0, QStringLiteral("router ospf 30")),
            in(QStringLiteral("router"), 0, QStringLiteral("router ospf 8")),  // every interface passive
            in(QStringLiteral("line"), 0, QStringLiteral("line vty 0 4")),
            in(QStringLiteral("line"), 0, QStringLiteral("line console 0")),
            in(QStringLiteral("vlan"), 2, QStringLiteral("vlan 30")),
            in(QStringLiteral("dhcp"), 0, QStringLiteral("ip dhcp pool LABPOOL")),
            in(QStringLiteral("stdacl"), 0, QStringLiteral("ip access-list standard LABSTD")),
            in(QStringLiteral("extacl"), 0, QStringLiteral("ip access-list extended LABEXT")),
        };
    }();
    return all;
}

// Sample words for a token, the likeliest first. VLAN 30 on S1 and OSPF process 30 on
// R1 exist, so that a port or an interface put into them makes nothing beside.
QStringList samples(const Token& t) {
    switch (t.kind) {
    case Token::Keyword: return {t.text};
    case Token::Word: return {QStringLiteral("Lab1"), QStringLiteral("LAB2")};
    case Token::Line: return {QStringLiteral("#Lab note#"), QStringLiteral("30"), QStringLiteral("10,20")};
    // A secret in clear, marked clear, by the digest the device shows, and a digest the
    // device could not have shown.
    case Token::Secret:
        return {QStringLiteral("Cl4ss9"), QStringLiteral("0 Pl41n8"), QStringLiteral("5 ") + secretDigest(QStringLiteral("Dg5t7")),
                QStringLiteral("5 $1$no$digest")};
    case Token::InterfaceList: return {QStringLiteral("g0/2"), QStringLiteral("fa0/5 - 6")};
    // The last one is R1's own: an overlap, a next hop that is the router itself.
    case Token::Address: return {QStringLiteral("10.9.9.1"), QStringLiteral("10.9.8.0"), QStringLiteral("192.0.2.0"), QStringLiteral("10.0.12.1")};
    case Token::Mask: return {QStringLiteral("255.255.255.0"), QStringLiteral("255.255.255.252"), QStringLiteral("255.255.0.0")};
    case Token::Prefix: return {QStringLiteral("10.9.9.0/24"), QStringLiteral("10.9.8.0/30")};
    case Token::Interface:
        return {QStringLiteral("GigabitEthernet0/2"), QStringLiteral("Loopback7"), QStringLiteral("FastEthernet0/4"),
                QStringLiteral("Loopback8")};
    case Token::Length: return {QStringLiteral("/24"), QStringLiteral("/30")};
    case Token::Port: return {QStringLiteral("80"), QStringLiteral("telnet")};
    case Token::Ipv6Address: return {QStringLiteral("2001:DB8:9::1"), QStringLiteral("2001:DB8:8::1")};
    case Token::Ipv6Prefix: return {QStringLiteral("2001:DB8:9::1/64"), QStringLiteral("2001:DB8:8::/64")};
    case Token::VlanList: return {QStringLiteral("70"), QStringLiteral("80,90")};
    case Token::Decimal: return {QStringLiteral("50"), QStringLiteral("20.5")};
    case Token::MacAddress: return {QStringLiteral("0001.0002.0003"), QStringLiteral("00aa.bb00.0001")};
    case Token::Range: {
        QStringList out;
        for (qint64 n : {30, 5, 110, 150, 200, 1024, 2048, 4096})
            if (n >= t.lo && n <= t.hi) out << QString::number(n);
        for (qint64 n : {t.lo, t.hi})
            if (out.size() < 2 && !out.contains(QString::number(n))) out << QString::number(n);
        return out;
    }
    }
    return {};
}

// The lines of a form with sample words, those with the fewest unlikely samples first.
QStringList sampleLines(const QVector<Token>& form, int limit) {
    QVector<QStringList> choices;
    for (const Token& t : form) choices << samples(t);
    QVector<QPair<int, QString>> lines;  // cost, line
    QVector<int> at(choices.size(), 0);
    for (;;) {
        QStringList words;
        int cost = 0;
        for (int k = 0; k < choices.size(); ++k) {
            words << choices[k][at[k]];
            cost += at[k];
        }
        lines.push_back({cost, words.join(u' ')});
        int k = int(choices.size()) - 1;
        while (k >= 0 && ++at[k] == choices[k].size()) at[k--] = 0;
        if (k < 0 || lines.size() >= 4096) break;
    }
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList out;
    for (const auto& l : std::as_const(lines).mid(0, limit)) out << l.second;
    return out;
}

// The configuration of every device, as each keeps it.
QVector<QStringList> configs(const RouterConsole& c) {
    QVector<QStringList> out;
    for (const Device& d : c.network().devices) out << c.network().runningConfig(d, true);
    return out;
}

QString diff(const QVector<QStringList>& want, const QVector<QStringList>& got) {
    for (int d = 0; d < want.size(); ++d) {
        if (want[d] == got[d]) continue;
        QStringList gone, added;
        for (const QString& l : want[d])
            if (!got[d].contains(l)) gone << l;
        for (const QString& l : got[d])
            if (!want[d].contains(l)) added << l;
        return QStringLiteral("device %1: lost [%2], gained [%3]").arg(d).arg(gone.join(QStringLiteral(" | ")), added.join(QStringLiteral(" | ")));
    }
    return {};
}

// Types a line; a question the device asks is answered as a user who goes on would
// (yes to a yes/no question, Enter to the others). False when refused or left unanswered.
bool type(RouterConsole& c, int s, const QString& line) {
    bool ok = c.run(s, line);
    for (int k = 0; k < 4 && c.session(s).pending != Session::Pending::None; ++k)
        ok = c.run(s, c.prompt(s).contains(QLatin1String("[yes/no]")) ? QStringLiteral("yes") : QString());
    if (c.session(s).pending != Session::Pending::None) {
        c.ctrlC(s);
        return false;
    }
    return ok;
}

// Back in a context after a command took the session elsewhere.
void reenter(RouterConsole& c, int s, const Context& x) {
    if (c.session(s).mode != QLatin1String("priv")) c.run(s, QStringLiteral("end"));
    for (const QString& line : x.enter) c.run(s, line);
}

// The forms of a command to type: every one when they are few, else a spread of them,
// and beside those, for each keyword the command has, a form that holds it (so that
// every keyword of a long pattern is typed: each ICMP message, each port operator).
QVector<qsizetype> formsToTry(const Command& command, int spread) {
    QVector<qsizetype> out;
    QSet<QString> typed;
    const qsizetype step = std::max<qsizetype>(1, command.forms.size() / spread);
    auto take = [&](qsizetype f) {
        out << f;
        for (const Token& t : command.forms[f])
            if (t.kind == Token::Keyword) typed.insert(t.text);
    };
    for (qsizetype f = 0; f < command.forms.size(); f += step) take(f);
    for (qsizetype f = 0; f < command.forms.size(); ++f)
        for (const Token& t : command.forms[f])
            if (t.kind == Token::Keyword && !typed.contains(t.text)) {
                take(f);
                break;
            }
    return out;
}

QString undoOf(const Command& command, const QString& line) {
    if (!command.undoneBy.isEmpty()) {
        const QStringList typed = line.split(u' ');
        QString undo = command.undoneBy;
        for (qsizetype n = typed.size(); n >= 1; --n) undo.replace(QStringLiteral("%%1").arg(n), typed[n - 1]);
        return undo;
    }
    if (line.startsWith(QLatin1String("no "))) return line.mid(3);
    return QStringLiteral("no ") + line;
}

int differingWords(const QString& a, const QString& b) {
    const QStringList wa = a.split(u' '), wb = b.split(u' ');
    int n = int(qAbs(wa.size() - wb.size()));
    for (qsizetype k = 0; k < qMin(wa.size(), wb.size()); ++k) n += wa[k] != wb[k];
    return n;
}

}  // namespace

class TestSettingUndo : public QObject {
    Q_OBJECT
private slots:
    void everySettingHasItsUndo() {
        RouterConsole base;
        QString error;
        QVERIFY2(base.start(QString::fromLatin1(kBase), &error), qPrintable(error));
        // Each context entered once; each trial types on a copy.
        std::vector<RouterConsole> entered;
        for (const Context& x : contexts()) {
            RouterConsole c(base);
            c.run(x.device, QStringLiteral("enable"));
            for (const QString& line : x.enter) QVERIFY2(c.run(x.device, line), qPrintable(line));
            QCOMPARE(c.session(x.device).mode, x.mode);
            entered.push_back(c);
        }
        // Typed in a context: the configurations after, or none when refused.
        auto typed = [&](int k, const QStringList& lines) -> std::optional<QVector<QStringList>> {
            RouterConsole c(entered[k]);
            for (int n = 0; n < lines.size(); ++n) {
                if (n > 0) reenter(c, contexts()[k].device, contexts()[k]);
                if (!type(c, contexts()[k].device, lines[n])) return std::nullopt;
            }
            return configs(c);
        };
        const Grammar& g = Grammar::builtin();
        QStringList failures;
        int settings = 0, formsTried = 0, undone = 0, besideOthers = 0, besideSettings = 0;
        // A setting as typed where it changed something: for the pairs below.
        struct Sample {
            const Command* command;
            int context;
            QString line;
        };
        QVector<Sample> typedSettings;
        QVector<QVector<Command>> commandsOf;  // kept alive for the pointers above
        for (const QString& mode : g.modes()) commandsOf << g.commands(mode);
        for (int m = 0; m < commandsOf.size(); ++m) {
            const QString mode = g.modes()[m];
            for (const Command& command : std::as_const(commandsOf[m])) {
                if (command.effect != Effect::Set) continue;
                ++settings;
                const QString what = QStringLiteral("%1 (%2, line %3)").arg(command.pattern, mode).arg(command.line);
                // Every form when they are few; a spread of them when a pattern has hundreds,
                // with every keyword of the pattern among them.
                int changing = 0;
                QSet<QString> keywordsUndone;
                for (const qsizetype f : formsToTry(command, 32)) {
                    ++formsTried;
                    for (int k = 0; k < contexts().size(); ++k) {
                        const Context& x = contexts()[k];
                        if (x.mode != mode) continue;
                        const int s = x.device;
                        if ((command.needs & ~entered[k].abilities(s, mode)) != 0) continue;
                        const QVector<QStringList> before = configs(entered[k]);
                        // The samples the device takes and that change its configuration, and one it
                        // takes that sets what is there already (a default the configuration does not
                        // show: "duplex auto").
                        QStringList taken;
                        QString unchanged;
                        for (const QString& line : sampleLines(command.forms[f], 48)) {
                            RouterConsole c(entered[k]);
                            const bool ok = type(c, s, line);
                            const QVector<QStringList> after = configs(c);
                            if (!ok && after != before) failures << QStringLiteral("%1: '%2' refused, yet changed %3").arg(what, line, diff(before, after));
                            if (ok && after != before) taken << line;
                            if (ok && after == before && unchanged.isEmpty()) unchanged = line;
                            if (taken.size() >= 6) break;
                        }
                        auto undoneKeywords = [&] {
                            for (const Token& t : command.forms[f])
                                if (t.kind == Token::Keyword) keywordsUndone.insert(t.text);
                        };
                        if (taken.isEmpty()) {
                            // Taken where it sets what is there: its words are typed too.
                            if (!unchanged.isEmpty()) undoneKeywords();
                            continue;
                        }
                        if (changing++ == 0) typedSettings.push_back({&command, k, taken.first()});
                        // Typed, then undone: as before.
                        const QString line = taken.first();
                        const QString undo = undoOf(command, line);
                        const auto back = typed(k, {line, undo});
                        if (!back) failures << QStringLiteral("%1: '%2' not undone, '%3' refused").arg(what, line, undo);
                        else if (*back != before) failures << QStringLiteral("%1: '%2' then '%3' leaves %4").arg(what, line, undo, diff(before, *back));
                        else {
                            ++undone;
                            undoneKeywords();
                        }
                        // Typed beside another of its kind that stays, then undone: the other stays
                        // too. (A command that replaces the value before it has no such other; nor has
                        // one undone by another command, which undoes the whole value.)
                        if (!command.undoneBy.isEmpty() || taken.size() < 2) break;
                        QString other = taken[1];
                        for (const QString& t : std::as_const(taken).mid(1))
                            if (differingWords(t, line) > differingWords(other, line)) other = t;
                        const auto first = typed(k, {line}), both = typed(k, {line, other}), alone = typed(k, {other});
                        if (!both || *both == *alone || *both == *first) break;
                        ++besideOthers;
                        const QString undoOther = undoOf(command, other);
                        const auto left = typed(k, {line, other, undoOther});
                        if (!left) failures << QStringLiteral("%1: after '%2', '%3' refused").arg(what, line, undoOther);
                        else if (*left != *first)
                            failures << QStringLiteral("%1: '%2', '%3', '%4' leaves %5").arg(what, line, other, undoOther, diff(*first, *left));
                        break;
                    }
                }
                if (changing == 0) failures << QStringLiteral("%1: no sample changes the configuration in any context").arg(what);
                for (const QVector<Token>& form : command.forms)
                    for (const Token& t : form)
                        if (t.kind == Token::Keyword && !keywordsUndone.contains(t.text)) {
                            failures << QStringLiteral("%1: no form with '%2' typed (and undone where it changes something)").arg(what, t.text);
                            keywordsUndone.insert(t.text);
                        }
            }
        }
        // Typed beside another setting of the same mode that stays, then undone: the
        // other setting stays too.
        for (const Sample& a : std::as_const(typedSettings)) {
            if (!a.command->undoneBy.isEmpty()) continue;
            const QString undo = undoOf(*a.command, a.line);
            for (const Sample& b : std::as_const(typedSettings)) {
                if (b.command == a.command || contexts()[b.context].mode != contexts()[a.context].mode) continue;
                const auto other = typed(a.context, {b.line}), both = typed(a.context, {b.line, a.line}), alone = typed(a.context, {a.line});
                if (!other || !both || *both == *alone || *both == *other) continue;
                ++besideSettings;
                const auto left = typed(a.context, {b.line, a.line, undo});
                if (!left) failures << QStringLiteral("after '%1', '%2' then '%3': refused").arg(b.line, a.line, undo);
                else if (*left != *other)
                    failures << QStringLiteral("after '%1', '%2' then '%3' leaves %4").arg(b.line, a.line, undo, diff(*other, *left));
            }
        }
        qInfo("%d setting commands, %d forms typed; undone alone %d times, beside another of their kind %d times, "
              "beside another setting %d times",
              settings, formsTried, undone, besideOthers, besideSettings);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    }

    // A command the device refuses changes nothing, whatever it is and wherever typed.
    void refusedChangesNothing() {
        RouterConsole base;
        QString error;
        QVERIFY2(base.start(QString::fromLatin1(kBase), &error), qPrintable(error));
        const Grammar& g = Grammar::builtin();
        QStringList failures;
        int refused = 0;
        for (const Context& x : contexts()) {
            RouterConsole entered(base);
            entered.run(x.device, QStringLiteral("enable"));
            for (const QString& line : x.enter) entered.run(x.device, line);
            const QVector<QStringList> before = configs(entered);
            for (const Command& command : g.commands(x.mode)) {
                if (command.effect == Effect::Look) continue;
                for (const qsizetype f : formsToTry(command, 8))
                    for (const QString& line : sampleLines(command.forms[f], 12)) {
                        RouterConsole c(entered);
                        if (type(c, x.device, line)) continue;
                        ++refused;
                        if (configs(c) != before)
                            failures << QStringLiteral("%1 at %2: refused, yet changed %3").arg(line, x.enter.join(QStringLiteral(", ")), diff(before, configs(c)));
                    }
            }
        }
        qInfo("%d refused lines typed", refused);
        QVERIFY(refused > 0);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    }

    // Every mode with a setting has a context here, so no mode's commands go untyped.
    void everyModeHasAContext() {
        const Grammar& g = Grammar::builtin();
        for (const QString& mode : g.modes()) {
            const QVector<Command> commands = g.commands(mode);
            const bool sets = std::any_of(commands.begin(), commands.end(), [](const Command& c) { return c.effect == Effect::Set; });
            const bool reached = std::any_of(contexts().begin(), contexts().end(), [&](const Context& x) { return x.mode == mode; });
            QVERIFY2(!sets || reached, qPrintable(mode));
        }
    }
};

QTEST_GUILESS_MAIN(TestSettingUndo)
#include "tst_settingundo.moc"
