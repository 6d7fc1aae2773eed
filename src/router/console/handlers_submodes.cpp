// Access lists (numbered and named), terminal lines, VLAN names and DHCP pools.

#include "commandhandlers.h"

#include <algorithm>

namespace SimConsole::Handlers {

namespace {

// Adds an entry to a list, at its sequence number (0: after the last entry); one the
// list holds already is not added again, and a number taken by another entry is refused.
bool addEntry(Acl& acl, const QStringList& words, int& failed, int firstWord, QStringList& out, int sequence = 0) {
    // The words are read by the list's own kind, so a standard list parses them in the standard
    // form.
    std::optional<AclEntry> e = aclEntry(acl.extended, words);
    if (!e) {
        // The index of the entry's first word in the command, where runCommand puts the caret; for
        // a numbered list that is 2, after "access-list N".
        failed = firstWord;
        return false;
    }
    // Filled by addAclEntry only when it refuses the entry.
    QString refusal;
    if (addAclEntry(acl, *e, sequence, &refusal)) return true;
    // kError first makes runCommand strip it and mark the command failed, so it is not logged as
    // ran.
    out << kError << refusal;
    return false;
}

// A remark after the list's last entry so far.
void addRemark(Acl& acl, const QString& text) { addAclRemark(acl, {acl.entries.isEmpty() ? 0 : acl.entries.last().sequence, text}); }

// The remarks of that text (every remark when none is given).
void removeRemark(Acl& acl, const QString& text) {
    // An empty text matches every remark.
    acl.remarks.removeIf([&](const AclRemark& r) { return text.isEmpty() || r.text == text; });
}

// A named list's entry: its words, after the sequence number when one is given.
void addNamedEntry(Session& ss, Device& d, const QStringList& a, int& failed, QStringList& out) {
    // The session's current list, set by named_acl; with none found the command does nothing.
    Acl* x = d.findAcl(ss.acl);
    if (!x) return;
    QStringList words = a;
    // The sequence is taken off the copy, so words hold the entry alone.
    const int sequence = takeSequence(words);
    // With a sequence the entry starts at word 1, so a caret lands under the entry's first word
    // and not under the number.
    addEntry(*x, words, failed, sequence ? 1 : 0, out, sequence);
}

}  // namespace

// Each handler gets the console, session, device, network, the command's words, the output lines
// and the index of a refused word.
void addSubModes(Table& t) {
    using A = const QStringList&;
    auto add = [&](const char* name, Handler f) { t.insert(QString::fromLatin1(name), std::move(f)); };

    // Numbered lists are made on their first entry or remark; the third field is the one named_acl
    // sets to !numbered, so false puts this list with the numbered ones.
    auto numberedAcl = [](Device& d, const QString& name, bool extended) -> Acl& {
        if (Acl* a = d.findAcl(name)) return *a;
        d.acls.push_back({name, extended, false, {}, {}, {}});
        return d.acls.last();
    };
    add("acl_standard", [numberedAcl](RouterConsole&, Session&, Device& d, Network&, A a, QStringList& out, int& failed) {
        // a[1] is the list's number and the words from a[2] on are the entry.
        addEntry(numberedAcl(d, aclName(a[1]), false), a.mid(2), failed, 2, out);
    });
    add("acl_extended", [numberedAcl](RouterConsole&, Session&, Device& d, Network&, A a, QStringList& out, int& failed) {
        addEntry(numberedAcl(d, aclName(a[1]), true), a.mid(2), failed, 2, out);
    });
    // A remark stands after the last entry so far; the list is made when it is not there.
    add("acl_remark", [numberedAcl](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
        // A remark may make the list, so its kind comes from the number's range.
        addRemark(numberedAcl(d, aclName(a[1]), extendedListNumber(a[1])), a.last());
    });
    add("no_acl_remark", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
        // a[2], as "no" shifts the words by one.
        const QString name = aclName(a[2]);
        if (Acl* x = d.findAcl(name)) {
            // "no access-list N remark TEXT" has five words; with only four no text is given and
            // every remark goes.
            removeRemark(*x, a.size() > 4 ? a.last() : QString());
            // A list left with nothing in it is gone.
            if (x->entries.isEmpty() && x->remarks.isEmpty()) d.acls.removeIf([&](const Acl& y) { return y.name == name; });
        }
    });
    add("nacl_remark", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (Acl* x = d.findAcl(ss.acl)) addRemark(*x, a.last());
    });
    add("no_nacl_remark", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        // "no remark" alone has two words and takes every remark off.
        if (Acl* x = d.findAcl(ss.acl)) removeRemark(*x, a.size() > 2 ? a.last() : QString());
    });
    // Whatever words follow the number, the whole list goes.
    add("no_acl", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
        // a[2] is the number after "no access-list".
        d.acls.removeIf([&](const Acl& x) { return x.name == aclName(a[2]); });
    });
    add("named_acl", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int& failed) {
        // The words run "ip access-list KIND NAME", so a[2] is the kind and a[3] the name.
        const bool extended = a[2] == QLatin1String("extended");
        const QString name = aclName(a[3]);
        // A number of the other kind's ranges names no list of this kind.
        bool isNumber = false;
        const int typed = name.toInt(&isNumber);
        // Standard lists are numbered 1 to 99 and 1300 to 1999.
        const bool standardNumber = isNumber && ((typed >= 1 && typed <= 99) || (typed >= 1300 && typed <= 1999));
        // Example: "ip access-list extended 10" is refused with the caret under "10", a standard
        // number; a name that is not a number passes.
        if (isNumber && (extended ? standardNumber : extendedListNumber(name))) {
            failed = 3;
            return;
        }
        // A name taken by a list of the other kind is refused with the router's message.
        if (const Acl* x = d.findAcl(name); x && x->extended != extended) {
            out << kError << QStringLiteral("% A named %1 IP access list with this name already exists")
                                 .arg(x->extended ? QStringLiteral("extended") : QStringLiteral("standard"));
            return;
        }
        // A number of the list's own kind makes the numbered list of that number.
        bool number = false;
        const int n = name.toInt(&number);
        // A number that passed the check above but lies in neither kind's ranges is not numbered,
        // so it makes a named list.
        const bool numbered = number && (extended ? extendedListNumber(name) : (n >= 1 && n <= 99) || (n >= 1300 && n <= 1999));
        // An existing list of the same kind is entered as it is.
        if (!d.findAcl(name)) d.acls.push_back({name, extended, !numbered, {}, {}, {}});
        // The nacl_ handlers find the list through ss.acl.
        ss.acl = name;
        ss.mode = extended ? QStringLiteral("extacl") : QStringLiteral("stdacl");
    });
    add("no_named_acl", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
        // a[4], after "no ip access-list KIND".
        d.acls.removeIf([&](const Acl& x) { return x.name == aclName(a[4]); });
    });
    add("nacl_standard", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int& failed) {
        // The standard and extended forms share one helper, since addEntry reads the kind from the
        // list itself.
        addNamedEntry(ss, d, a, failed, out);
    });
    add("nacl_extended", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int& failed) {
        addNamedEntry(ss, d, a, failed, out);
    });
    // The entry of those words; with a sequence number, only when it is the entry there.
    add("nacl_no_entry", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        Acl* x = d.findAcl(ss.acl);
        // "no" is dropped, leaving the entry's words with any sequence before them.
        QStringList words = a.mid(1);
        const int sequence = takeSequence(words);
        // With no list, or words that do not parse, nothing is removed and nothing is reported.
        const std::optional<AclEntry> e = x ? aclEntry(x->extended, words) : std::nullopt;
        // Without a sequence every entry equal to the words goes; with one, only an equal entry at
        // that number.
        if (e) x->entries.removeIf([&](const AclEntry& y) { return y == *e && (sequence == 0 || y.sequence == sequence); });
    });
    add("nacl_no_sequence", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        // a[1] is the number after "no".
        if (Acl* x = d.findAcl(ss.acl)) x->entries.removeIf([&](const AclEntry& e) { return e.sequence == a[1].toInt(); });
    });
    // Lines: a setting goes to every line of the range entered.
    auto lines = [](Session& ss, Device& d) { return d.linesOf(ss.lineKind, ss.lineFirst, ss.lineLast); };
    add("line_password", [lines](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        for (LineConfig* l : lines(ss, d)) {
            // The password is kept as clearSecret reads the last word.
            l->password = clearSecret(a.last());
            // Marked encrypted when password encryption is on or the word was given in encrypted
            // form.
            l->passwordEncrypted = d.passwordEncryption || givenEncrypted(a.last());
        }
    });
    add("login", [lines](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int&) {
        // One warning for the whole range: "line vty 0 4" with no passwords warns for the first
        // line only, not five.
        bool warned = false;
        for (LineConfig* l : lines(ss, d)) {
            // Only bare "login" warns; "login local" does not need the line's password.
            if (a.size() == 1 && l->password.isEmpty() && !warned) {
                out << QStringLiteral("% Login disabled on line %1, until 'password' is set").arg(l->number);
                warned = true;
            }
            // The whole command is kept, for example "login local", and no_login_local compares
            // against that text.
            l->login = a.join(u' ');
        }
    });
    add("no_login", [lines](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        for (LineConfig* l : lines(ss, d)) l->login.clear();
    });
    // The local users no longer checked: the line checks as it does unset.
    add("no_login_local", [lines](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        for (LineConfig* l : lines(ss, d))
            if (l->login == QLatin1String("login local")) l->login = LineConfig::loginByDefault(l->kind);
    });
    add("no_line_password", [lines](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        for (LineConfig* l : lines(ss, d)) {
            l->password.clear();
            l->passwordEncrypted = false;
        }
    });
    // One or more protocols, kept as a set: "ssh telnet" is "telnet ssh".
    add("transport", [lines](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        // The words after "transport input": "transport input ssh telnet" gives {ssh, telnet}.
        const QStringList protocols = a.mid(2);
        for (LineConfig* l : lines(ss, d)) l->transport = QSet<QString>(protocols.begin(), protocols.end());
    });
    add("no_transport", [lines](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        for (LineConfig* l : lines(ss, d)) l->transport.clear();
    });
    add("exec_timeout", [lines](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        // Minutes and seconds, written both as a router writes them: "5" is "5 0", "0 0"
        // never times out; the default "10 0" is not written.
        const int minutes = a[1].toInt(), seconds = a.value(2).toInt();
        // Example: "exec-timeout 5" finds no second word, reads 0 and keeps "5 0"; "exec-timeout
        // 10 0" keeps nothing, as unset.
        const QString kept = minutes == 10 && seconds == 0 ? QString() : QStringLiteral("%1 %2").arg(minutes).arg(seconds);
        for (LineConfig* l : lines(ss, d)) l->execTimeout = kept;
    });
    add("no_exec_timeout", [lines](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        for (LineConfig* l : lines(ss, d)) l->execTimeout.clear();
    });
    // "from" skips a leading "no": the list is word from + 1 and the direction word from + 2.
    auto accessClass = [lines](Session& ss, Device& d, A a, int from, bool set) {
        for (LineConfig* l : lines(ss, d)) {
            // Example: "access-class 10 in" sets the inbound list to 10; any other direction word
            // sets the outbound one.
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
    add("transport_output", [lines](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        const QStringList protocols = a.mid(2);
        for (LineConfig* l : lines(ss, d)) l->transportOutput = QSet<QString>(protocols.begin(), protocols.end());
    });
    add("no_transport_output", [lines](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        for (LineConfig* l : lines(ss, d)) l->transportOutput.clear();
    });
    // Level 1 is where a session starts anyway.
    add("privilege_level", [lines](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        // Level 1 is stored as -1, the same as unset.
        for (LineConfig* l : lines(ss, d)) l->privilege = a[2].toInt() == 1 ? -1 : a[2].toInt();
    });
    add("no_privilege_level", [lines](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        for (LineConfig* l : lines(ss, d)) l->privilege = -1;
    });
    add("logging_sync", [lines](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        for (LineConfig* l : lines(ss, d)) l->loggingSynchronous = true;
    });
    add("no_logging_sync", [lines](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        for (LineConfig* l : lines(ss, d)) l->loggingSynchronous = false;
    });

    // VLANs and DHCP pools.
    add("vlan_name", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int&) {
        // Every VLAN is checked before any is changed, so one default VLAN in the range refuses
        // the whole command.
        for (int id : std::as_const(ss.vlans))
            if (isDefaultVlan(id)) {
                out << kError << QStringLiteral("%Default VLAN %1 may not have its name changed.").arg(id);
                return;
            }
        // VLANs of the range not on the device are skipped.
        for (int id : std::as_const(ss.vlans))
            if (d.vlans.contains(id)) d.vlans[id] = a[1];
    });
    // Back to the name a VLAN is made with.
    add("no_vlan_name", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        // Example: VLAN 20 becomes "VLAN0020", VLAN 1 "default".
        for (int id : std::as_const(ss.vlans))
            if (d.vlans.contains(id)) d.vlans[id] = id == 1 ? QStringLiteral("default") : QStringLiteral("VLAN%1").arg(id, 4, 10, QLatin1Char('0'));
    });
    // A VLAN shut or suspended carries nothing; the default VLANs are always active.
    auto vlanState = [](Session& ss, Device& d, QSet<int>& set, bool on, const QString& refusal, QStringList& out) {
        // Only turning a state on is refused for a default VLAN; turning it off is allowed, as
        // they never hold it.
        for (int id : std::as_const(ss.vlans))
            if (on && isDefaultVlan(id)) {
                out << kError << refusal.arg(id);
                return;
            }
        for (int id : std::as_const(ss.vlans)) {
            if (!d.vlans.contains(id)) continue;
            // "set" is the device's shut or suspended VLANs, as the caller passes.
            if (on) set.insert(id);
            else set.remove(id);
        }
    };
    // %1 is filled with the VLAN refused.
    const QString kNoShut = QStringLiteral("%Default VLAN %1 may not be shut down.");
    const QString kNoSuspend = QStringLiteral("%Default VLAN %1 may not be suspended.");
    add("vlan_shutdown", [vlanState, kNoShut](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList& out, int&) {
        vlanState(ss, d, d.vlanShutdown, true, kNoShut, out);
    });
    add("no_vlan_shutdown", [vlanState, kNoShut](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList& out, int&) {
        vlanState(ss, d, d.vlanShutdown, false, kNoShut, out);
    });
    add("vlan_state", [vlanState, kNoSuspend](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int&) {
        // "state suspend" turns it on; any other state word turns it off.
        vlanState(ss, d, d.vlanSuspended, a[1] == QLatin1String("suspend"), kNoSuspend, out);
    });
    add("no_vlan_state", [vlanState, kNoSuspend](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList& out, int&) {
        vlanState(ss, d, d.vlanSuspended, false, kNoSuspend, out);
    });
    // Without a mask, the network's class gives it.
    add("dhcp_network", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (DhcpPool* p = d.findPool(ss.pool)) {
            p->network = Ipv4::parse(a[1]);
            const quint32 first = p->network->value >> 24;
            const int classful = first < 128 ? 8 : first < 192 ? 16 : 24;
            // A third word is the mask given; without it the classful one.
            p->mask = Ipv4{a.size() > 2 ? *maskValue(a[2]) : maskOf(classful)};
        }
    });
    add("no_dhcp_network", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        if (DhcpPool* p = d.findPool(ss.pool)) {
            p->network.reset();
            p->mask.reset();
        }
    });
    add("dhcp_lease", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        // Days, hours and minutes by value: "07" is 7.
        QStringList words = a.mid(1);
        // Example: "lease 0 07" is kept as "0 7"; "infinite" stays a word.
        for (QString& w : words)
            if (w != QLatin1String("infinite")) w = QString::number(w.toInt());
        // The lease is kept as one line of words.
        if (DhcpPool* p = d.findPool(ss.pool)) p->lease = words.join(u' ');
    });
    add("no_dhcp_lease", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        if (DhcpPool* p = d.findPool(ss.pool)) p->lease.clear();
    });
    // Up to eight addresses, as the device shows them; given again, the list is replaced.
    auto addresses = [](A a, int from) {
        QStringList out;
        for (const QString& w : a.mid(from)) {
            // Each word is read as an address and kept in the text Ipv4 gives, so two spellings of
            // one address count once.
            const QString text = Ipv4::parse(w)->text();
            // A repeated address is kept once, at its first place.
            if (!out.contains(text)) out << text;
        }
        return out;
    };
    // "no" with addresses takes those off the list; without, the whole list goes.
    auto removeAddresses = [addresses](QStringList& list, A a) {
        // "no default-router" alone has two words and empties the list.
        if (a.size() <= 2) list.clear();
        else for (const QString& text : addresses(a, 2)) list.removeAll(text);
    };
    add("dhcp_router", [addresses](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        // Given again, the new addresses replace the list.
        if (DhcpPool* p = d.findPool(ss.pool)) p->defaultRouters = addresses(a, 1);
    });
    add("no_dhcp_router", [removeAddresses](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (DhcpPool* p = d.findPool(ss.pool)) removeAddresses(p->defaultRouters, a);
    });
    add("dhcp_dns", [addresses](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (DhcpPool* p = d.findPool(ss.pool)) p->dnsServers = addresses(a, 1);
    });
    add("no_dhcp_dns", [removeAddresses](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (DhcpPool* p = d.findPool(ss.pool)) removeAddresses(p->dnsServers, a);
    });
    add("dhcp_netbios", [addresses](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (DhcpPool* p = d.findPool(ss.pool)) p->netbiosServers = addresses(a, 1);
    });
    add("no_dhcp_netbios", [removeAddresses](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (DhcpPool* p = d.findPool(ss.pool)) removeAddresses(p->netbiosServers, a);
    });
    add("dhcp_domain", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        // The domain is kept as given.
        if (DhcpPool* p = d.findPool(ss.pool)) p->domain = a[1];
    });
    add("no_dhcp_domain", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        if (DhcpPool* p = d.findPool(ss.pool)) p->domain.clear();
    });
}

}  // namespace SimConsole::Handlers
