// Settings a router takes that leave its routes alone: the login and exec banners,
// logging, the web server, what an interface answers in ICMP and ARP, the history a
// line keeps, OSPF's adjacency log, a list numbered afresh, and a switch's spanning-tree
// priorities, error recovery, static hardware addresses and storm control.

#include "commandhandlers.h"

#include "router/network/interfacenames.h"

#include <algorithm>

namespace SimConsole::Handlers {

namespace {

// A log level as the configuration names it: a number by its name.
QString levelName(const QString& typed) {
    bool number = false;
    const int n = typed.toInt(&number);
    return number ? kLogLevels.value(n) : typed;
}

// The causes "errdisable recovery cause all" stands for, in the order a switch shows them.
const QStringList& errdisableCauses() {
    static const QStringList causes{QStringLiteral("udld"),          QStringLiteral("bpduguard"),          QStringLiteral("security-violation"),
                                    QStringLiteral("channel-misconfig"), QStringLiteral("pagp-flap"),      QStringLiteral("dtp-flap"),
                                    QStringLiteral("link-flap"),     QStringLiteral("psecure-violation"),  QStringLiteral("dhcp-rate-limit"),
                                    QStringLiteral("storm-control"), QStringLiteral("arp-inspection"),     QStringLiteral("loopback")};
    return causes;
}

// A hardware address as a switch shows it: three groups of four hex digits.
QString macText(const QString& typed) {
    QStringList groups = typed.toLower().split(u'.');
    for (QString& g : groups) g = g.rightJustified(4, u'0');
    return groups.join(u'.');
}

// A storm level as shown: two decimals.
QString levelText(const QString& typed) { return QString::number(typed.toDouble(), 'f', 2); }

}  // namespace

void addOptions(Table& t) {
    using A = const QStringList&;
    auto add = [&](const char* name, Handler f) { t.insert(QString::fromLatin1(name), std::move(f)); };

    // ---- Global ----
    add("http_server", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) { d.httpServer = true; });
    add("no_http_server", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) { d.httpServer = false; });
    // As the message of the day: the first character delimits the text, which goes on
    // over the next lines until it comes again.
    add("banner_other", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int&) {
        const QString rest = a.last();
        const QChar delimiter = rest[0];
        const QString body = rest.mid(1);
        QString& banner = a[1] == QLatin1String("login") ? d.bannerLogin : d.bannerExec;
        if (const qsizetype end = body.indexOf(delimiter); end >= 0) {
            banner = body.left(end).trimmed();
            return;
        }
        out << QStringLiteral("Enter TEXT message.  End with the character '%1'.").arg(delimiter);
        ss.bannerKind = a[1];
        ss.bannerDelimiter = delimiter;
        ss.bannerLines = body.trimmed().isEmpty() ? QStringList{} : QStringList{body.trimmed()};
        ss.pending = Session::Pending::Banner;
    });
    add("no_banner_other", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
        (a[2] == QLatin1String("login") ? d.bannerLogin : d.bannerExec).clear();
    });
    // The size and the level, each as given; alone, as the router starts.
    add("logging_buffered", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
        d.loggingBuffered = 4096;
        d.loggingBufferedLevel.clear();
        for (const QString& w : a.mid(2)) {
            bool number = false;
            const qint64 n = w.toLongLong(&number);
            if (number && n >= 4096) d.loggingBuffered = int(n);
            else d.loggingBufferedLevel = levelName(w) == QLatin1String("debugging") ? QString() : levelName(w);
        }
    });
    add("no_logging_buffered", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) {
        d.loggingBuffered = 0;
        d.loggingBufferedLevel.clear();
    });
    add("logging_console", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
        const QString level = a.size() > 2 ? levelName(a[2]) : QString();
        d.loggingConsole = level == QLatin1String("debugging") ? QString() : level;
    });
    add("no_logging_console", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) { d.loggingConsole = QStringLiteral("off"); });
    // The entries numbered from the first number on by the second, in their order; the
    // remarks stay after the entries they followed.
    add("acl_resequence", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
        Acl* acl = d.findAcl(aclName(a[3]));
        if (!acl) return;
        const qint64 first = a[4].toLongLong(), step = a[5].toLongLong();
        QHash<int, int> renumbered;
        std::stable_sort(acl->entries.begin(), acl->entries.end(), [](const AclEntry& x, const AclEntry& y) { return x.sequence < y.sequence; });
        for (qsizetype k = 0; k < acl->entries.size(); ++k) {
            const int next = int(std::min<qint64>(first + step * k, 2147483647));
            renumbered.insert(acl->entries[k].sequence, next);
            acl->entries[k].sequence = next;
        }
        for (AclRemark& r : acl->remarks) r.after = renumbered.value(r.after, r.after);
        acl->index = AclIndex();
    });

    // ---- A switch's ----
    // A bridge priority goes in steps of 4096, as the router says when it is not.
    add("stp_vlan_priority", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList& out, int& failed) {
        const auto vlans = parseVlanList(a[2]);
        if (!vlans) {
            failed = 2;
            return;
        }
        const int priority = a[4].toInt();
        if (priority % 4096 != 0) {
            out << kError << QStringLiteral("% Bridge Priority must be in increments of 4096.") << QStringLiteral("% Allowed values are:")
                << QStringLiteral("  0     4096  8192  12288 16384 20480 24576 28672")
                << QStringLiteral("  32768 36864 40960 45056 49152 53248 57344 61440");
            return;
        }
        for (int v : *vlans) {
            if (priority == 32768) d.stpPriority.remove(v);
            else d.stpPriority.insert(v, priority);
        }
    });
    add("no_stp_vlan_priority", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int& failed) {
        const auto vlans = parseVlanList(a[3]);
        if (!vlans) {
            failed = 3;
            return;
        }
        for (int v : *vlans) d.stpPriority.remove(v);
    });
    // "all" stands for every cause.
    add("errdisable_cause", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
        const QStringList causes = a[3] == QLatin1String("all") ? errdisableCauses() : QStringList{a[3]};
        for (const QString& c : causes)
            if (!d.errdisableCauses.contains(c)) d.errdisableCauses << c;
    });
    add("no_errdisable_cause", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
        if (a[4] == QLatin1String("all")) d.errdisableCauses.clear();
        else d.errdisableCauses.removeAll(a[4]);
    });
    add("errdisable_interval", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
        d.errdisableInterval = a[3].toInt() == 300 ? 0 : a[3].toInt();
    });
    add("no_errdisable_interval", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) { d.errdisableInterval = 0; });
    // The port must be the switch's own; given again for its address and VLAN, the entry
    // moves to the port now named.
    add("mac_static", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int& failed) {
        const QString port = InterfaceNames::canonical(a[7]);
        const Interface* i = d.findInterface(port);
        if (!i || !i->switchport) {
            failed = 7;
            return;
        }
        const StaticMac entry{macText(a[3]), a[5].toInt(), port};
        for (StaticMac& m : d.staticMacs)
            if (m.mac == entry.mac && m.vlan == entry.vlan) {
                m = entry;
                return;
            }
        d.staticMacs << entry;
    });
    add("no_mac_static", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
        const QString mac = macText(a[4]);
        const int vlan = a.size() > 6 ? a[6].toInt() : 0;
        d.staticMacs.removeIf([&](const StaticMac& m) { return m.mac == mac && (vlan == 0 || m.vlan == vlan); });
    });

    // ---- Interfaces ----
    auto flag = [](bool Interface::*setting, bool value) {
        return [setting, value](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
            if (Interface* i = currentInterface(ss, d)) i->*setting = value;
        };
    };
    add("ip_redirects", flag(&Interface::ipRedirects, true));
    add("no_ip_redirects", flag(&Interface::ipRedirects, false));
    add("ip_unreachables", flag(&Interface::ipUnreachables, true));
    add("no_ip_unreachables", flag(&Interface::ipUnreachables, false));
    add("ip_proxy_arp", flag(&Interface::proxyArp, true));
    add("no_ip_proxy_arp", flag(&Interface::proxyArp, false));
    add("ip_directed_broadcast", flag(&Interface::directedBroadcast, true));
    add("no_ip_directed_broadcast", flag(&Interface::directedBroadcast, false));
    // The level the port starts to drop broadcasts at, and the one it stops at.
    add("storm_broadcast", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        Interface* i = currentInterface(ss, d);
        if (!i) return;
        i->stormBroadcast = levelText(a[3]);
        if (a.size() > 4) i->stormBroadcast += u' ' + levelText(a[4]);
    });
    add("no_storm_broadcast", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        if (Interface* i = currentInterface(ss, d)) i->stormBroadcast.clear();
    });

    // ---- Lines ----
    add("history_size", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        for (LineConfig* l : d.linesOf(ss.lineKind, ss.lineFirst, ss.lineLast)) l->historySize = a[2].toInt();
    });
    add("no_history_size", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        for (LineConfig* l : d.linesOf(ss.lineKind, ss.lineFirst, ss.lineLast)) l->historySize = 10;
    });

    // ---- OSPF ----
    add("log_adjacency", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (OspfProcess* p = d.findOspf(ss.ospfId)) p->adjacencyLog = a.size() > 1 ? QStringLiteral("detail") : QString();
    });
    add("no_log_adjacency", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        if (OspfProcess* p = d.findOspf(ss.ospfId)) p->adjacencyLog = QStringLiteral("none");
    });
    // Only the steps: the changes are logged still.
    add("no_log_adjacency_detail", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        if (OspfProcess* p = d.findOspf(ss.ospfId); p && p->adjacencyLog == QLatin1String("detail")) p->adjacencyLog.clear();
    });
}

}  // namespace SimConsole::Handlers
