// Access lists (numbered and named), terminal lines, VLAN names and DHCP pools.

#include "commandhandlers.h"

namespace SimConsole::Handlers {

namespace {

// Joins the words from index `from` onward, separated by spaces.
QString joinFrom(const QStringList& args, int from) { return args.mid(from).join(u' '); }

// Standard access-list source, as the table and the configuration show it.
AclEntry standardEntry(const QStringList& a, int from) {
    AclEntry e;
    // The action is the word just before the source.
    e.action = a[from - 1];
    const bool log = a.last() == QLatin1String("log");
    if (log) {
        e = standardEntry(a.mid(0, a.size() - 1), from);
        e.text += QStringLiteral(" log");
        e.config += QStringLiteral(" log");
        return e;
    }
    // The table text and the configuration text differ. "any" is the same in both. "host X" shows
    // X in the table. An address with a wildcard shows "A, wildcard bits W" in the table and "A W"
    // in the configuration. A lone address is shown as a host.
    if (a[from] == QLatin1String("any")) e.text = e.config = QStringLiteral("any");
    else if (a[from] == QLatin1String("host")) {
        e.text = a[from + 1];
        e.config = QStringLiteral("host ") + a[from + 1];
    } else if (a.size() > from + 1) {
        e.text = a[from] + QStringLiteral(", wildcard bits ") + a[from + 1];
        e.config = a[from] + u' ' + a[from + 1];
    } else {
        e.text = a[from];
        e.config = QStringLiteral("host ") + a[from];
    }
    return e;
}

AclEntry extendedEntry(const QStringList& a, int from) {
    AclEntry e;
    e.action = a[from - 1];
    // Everything after the action is kept word for word, in both forms.
    e.text = e.config = joinFrom(a, from);
    return e;
}

}  // namespace

void addSubModes(Table& t) {
    using A = const QStringList&;
    auto add = [&](const char* name, Handler f) { t.insert(QString::fromLatin1(name), std::move(f)); };

    // Finds the list or appends a new one. The returned reference into d.acls is used at once,
    // before anything else is added to the list.
    auto numberedAcl = [](Device& d, const QString& name, bool extended) -> Acl& {
        if (Acl* a = d.findAcl(name)) return *a;
        d.acls.push_back({name, extended, false, {}});
        return d.acls.last();
    };
    add("acl_standard", [numberedAcl](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
        // Word 1 is the number, word 2 the action, and the source starts at word 3. The standard
        // or extended flag of an existing list is not checked, so the list keeps its own type.
        numberedAcl(d, a[1], false).entries.push_back(standardEntry(a, 3));
    });
    add("acl_extended", [numberedAcl](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
        numberedAcl(d, a[1], true).entries.push_back(extendedEntry(a, 3));
    });
    add("no_acl", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
        // Removes every list with that name.
        d.acls.removeIf([&](const Acl& x) { return x.name == a[2]; });
    });
    add("named_acl", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int&) {
        const bool extended = a[2] == QLatin1String("extended");
        // Reopening a name under the other type is refused. Under the same type the command just
        // re-enters the sub-mode.
        if (const Acl* x = d.findAcl(a[3]); x && x->extended != extended) {
            out << kError << QStringLiteral("%% A named %1 IP access list with this name already exists")
                                 .arg(x->extended ? QStringLiteral("extended") : QStringLiteral("standard"));
            return;
        }
        // New lists differ from numbered ones only in the third field, which is true here.
        if (!d.findAcl(a[3])) d.acls.push_back({a[3], extended, true, {}});
        // The session remembers the list name, and the nacl handlers use it to find the list to
        // add to.
        ss.acl = a[3];
        ss.mode = extended ? QStringLiteral("extacl") : QStringLiteral("stdacl");
    });
    add("no_named_acl", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
        d.acls.removeIf([&](const Acl& x) { return x.name == a[4]; });
    });
    add("nacl_standard", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        // In the sub-mode the action is word 0 and the source starts at word 1.
        if (Acl* x = d.findAcl(ss.acl)) x->entries.push_back(standardEntry(a, 1));
    });
    add("nacl_extended", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (Acl* x = d.findAcl(ss.acl)) x->entries.push_back(extendedEntry(a, 1));
    });
    // Lines.
    auto line = [](Session& ss, Device& d) -> LineConfig* {
        // An index outside d.lines gives null, and then every line handler does nothing.
        return ss.lineIndex >= 0 && ss.lineIndex < d.lines.size() ? &d.lines[ss.lineIndex] : nullptr;
    };
    add("line_password", [line](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (LineConfig* l = line(ss, d)) l->password = a.last();
    });
    add("login", [line](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int&) {
        LineConfig* l = line(ss, d);
        if (!l) return;
        // A bare "login" with no password set prints the warning but is still stored.
        if (a.size() == 1 && l->password.isEmpty())
            out << QStringLiteral("% Login disabled on line, until 'password' is set");
        // The whole command is stored, such as "login local".
        l->login = a.join(u' ');
    });
    add("no_login", [line](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        if (LineConfig* l = line(ss, d)) l->login.clear();
    });
    add("transport", [line](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (LineConfig* l = line(ss, d)) l->transport = a[2];
    });
    add("exec_timeout", [line](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        // All words after the first are kept, joined by spaces.
        if (LineConfig* l = line(ss, d)) l->execTimeout = a.mid(1).join(u' ');
    });
    add("logging_sync", [line](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        if (LineConfig* l = line(ss, d)) l->loggingSynchronous = true;
    });

    // VLANs and DHCP pools.
    add("vlan_name", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        // Only a VLAN that already exists is renamed.
        if (d.vlans.contains(ss.vlan)) d.vlans[ss.vlan] = a[1];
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
        // The list is replaced by a single entry rather than added to.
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
