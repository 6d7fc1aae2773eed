#pragma once
// The starting files of the sample router tasks, as test fixtures: two routers with a
// LAN each; three routers in a line to a provider, R1 with a LAN; two routers with a
// loopback each; an access switch to a distribution switch; a router on a stick with two
// host VLANs; the edge router with its LAN; a line of switches joined by trunks.

#include <QString>
#include <QStringList>

// An edge router: its LAN on g0/0, the provider on g0/1.
inline QString edgeNetwork() {
    return QStringLiteral(
        "device R1 router\ndevice ISP router\nlink R1 g0/1 ISP g0/1\n"
        "config R1 configure terminal\nconfig R1 interface g0/0\nconfig R1 ip address 192.168.10.1 255.255.255.0\nconfig R1 no shutdown\n"
        "config R1 interface g0/1\nconfig R1 ip address 203.0.113.2 255.255.255.252\nconfig R1 no shutdown\n"
        "config ISP configure terminal\nconfig ISP interface g0/1\nconfig ISP ip address 203.0.113.1 255.255.255.252\nconfig ISP no shutdown\n");
}

inline QString staticStart() {
    return QStringLiteral(
        "device R1 router\ndevice R2 router\nlink R1 g0/1 R2 g0/1\nlan R1 g0/0\nlan R2 g0/0\n"
        "config R1 configure terminal\nconfig R1 interface g0/1\nconfig R1 ip address 10.0.12.1 255.255.255.252\nconfig R1 no shutdown\n"
        "config R1 interface g0/0\nconfig R1 ip address 192.168.1.1 255.255.255.0\nconfig R1 no shutdown\n"
        "config R2 configure terminal\nconfig R2 interface g0/1\nconfig R2 ip address 10.0.12.2 255.255.255.252\nconfig R2 no shutdown\n"
        "config R2 interface g0/0\nconfig R2 ip address 192.168.2.1 255.255.255.0\nconfig R2 no shutdown\n");
}
inline QString threeStart() {
    return QStringLiteral(
        "device R1 router\ndevice R2 router\ndevice R3 router\ndevice ISP router\n"
        "link R1 g0/1 R2 g0/1\nlink R2 g0/2 R3 g0/2\nlink R3 g0/0 ISP g0/0\nlan R1 g0/0\n"
        "config R1 configure terminal\nconfig R1 interface g0/1\nconfig R1 ip address 10.1.12.1 255.255.255.252\nconfig R1 no shutdown\n"
        "config R1 interface g0/0\nconfig R1 ip address 192.168.100.1 255.255.255.0\nconfig R1 no shutdown\n"
        "config R1 router ospf 1\nconfig R1 network 10.1.12.0 0.0.0.3 area 0\n"
        "config R2 configure terminal\nconfig R2 interface g0/1\nconfig R2 ip address 10.1.12.2 255.255.255.252\nconfig R2 no shutdown\n"
        "config R2 interface g0/2\nconfig R2 ip address 10.1.23.1 255.255.255.252\nconfig R2 no shutdown\n"
        "config R2 router ospf 1\nconfig R2 network 10.1.12.0 0.0.0.3 area 0\nconfig R2 network 10.1.23.0 0.0.0.3 area 0\n"
        "config R3 configure terminal\nconfig R3 interface g0/2\nconfig R3 ip address 10.1.23.2 255.255.255.252\nconfig R3 no shutdown\n"
        "config R3 interface g0/0\nconfig R3 ip address 198.51.100.2 255.255.255.252\nconfig R3 no shutdown\n"
        "config ISP configure terminal\nconfig ISP interface g0/0\nconfig ISP ip address 198.51.100.1 255.255.255.252\nconfig ISP no shutdown\n");
}
// Two routers over R1 g0/1 - R2 g0/1 (10.0.12.0/30) in area 0, each with a loopback
// (172.16.1.1 and 172.16.2.1, their router ids), with extra lines per router at the end of
// the starting file ("DEVICE:line").
inline QString ospfPairStart(const QStringList& extra = {}) {
    QString start = QStringLiteral("device R1 router\ndevice R2 router\nlink R1 g0/1 R2 g0/1\n");
    for (int n = 1; n <= 2; ++n)
        for (const QString& line : QStringList{"configure terminal", "interface g0/1", QStringLiteral("ip address 10.0.12.%1 255.255.255.252").arg(n),
                                               "no shutdown", "interface loopback0", QStringLiteral("ip address 172.16.%1.1 255.255.255.0").arg(n),
                                               "router ospf 1", "network 10.0.12.0 0.0.0.3 area 0", "network 172.16.0.0 0.0.255.255 area 0"})
            start += QStringLiteral("config R%1 %2\n").arg(n).arg(line);
    for (const QString& e : extra) start += QStringLiteral("config %1 %2\n").arg(e.section(u':', 0, 0), e.section(u':', 1));
    return start;
}
inline QString loopbacksStart() {
    return QStringLiteral(
        "device R1 router\ndevice R2 router\nlink R1 g0/1 R2 g0/1\n"
        "config R1 configure terminal\nconfig R1 interface g0/1\nconfig R1 ip address 10.0.12.1 255.255.255.252\nconfig R1 no shutdown\n"
        "config R1 interface loopback1\nconfig R1 ip address 172.16.1.1 255.255.255.0\n"
        "config R2 configure terminal\nconfig R2 interface g0/1\nconfig R2 ip address 10.0.12.2 255.255.255.252\nconfig R2 no shutdown\n"
        "config R2 interface loopback2\nconfig R2 ip address 172.16.2.1 255.255.255.0\n");
}
inline QString switchStart() {
    return QStringLiteral("device S1 switch\ndevice S2 switch\nlink S1 g0/1 S2 g0/1\n"
                          "config S2 configure terminal\nconfig S2 interface g0/1\nconfig S2 switchport mode trunk\n");
}
inline QString stickStart() {
    return QStringLiteral(
        "device R1 router\ndevice S1 switch\nlink R1 g0/0 S1 g0/1\nlan S1 fa0/2\nlan S1 fa0/3\n"
        "config S1 configure terminal\nconfig S1 vlan 10\nconfig S1 name STAFF\nconfig S1 vlan 20\nconfig S1 name GUEST\n"
        "config S1 interface fa0/2\nconfig S1 switchport mode access\nconfig S1 switchport access vlan 10\n"
        "config S1 interface fa0/3\nconfig S1 switchport mode access\nconfig S1 switchport access vlan 20\n");
}
inline QString edgeStart() { return edgeNetwork() + QStringLiteral("lan R1 g0/0\n"); }

