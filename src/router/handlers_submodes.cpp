// Access lists (numbered and named), terminal lines, VLAN names and DHCP pools.

#include "commandhandlers.h"

#include <algorithm>

namespace SimConsole::Handlers {

namespace {

// Adds an entry to a list, at its sequence number (0: after the last entry); one the
// list holds already is not added again, and a number taken by another entry is refused.
bool addEntry(Acl& acl, const QStringList& words, int& failed, int firstWord, QStringList& out, int sequence = 0) {
    std::optional<AclEntry> e = aclEntry(acl.extended, words);
    if (!e) {
        failed = firstWord;
        return false;
    }
    if (acl.entries.contains(*e)) return true;
    if (std::any_of(acl.entries.begin(), acl.entries.end(), [&](const AclEntry& x) { return x.sequence == sequence; })) {
        out << kError << QStringLiteral("% Duplicate sequence number %1").arg(sequence);
        return false;
    }
    e->sequence = sequence ? sequence : (acl.entries.isEmpty() ? 10 : acl.entries.last().sequence + 10);
    const auto at = std::find_if(acl.entries.begin(), acl.entries.end(), [&](const AclEntry& x) { return x.sequence > e->sequence; });
    acl.entries.insert(at, *e);
    return true;
}

// A named list's entry: its words, after the sequence number when one is given.
void addNamedEntry(Session& ss, Device& d, const QStringList& a, int& failed, QStringList& out) {
    Acl* x = d.findAcl(ss.acl);
    if (!x) return;
    QStringList words = a;
    const int sequence = takeSequence(words);
    addEntry(*x, words, failed, sequence ? 1 : 0, out, sequence);
}

}  // namespace

void addSubModes(Table& t) {
    using A = const QStringList&;
    auto add = [&](const char* name, Handler f) { t.insert(QString::fromLatin1(name), std::move(f)); };

    auto numberedAcl = [](Device& d, const QString& name, bool extended) -> Acl& {
        if (Acl* a = d.findAcl(name)) return *a;
        d.acls.push_back({name, extended, false, {}});
        return d.acls.last();
    };
    add("acl_standard", [numberedAcl](RouterConsole&, Session&, Device& d, Network&, A a, QStringList& out, int& failed) {
        addEntry(numberedAcl(d, aclName(a[1]), false), a.mid(2), failed, 2, out);
    });
    add("acl_extended", [numberedAcl](RouterConsole&, Session&, Device& d, Network&, A a, QStringList& out, int& failed) {
        addEntry(numberedAcl(d, aclName(a[1]), true), a.mid(2), failed, 2, out);
    });
    // Whatever words follow the number, the whole list goes.
    add("no_acl", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
        d.acls.removeIf([&](const Acl& x) { return x.name == aclName(a[2]); });
    });
    add("named_acl", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int&) {
        const bool extended = a[2] == QLatin1String("extended");
        const QString name = aclName(a[3]);
        if (const Acl* x = d.findAcl(name); x && x->extended != extended) {
            out << kError << QStringLiteral("% A named %1 IP access list with this name already exists")
                                 .arg(x->extended ? QStringLiteral("extended") : QStringLiteral("standard"));
            return;
        }
        if (!d.findAcl(name)) d.acls.push_back({name, extended, true, {}});
        ss.acl = name;
        ss.mode = extended ? QStringLiteral("extacl") : QStringLiteral("stdacl");
    });
    add("no_named_acl", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
        d.acls.removeIf([&](const Acl& x) { return x.name == aclName(a[4]); });
    });
    add("nacl_standard", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int& failed) {
        addNamedEntry(ss, d, a, failed, out);
    });
    add("nacl_extended", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int& failed) {
        addNamedEntry(ss, d, a, failed, out);
    });
    add("nacl_no_entry", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        Acl* x = d.findAcl(ss.acl);
        const std::optional<AclEntry> e = x ? aclEntry(x->extended, a.mid(1)) : std::nullopt;
        if (e) x->entries.removeAll(*e);
    });
    add("nacl_no_sequence", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (Acl* x = d.findAcl(ss.acl)) x->entries.removeIf([&](const AclEntry& e) { return e.sequence == a[1].toInt(); });
    });
    // Lines: a setting goes to every line of the range entered.
    auto lines = [](Session& ss, Device& d) { return d.linesOf(ss.lineKind, ss.lineFirst, ss.lineLast); };
    add("line_password", [lines](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        for (LineConfig* l : lines(ss, d)) {
            l->password = clearSecret(a.last());
            l->passwordEncrypted = d.passwordEncryption;
        }
    });
    add("login", [lines](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int&) {
        bool warned = false;
        for (LineConfig* l : lines(ss, d)) {
            if (a.size() == 1 && l->password.isEmpty() && !warned) {
                out << QStringLiteral("% Login disabled on line %1, until 'password' is set").arg(l->number);
                warned = true;
            }
            l->login = a.join(u' ');
        }
    });
    add("no_login", [lines](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        for (LineConfig* l : lines(ss, d)) l->login.clear();
    });
    // One or more protocols, kept as a set: "ssh telnet" is "telnet ssh".
    add("transport", [lines](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        const QStringList protocols = a.mid(2);
        for (LineConfig* l : lines(ss, d)) l->transport = QSet<QString>(protocols.begin(), protocols.end());
    });
    add("no_transport", [lines](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        for (LineConfig* l : lines(ss, d)) l->transport.clear();
    });
    add("exec_timeout", [lines](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        // Minutes and seconds: "5" is "5 0", and the default "10 0" is not written.
        const int minutes = a[1].toInt(), seconds = a.value(2).toInt();
        const QString kept = minutes == 10 && seconds == 0 ? QString()
                             : seconds == 0                ? QString::number(minutes)
                                                           : QStringLiteral("%1 %2").arg(minutes).arg(seconds);
        for (LineConfig* l : lines(ss, d)) l->execTimeout = kept;
    });
    auto accessClass = [lines](Session& ss, Device& d, A a, int from, bool set) {
        for (LineConfig* l : lines(ss, d)) {
            QString& list = a[from + 2] == QLatin1String("in") ? l->accessIn : l->accessOut;
            if (set) list = aclName(a[from + 1]);
            else if (list == aclName(a[from + 1])) list.clear();
        }
    };
    add("access_class", [accessClass](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        accessClass(ss, d, a, 0, true);
    });
    add("no_access_class", [accessClass](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        accessClass(ss, d, a, 1, false);
    });
    add("logging_sync", [lines](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        for (LineConfig* l : lines(ss, d)) l->loggingSynchronous = true;
    });

    // VLANs and DHCP pools.
    add("vlan_name", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        for (int id : std::as_const(ss.vlans))
            if (d.vlans.contains(id)) d.vlans[id] = a[1];
    });
    add("dhcp_network", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (DhcpPool* p = d.findPool(ss.pool)) {
            p->network = Ipv4::parse(a[1]);
            p->mask = Ipv4{*maskValue(a[2])};
        }
    });
    add("dhcp_lease", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (DhcpPool* p = d.findPool(ss.pool)) p->lease = a.mid(1).join(u' ');
    });
    add("dhcp_router", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (DhcpPool* p = d.findPool(ss.pool)) p->defaultRouters = QStringList{a[1]};
    });
    add("dhcp_dns", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (DhcpPool* p = d.findPool(ss.pool)) p->dnsServers = QStringList{a[1]};
    });
    add("dhcp_domain", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (DhcpPool* p = d.findPool(ss.pool)) p->domain = a[1];
    });
}

}  // namespace SimConsole::Handlers
