#pragma once
// A device described by facts: "OBJECT|ATTRIBUTE" -> value, each value written by its
// meaning, so that two ways of configuring the same thing give the same facts.
// Objects are an interface, a line, a user, a VLAN, an access list, a route, an OSPF
// process, a DHCP pool, a NAT entry, the device itself. A value a router keeps as
// typed (a name, a password, a secret) stays exactly as typed; a number is written
// by its value; an address under its mask; a set in one order.
//
// Two readings: what the rows of a task can set (the configuration, looks such as a
// description included), and what the device does (the configuration that changes
// traffic or access, and what follows from it: whether each link comes up, what
// each interface lets through, where each destination is sent, who can reach each
// line and privileged mode with what). An attribute absent from a reading has the
// value empty.

#include "packetspace.h"

#include <QMap>
#include <QString>

namespace SimConsole {

using Facts = QMap<QString, QString>;

class FactReader {
public:
    // The configuration of a device, as the rows of a task set it.
    Facts configured(const Network& network, int device);
    // What a device does, as two networks are compared.
    Facts behaviour(const Network& network, int device);

    // The object of a key ("interface GigabitEthernet0/1" of "interface GigabitEthernet0/1|shutdown").
    static QString objectOf(const QString& key) { return key.left(key.indexOf(u'|')); }

private:
    enum class Use { Rows, Whole };
    Facts read(const Network& network, int device, Use use);
    DecisionCache m_decisions;
};

}  // namespace SimConsole
