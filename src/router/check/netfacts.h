#pragma once
// A device described by facts: "OBJECT|ATTRIBUTE" -> value, each value written by its
// meaning, so that two ways of configuring the same thing give the same facts.
// Objects are an interface, a line, a user, a VLAN, an access list, a route, an OSPF
// process, a DHCP pool, a NAT entry, the device itself. An attribute absent from a
// reading has the value empty.
//
// Three readings:
// - configured: what the rows of a task can set, one setting per fact, so that the facts
//   a row changes hold only what the row sets. A word a command may carry stands in a
//   fact of its own, present only when given (a subinterface's native VLAN, a route's
//   distance and permanence, an originated default's "always", metric and metric
//   type, "overload", "subnets"); left out, it compares as its default. Letter
//   case counts for credentials only (passwords, secrets, keys, user names); every
//   other name and text (a list, pool or VLAN name, a description, a banner, a domain)
//   is written in lower case.
// - behaviour: who gets into a device and with what. Per line what the line lets in,
//   and per way in (the console, each remote protocol, privileged mode from each) what
//   opens it, as a set over the lines: which lines carry a way in does not matter; and
//   per secured access port of a switch, how many hosts it lets in.
// - hostsGiven: what DHCP gives the hosts of each LAN.

#include "packetspace.h"

#include <QHash>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>

namespace SimConsole {

using Facts = QMap<QString, QString>;
class FactWriter;

class FactReader {
public:
    // The configuration of a device, as the rows of a task set it. With `objects`,
    // the facts of those objects alone. Without `decideLists`, a list's entries stand
    // by their text, not by what they decide (enough to see that they changed).
    Facts configured(const Network& network, int device, const QSet<QString>* objects = nullptr, bool decideLists = true);
    // The same for many objects at once, lists by their text, kept apart per object: an
    // object's facts are those configured() gives for it alone. The device is read once.
    QHash<QString, Facts> configuredPerObject(const Network& network, int device, const QSet<QString>& objects);
    // The objects whose configured facts can differ between two states of one device,
    // before a command and after it: those whose parts the two no longer share.
    static QSet<QString> touched(const Device& before, const Device& after);
    // Whether the candidate's configuration holds a fact of the examiner's, by its
    // effective value (a route by where it leads, however its way is written).
    static bool holds(const Facts& examiner, const Facts& candidate, const QString& key);
    // Whether a fact's value is a set whose members stand each for themselves: the
    // addresses DHCP excludes, a trunk's VLANs, an interface's relays, secondary and IPv6
    // addresses, an IPv6 prefix's next hops.
    static bool isSet(const QString& key);
    // Whether the candidate's value of a set holds the members a row added to it (those
    // `after` holds and `before` does not) and none of those it took out, as far as the
    // examiner's network keeps them in the end (`final`); whatever else the set holds.
    static bool holdsMembers(const QString& key, const QString& before, const QString& after, const QString& final, const QString& candidate);

    // Who gets in: "line KIND N|access" per line; and what the check compares:
    // "access|by WAY" and "access|privileged from WAY" per way in (console, telnet,
    // ssh), "access|hosts at PORT" per secured access port.
    Facts behaviour(const Network& network, int device);
    // What hosts are given, per LAN ("lan DEVICE INTERFACE|given": a host on a port of
    // `hostPorts`, "DEVICE INTERFACE", the ports where hosts are as the examiner's network
    // has them; a free switch port carries no one) and per network of
    // `served` ("dhcp network PREFIX|given": a host beside a server with a pool for it):
    // the addresses leased, the default routers and the DNS servers of every offer
    // that reaches them (a request reaches a server, or a relay, when the port it comes
    // in on takes it in past its inbound list). With `objects`, per key the (device,
    // object) pairs that make it.
    Facts hostsGiven(const Network& network, const QSet<QString>& served, const QSet<QString>& hostPorts,
                     QHash<QString, QSet<QPair<int, QString>>>* objects = nullptr);
    // The networks a network's pools are for where no host of its LANs (at `hostPorts`)
    // sits ("192.168.20.0/24"): a task may ask a pool for a LAN no starting file draws.
    static QSet<QString> poolNetworks(const Network& network, const QSet<QString>& hostPorts);

    // The object of a key ("interface GigabitEthernet0/1" of "interface GigabitEthernet0/1|shutdown").
    static QString objectOf(const QString& key) { return key.left(key.indexOf(u'|')); }
    // The name of an object named by the user (a list, a pool), as the facts write it.
    static QString nameKey(const QString& name) { return name.toLower(); }
    // An object as the facts write it, however its name was typed ("access-list OFFICE"
    // is "access-list office").
    static QString normalObject(const QString& object);

private:
    void write(FactWriter& w, const Network& network, int device, bool decideLists);

    DecisionCache m_decisions;
};

}  // namespace SimConsole
