// User and privileged EXEC: modes, saving, and the looks (show).

#include "commandhandlers.h"

#include "router/network/interfacenames.h"

#include <QDateTime>
#include <QLocale>

namespace SimConsole::Handlers {

// Each handler gets the typed words in a (a[0] is the first word of the command) and appends any
// reply to out. It reports a word it cannot take by setting failed to that word's index, as the
// show handlers below do with 3 for an unknown interface name.
void addExec(Table& t) {
    using A = const QStringList&;
    auto add = [&](const char* name, Handler f) { t.insert(QString::fromLatin1(name), std::move(f)); };

    // Level 15 is privileged mode, level 1 user mode; the levels between have no
    // password the console can set. In privileged mode level 15 is where the session is,
    // and level 1 goes back to user mode.
    add("enable", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int&) {
        // With no level typed the level is 15. A word that is not a number gives toInt 0, so it
        // falls through to the "No password set" error like any level other than 1 and 15.
        const int level = a.size() > 1 ? a[1].toInt() : 15;
        const bool privileged = ss.mode == QLatin1String("priv");
        // Level 1 only demotes a privileged session. From user mode it changes nothing and prints
        // nothing.
        if (level == 1) {
            if (privileged) ss.mode = QStringLiteral("user");
            return;
        }
        // Levels 2 to 14 are always refused. Level 15 in privileged mode is a no-op, and with no
        // enable word set the session is promoted at once.
        if (level != 15) out << kError << QStringLiteral("% No password set");
        else if (privileged) return;
        else if (d.enableWord().isEmpty()) ss.mode = QStringLiteral("priv");
        else {
            // The next line typed is taken as the secret, and the try count starts from zero on
            // every "enable" so earlier failures do not carry over.
            ss.pending = Session::Pending::Secret;
            ss.secretTries = 0;
        }
    });
    // Sets user mode from whatever mode the session is in, with no check and no output.
    add("disable", [](RouterConsole&, Session& ss, Device&, Network&, A, QStringList&, int&) { ss.mode = QStringLiteral("user"); });
    add("exit", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList& out, int&) {
        // From either EXEC mode, exit ends the console session: the availability banner is shown
        // and the session waits for RETURN before anything else is read.
        if (ss.mode == QLatin1String("user") || ss.mode == QLatin1String("priv")) {
            out << QString() << QStringLiteral("%1 con0 is now available").arg(d.hostname) << QString()
                << QStringLiteral("Press RETURN to get started.");
            ss.awaitingReturn = true;
            // The next session starts in user EXEC even if this one was privileged.
            ss.mode = QStringLiteral("user");
            return;
        }
        // Only leaving global configuration prints the configured log and lands in privileged
        // EXEC. Every other mode steps up to global configuration without a log line.
        if (ss.mode == QLatin1String("config")) out << kConfiguredLog;
        RouterConsole::leaveTo(ss, ss.mode == QLatin1String("config") ? QStringLiteral("priv") : QStringLiteral("config"));
    });
    // As Ctrl+Z: back to privileged EXEC with no context left.
    add("end", [](RouterConsole&, Session& ss, Device&, Network&, A, QStringList& out, int&) {
        // Unlike exit, end jumps straight to privileged EXEC from any depth and always prints the
        // configured log.
        RouterConsole::leaveTo(ss, QStringLiteral("priv"));
        out << kConfiguredLog;
    });
    add("do", [](RouterConsole&, Session&, Device&, Network&, A, QStringList&, int&) {});
    add("configure", [](RouterConsole&, Session& ss, Device&, Network&, A a, QStringList& out, int&) {
        // The bare word ends the handler here, so only a typed source such as "configure terminal"
        // enters configuration at once.
        if (a.size() == 1) {  // asks where from; Enter takes the terminal
            ss.pending = Session::Pending::ConfigureFrom;
            return;
        }
        out << QStringLiteral("Enter configuration commands, one per line.  End with CNTL/Z.");
        ss.mode = QStringLiteral("config");
    });
    // The screen never stops for a page, so the length only needs to be taken.
    add("terminal_length", [](RouterConsole&, Session&, Device&, Network&, A, QStringList&, int&) {});
    // Nothing is copied here; the handler only sets the session to wait for the destination
    // answer.
    add("copy_run_start", [](RouterConsole&, Session& ss, Device&, Network&, A, QStringList&, int&) {
        ss.pending = Session::Pending::CopyDestination;
    });
    add("write", [](RouterConsole&, Session&, Device& d, Network& n, A, QStringList& out, int&) {
        // The first three lines of the running configuration are left out of what is saved. The
        // rest is stored as one newline-joined string, which show_start later splits back into
        // lines.
        d.startupConfig = n.runningConfig(d).mid(3).join(u'\n');
        out << QStringLiteral("Building configuration...") << QStringLiteral("[OK]");
    });
    add("show_run", [](RouterConsole&, Session&, Device& d, Network& n, A a, QStringList& out, int& failed) {
        // With only two words ("show running-config") the whole running configuration is listed. A
        // longer form names an interface in a[3].
        if (a.size() < 3) {
            out += n.runningConfig(d);
            return;
        }
        // The typed name is made canonical first, so a short form finds the same interface as the
        // full name.
        const Interface* i = d.findInterface(InterfaceNames::canonical(a[3]));
        if (!i) {
            failed = 3;
            return;
        }
        // The interface's block is framed by "!" and "end" before its size is counted.
        const QStringList block = QStringList{QStringLiteral("!")} + n.interfaceConfig(d, *i) + QStringList{QStringLiteral("end")};
        qsizetype bytes = 0;
        // Each line counts its length plus one for its newline. For the block "!", "interface
        // Loopback0", "end" that is 2 + 20 + 4 = 26 bytes.
        for (const QString& line : block) bytes += line.size() + 1;
        out << QStringLiteral("Building configuration...") << QString() << QStringLiteral("Current configuration : %1 bytes").arg(bytes)
            << block;
    });
    add("show_start", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList& out, int&) {
        // The size shown is the length of the stored text in characters, which does not include
        // the three lines left out by write.
        if (d.startupConfig.isEmpty()) out << QStringLiteral("startup-config is not present");
        else out << QStringLiteral("Using %1 bytes").arg(d.startupConfig.size()) << d.startupConfig.split(u'\n');
    });
    add("show_ip_int_brief", [](RouterConsole&, Session&, Device& d, Network& n, A, QStringList& out, int&) { out += n.ipInterfaceBrief(d); });
    add("show_ip_route", [](RouterConsole&, Session&, Device& d, Network& n, A a, QStringList& out, int&) {
        // The fourth word, when present, is either an address to look up or a route source to
        // filter by.
        const QString only = a.size() > 3 ? a[3] : QString();
        // An address as the fourth word asks for the route that address would take, not a filtered
        // table.
        if (const auto address = Ipv4::parse(only)) {
            out += n.ipRouteTo(d, *address);
            return;
        }
        // Each source keyword maps to its route code letter. Any other word, or none, passes 0 and
        // the whole table is listed.
        out += n.ipRoute(d, only == QLatin1String("static") ? 'S' : only == QLatin1String("connected") ? 'C' : only == QLatin1String("ospf") ? 'O' : 0);
    });
    add("show_ip_interface", [](RouterConsole&, Session&, Device& d, Network& n, A a, QStringList& out, int& failed) {
        // With no interface named, the empty name is passed on and the listing covers the device
        // as a whole.
        const QString name = a.size() > 3 ? InterfaceNames::canonical(a[3]) : QString();
        if (!name.isEmpty() && !d.findInterface(name)) failed = 3;
        else out += n.ipInterface(d, name);
    });
    add("show_ospf_neighbor", [](RouterConsole&, Session&, Device& d, Network& n, A, QStringList& out, int&) { out += n.ospfNeighbourTable(d); });
    add("show_cdp", [](RouterConsole&, Session&, Device& d, Network& n, A a, QStringList& out, int&) {
        // Any fourth word at all switches to the detailed listing; the word itself is not checked.
        out += a.size() > 3 ? n.cdpNeighboursDetail(d) : n.cdpNeighbours(d);
    });
    add("show_ip_arp", [](RouterConsole&, Session&, Device& d, Network& n, A, QStringList& out, int&) { out += n.ipArp(d); });
    add("show_ipv6_brief", [](RouterConsole&, Session&, Device& d, Network& n, A, QStringList& out, int&) { out += n.ipv6InterfaceBrief(d); });
    add("show_ipv6_route", [](RouterConsole&, Session&, Device& d, Network& n, A, QStringList& out, int&) { out += n.ipv6Route(d); });
    add("show_spanning_tree", [](RouterConsole&, Session&, Device& d, Network& n, A, QStringList& out, int&) { out += n.spanningTree(d); });
    add("show_interfaces_description", [](RouterConsole&, Session&, Device& d, Network& n, A, QStringList& out, int&) {
        out += n.interfacesDescription(d);
    });
    add("show_port_security", [](RouterConsole&, Session&, Device& d, Network& n, A a, QStringList& out, int& failed) {
        const QString name = a.size() > 3 ? InterfaceNames::canonical(a[3]) : QString();
        if (!name.isEmpty() && !d.findInterface(name)) failed = 3;
        else out += n.portSecurity(d, name);
    });
    add("show_mac", [](RouterConsole&, Session&, Device& d, Network& n, A, QStringList& out, int&) { out += n.macAddressTable(d); });
    add("show_status", [](RouterConsole&, Session&, Device& d, Network& n, A, QStringList& out, int&) { out += n.interfacesStatus(d); });
    // A clock never set is not to be trusted: the star says so.
    add("show_clock", [](RouterConsole& c, Session&, Device& d, Network&, A, QStringList& out, int&) {
        // A zero offset means the clock was never set, so the time gets the star. The C locale
        // keeps day and month names in English whatever the system locale is.
        const QString format = d.clockOffset ? QStringLiteral("HH:mm:ss.zzz 'UTC' ddd MMM d yyyy") : QStringLiteral("'*'HH:mm:ss.zzz 'UTC' ddd MMM d yyyy");
        out << QLocale::c().toString(c.deviceTime(d), format);
    });
    // "clock set 10:30:00 15 March 2024", the day and the month either way round; a month
    // by any beginning of its name.
    add("clock_set", [](RouterConsole& c, Session&, Device& d, Network&, A a, QStringList&, int& failed) {
        // The single-letter format also accepts unpadded fields, so "9:5:0" is taken as 09:05:00.
        const QTime time = QTime::fromString(a[2], QStringLiteral("H:m:s"));
        if (!time.isValid()) {
            failed = 2;
            return;
        }
        bool dayFirst = false;
        // If a[3] is a number the day comes first ("15 March 2024"); otherwise the month does
        // ("March 15 2024").
        a[3].toInt(&dayFirst);
        const QString monthWord = (dayFirst ? a[4] : a[3]).toLower();
        const int monthAt = dayFirst ? 4 : 3;
        int month = 0;
        // The first month whose name starts with the typed word wins. So "ma" gives March rather
        // than May, and "j" gives January.
        for (int m = 1; m <= 12 && !month; ++m)
            if (QLocale::c().monthName(m).toLower().startsWith(monthWord)) month = m;
        if (!month) {
            failed = monthAt;
            return;
        }
        // The year is always a[5]. A day the month does not have, such as 31 April, gives an
        // invalid date.
        const QDate date(a[5].toInt(), month, (dayFirst ? a[3] : a[4]).toInt());
        if (!date.isValid()) {
            // The bad day is reported at whichever position the day held.
            failed = dayFirst ? 3 : 4;
            return;
        }
        // The typed time is taken as UTC.
        c.setDeviceTime(d, QDateTime(date, time, Qt::UTC));
    });
    // Asks first; the answer resets the processes (see RouterConsole).
    add("clear_ospf", [](RouterConsole&, Session& ss, Device&, Network&, A a, QStringList&, int&) {
        // A process number is only read when more than four words are typed; otherwise 0 is kept.
        // The reset itself happens when the prompt is answered.
        ss.clearProcess = a.size() > 4 ? a[3].toInt() : 0;
        ss.pending = Session::Pending::ClearOspf;
    });
    add("show_history", [](RouterConsole&, Session& ss, Device&, Network&, A, QStringList& out, int&) {
        // The lines the history of the mode it is typed in holds (configuration keeps its
        // own, apart from EXEC), as many as the line's history size.
        const bool configuring = ss.mode == QLatin1String("config") || RouterConsole::isSubMode(ss.mode);
        // Each stored line is listed indented by two spaces.
        for (const QString& line : configuring ? ss.configHistory : ss.history) out << QStringLiteral("  ") + line;
    });
    add("show_vlan_brief", [](RouterConsole&, Session&, Device& d, Network& n, A a, QStringList& out, int& failed) {
        // On a device that is not a switch, word 1 ("vlan") is reported as not understood.
        if (!d.isSwitch) failed = 1;
        else out += a.size() > 2 ? n.vlanBrief(d) : n.vlanFull(d);
    });
    add("show_trunk", [](RouterConsole&, Session&, Device& d, Network& n, A, QStringList& out, int&) { out += n.interfacesTrunk(d); });
    add("show_switchport", [](RouterConsole&, Session&, Device& d, Network& n, A a, QStringList& out, int& failed) {
        // In "show interfaces NAME switchport" the name is a[2] and the line has four words. "show
        // interfaces switchport" has three, so every switchport is listed.
        const QString name = a.size() > 3 ? InterfaceNames::canonical(a[2]) : QString();
        const Interface* i = name.isEmpty() ? nullptr : d.findInterface(name);
        // A named interface that exists but is not a switchport is refused the same way as an
        // unknown name.
        if (!name.isEmpty() && (!i || !i->switchport)) failed = 2;
        else out += n.interfacesSwitchport(d, name);
    });
    add("show_access_lists", [](RouterConsole&, Session&, Device& d, Network& n, A a, QStringList& out, int&) {
        const qsizetype named = a[1] == QLatin1String("ip") ? 3 : 2;  // "show ip access-lists NAME" or "show access-lists NAME"
        // a.value gives an empty string when no name follows, instead of reading past the end.
        out += n.accessLists(d, a.value(named));
    });
    add("show_nat", [](RouterConsole&, Session&, Device& d, Network& n, A, QStringList& out, int&) { out += n.natTranslations(d); });
    add("show_nat_statistics", [](RouterConsole&, Session&, Device& d, Network& n, A, QStringList& out, int&) { out += n.natStatistics(d); });
    add("show_dhcp_pool", [](RouterConsole&, Session&, Device& d, Network& n, A a, QStringList& out, int&) {
        // The pool name is the fifth word, or empty when none is typed.
        out += n.dhcpPools(d, a.value(4));
    });
    add("show_ssh", [](RouterConsole&, Session&, Device& d, Network& n, A, QStringList& out, int&) { out += n.ipSsh(d); });
    add("show_interfaces", [](RouterConsole&, Session&, Device& d, Network& n, A a, QStringList& out, int& failed) {
        // Here the name follows "interfaces" directly, so it is a[2] and failed points there.
        const QString name = a.size() > 2 ? InterfaceNames::canonical(a[2]) : QString();
        if (!name.isEmpty() && !d.findInterface(name)) failed = 2;
        else out += n.interfacesDetail(d, name);
    });
    add("show_version", [](RouterConsole&, Session&, Device& d, Network& n, A, QStringList& out, int&) { out += n.version(d); });
    add("show_ip_protocols", [](RouterConsole&, Session&, Device& d, Network& n, A, QStringList& out, int&) { out += n.ipProtocols(d); });
    add("show_ip_ospf", [](RouterConsole&, Session&, Device& d, Network& n, A, QStringList& out, int&) { out += n.ipOspf(d); });
    add("show_ip_ospf_interface", [](RouterConsole&, Session&, Device& d, Network& n, A a, QStringList& out, int& failed) {
        // "brief" sits where an interface name would, so it is checked before the word is taken as
        // a name.
        if (a.value(4) == QLatin1String("brief")) {
            out += n.ipOspfInterfaceBrief(d);
            return;
        }
        const QString name = a.size() > 4 ? InterfaceNames::canonical(a[4]) : QString();
        if (!name.isEmpty() && !d.findInterface(name)) failed = 4;
        else out += n.ipOspfInterface(d, name);
    });
    add("show_dhcp_binding", [](RouterConsole&, Session&, Device& d, Network& n, A, QStringList& out, int&) { out += n.dhcpBindings(d); });
    add("ping", [](RouterConsole&, Session&, Device& d, Network& n, A a, QStringList& out, int& failed) {
        std::optional<Ipv4> source;
        // A fourth word names the source: an address as typed, or an interface name made
        // canonical.
        if (a.size() > 3) {
            const QString given = Ipv4::parse(a[3]) ? a[3] : InterfaceNames::canonical(a[3]);
            // A source that is neither an address nor a known interface marks word 3.
            if (!Ipv4::parse(given) && !d.findInterface(given)) {
                failed = 3;
                return;
            }
            QString refusal;
            // pingSource can refuse a source that exists, for example one it cannot send from, and
            // then its reason is printed instead of pinging.
            source = n.pingSource(d, given, &refusal);
            if (!source) {
                out << kError << refusal;
                return;
            }
        }
        // The target in a[1] is dereferenced unchecked, so it must already be a valid address when
        // this handler runs.
        out += n.ping(d, *Ipv4::parse(a[1]), source);
    });
    add("traceroute", [](RouterConsole&, Session&, Device& d, Network& n, A a, QStringList& out, int&) {
        // As with ping, a[1] must already parse as an address.
        out += n.traceroute(d, *Ipv4::parse(a[1]));
    });
}

}  // namespace SimConsole::Handlers