// n switches in a line of trunks (Sk g0/2 to Sk+1 g0/1), each with VLANs 10 and 20, an
// access port in each (fa0/1, fa0/2) and its other ports free in VLAN 1.
inline QString trunkChain(int n) {
    QString s;
    for (int k = 1; k <= n; ++k) s += QStringLiteral("device S%1 switch\n").arg(k);
    for (int k = 1; k < n; ++k) s += QStringLiteral("link S%1 g0/2 S%2 g0/1\n").arg(k).arg(k + 1);
    for (int k = 1; k <= n; ++k) {
        const QString c = QStringLiteral("config S%1 ").arg(k);
        for (const char* line : {"configure terminal", "vlan 10", "vlan 20", "interface range g0/1 - 2", "switchport mode trunk", "interface fa0/1",
                                 "switchport access vlan 10", "interface fa0/2", "switchport access vlan 20"})
            s += c + QLatin1String(line) + u'\n';
    }
    return s;
}

// n routers in a line (link k from Rk g0/1, 10.0.k.1/30, to Rk+1 g0/0, .2; k from 250 on
// in 10.1.x), R1's LAN on g0/2; each router's default route leads on down the line and
// a route back leads to R1's LAN.
inline QString routerChain(int n) {
    auto link = [](int k, int end) { return QStringLiteral("10.%1.%2.%3").arg(k / 250).arg(k % 250).arg(end); };
    QString s;
    for (int k = 1; k <= n; ++k) s += QStringLiteral("device R%1 router\n").arg(k);
    for (int k = 1; k < n; ++k) s += QStringLiteral("link R%1 g0/1 R%2 g0/0\n").arg(k).arg(k + 1);
    s += QStringLiteral("lan R1 g0/2\n");
    for (int k = 1; k <= n; ++k) {
        const QString r = QStringLiteral("config R%1 ").arg(k);
        s += r + QStringLiteral("configure terminal\n");
        if (k == 1) s += r + QStringLiteral("interface g0/2\n") + r + QStringLiteral("ip address 192.168.1.1 255.255.255.0\n") + r + QStringLiteral("no shutdown\n");
        if (k > 1)
            s += r + QStringLiteral("interface g0/0\n") + r + QStringLiteral("ip address %1 255.255.255.252\n").arg(link(k - 1, 2)) + r +
                 QStringLiteral("no shutdown\n") + r + QStringLiteral("ip route 192.168.1.0 255.255.255.0 %1\n").arg(link(k - 1, 1));
        if (k < n)
            s += r + QStringLiteral("interface g0/1\n") + r + QStringLiteral("ip address %1 255.255.255.252\n").arg(link(k, 1)) + r +
                 QStringLiteral("no shutdown\n") + r + QStringLiteral("ip route 0.0.0.0 0.0.0.0 %1\n").arg(link(k, 2));
    }
    return s;
}
