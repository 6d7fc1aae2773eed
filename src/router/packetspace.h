#pragma once
// What a device does with packets, written so that two configurations that do the
// same give the same text: an access list as the decision it makes for every packet
// it can see (protocol, addresses under any wildcard, ports on either side, TCP
// connections open or not, ICMP types and codes), and a routing table as where it
// sends every destination address (the address space cut at every route's bounds,
// neighbouring pieces with the same outcome joined). The text depends only on the
// outcome, never on how the entries or routes were written.

#include "network.h"

#include <QHash>
#include <QString>

namespace SimConsole {

// Access-list decisions, remembered by the entries they were made from.
class DecisionCache {
public:
    // The decision of a list's entries (first match, then the implicit deny) over
    // protocol, source, destination, the ports of TCP and UDP, TCP's open
    // connections and ICMP's messages; a standard list looks at the source alone.
    const QString& decision(bool extended, const QVector<AclEntry>& entries);
    // The text of a list that lets every packet through.
    static const QString& permitsAll();

private:
    QHash<QString, QString> m_known;
};

// Where the routing table the console computes for a device sends every destination
// address: per range of addresses, the next device and the interface the packet
// leaves by ("R2@GigabitEthernet0/1"), several of them side by side when they tie,
// "direct@IF" for a connected network, "local" for the device's own addresses,
// nothing for addresses it drops.
QString forwarding(const Network& network, int device);

// The device beyond an interface that holds an address (its name), or empty.
QString holderOf(const Network& network, int device, const QString& interfaceName, Ipv4 address);

}  // namespace SimConsole
