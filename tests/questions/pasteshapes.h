#pragma once
// Long sessions a candidate can paste into a router task's console, by shape: each a
// sample task (its starting file and rows) and the task done as asked with a paste of
// `n` commands beside it. The cost suite and the benchmarks type them and judge them.

#include "../bank/simscript.h"
#include "consolescript.h"
#include "samplestarts.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace PasteShapes {

struct Task {
    QString start;  // the starting file; empty: one bare router R1
    QVector<SimConsole::ExpectedRow> rows;
};

// Rows as "DEVICE|PROMPT|COMMAND".
inline QVector<SimConsole::ExpectedRow> rows(const QStringList& text) {
    QVector<SimConsole::ExpectedRow> out;
    for (const QString& r : text) {
        const QStringList p = r.split(u'|');
        out.push_back({p[0], p[1], p[2]});
    }
    return out;
}

inline QString dotted(quint32 v) {
    return QStringLiteral("%1.%2.%3.%4").arg(v >> 24).arg((v >> 16) & 255).arg((v >> 8) & 255).arg(v & 255);
}

// The sample tasks the shapes are pasted into, and each done as asked.
inline Task sshTask() {
    return {QString(), rows({"R1|>|enable", "R1|#|configure terminal", "R1|(config)#|ip domain-name lab.example",
                             "R1|(config)#|crypto key generate rsa modulus 1024", "R1|(config)#|username admin secret Tr41ner",
                             "R1|(config)#|ip ssh version 2", "R1|(config)#|line vty 0 4", "R1|(config-line)#|login local",
                             "R1|(config-line)#|transport input ssh"})};
}
inline QStringList sshDone() {
    return ConsoleScript::on("R1", {"enable", "configure terminal", "ip domain-name lab.example", "crypto key generate rsa modulus 1024",
                                "username admin secret Tr41ner", "ip ssh version 2", "line vty 0 4", "login local", "transport input ssh", "exit"});
}
inline Task natTask() {
    return {edgeStart(), rows({"R1|>|enable", "R1|#|configure terminal", "R1|(config)#|ip nat inside source static 192.168.10.20 203.0.113.5",
                               "R1|(config)#|interface GigabitEthernet0/0", "R1|(config-if)#|ip nat inside",
                               "R1|(config-if)#|interface GigabitEthernet0/1", "R1|(config-if)#|ip nat outside"})};
}
inline QStringList natDone() {
    return ConsoleScript::on("R1", {"enable", "configure terminal", "ip nat inside source static 192.168.10.20 203.0.113.5", "interface g0/0",
                                "ip nat inside", "interface g0/1", "ip nat outside", "exit"});
}
inline Task staticTask() {
    return {staticStart(), rows({"R1|>|enable", "R1|#|configure terminal", "R1|(config)#|ip route 192.168.2.0 255.255.255.0 10.0.12.2",
                                 "R2|>|enable", "R2|#|configure terminal", "R2|(config)#|ip route 192.168.1.0 255.255.255.0 10.0.12.1"})};
}
inline QStringList staticDone() {
    return ConsoleScript::on("R1", {"enable", "configure terminal", "ip route 192.168.2.0 255.255.255.0 10.0.12.2"}) +
           ConsoleScript::on("R2", {"enable", "configure terminal", "ip route 192.168.1.0 255.255.255.0 10.0.12.1"});
}
inline Task ospfTask() {
    return {loopbacksStart(),
            rows({"R1|>|enable", "R1|#|configure terminal", "R1|(config)#|router ospf 1", "R1|(config-router)#|network 10.0.12.0 0.0.0.3 area 0",
                  "R1|(config-router)#|network 172.16.1.0 0.0.0.255 area 0", "R2|>|enable", "R2|#|configure terminal", "R2|(config)#|router ospf 1",
                  "R2|(config-router)#|network 10.0.12.0 0.0.0.3 area 0", "R2|(config-router)#|network 172.16.2.0 0.0.0.255 area 0"})};
}
inline QStringList ospfDone() {
    return ConsoleScript::on("R1", {"enable", "configure terminal", "router ospf 1", "network 10.0.12.0 0.0.0.3 area 0",
                                "network 172.16.1.0 0.0.0.255 area 0", "exit"}) +
           ConsoleScript::on("R2", {"enable", "configure terminal", "router ospf 1", "network 10.0.12.0 0.0.0.3 area 0",
                                "network 172.16.2.0 0.0.0.255 area 0", "exit"});
}
inline Task stickTask() {
    return {stickStart(),
            rows({"S1|>|enable", "S1|#|configure terminal", "S1|(config)#|interface GigabitEthernet0/1", "S1|(config-if)#|switchport mode trunk",
                  "R1|>|enable", "R1|#|configure terminal", "R1|(config)#|interface GigabitEthernet0/0", "R1|(config-if)#|no shutdown",
                  "R1|(config-if)#|interface GigabitEthernet0/0.10", "R1|(config-subif)#|encapsulation dot1q 10",
                  "R1|(config-subif)#|ip address 192.168.10.1 255.255.255.0", "R1|(config-subif)#|interface GigabitEthernet0/0.20",
                  "R1|(config-subif)#|encapsulation dot1q 20", "R1|(config-subif)#|ip address 192.168.20.1 255.255.255.0"})};
}
inline QStringList stickDone() {
    return ConsoleScript::on("S1", {"enable", "configure terminal", "interface g0/1", "switchport mode trunk", "end"}) +
           ConsoleScript::on("R1", {"enable", "configure terminal", "interface g0/0", "no shutdown", "interface g0/0.10", "encapsulation dot1q 10",
                                "ip address 192.168.10.1 255.255.255.0", "interface g0/0.20", "encapsulation dot1q 20",
                                "ip address 192.168.20.1 255.255.255.0", "exit"});
}
inline Task switchTask() {
    return {switchStart(),
            rows({"S1|>|enable", "S1|#|configure terminal", "S1|(config)#|vlan 30", "S1|(config-vlan)#|name SALES",
                  "S1|(config-vlan)#|interface FastEthernet0/5", "S1|(config-if)#|switchport mode access", "S1|(config-if)#|switchport access vlan 30",
                  "S1|(config-if)#|interface GigabitEthernet0/1", "S1|(config-if)#|switchport mode trunk"})};
}
inline QStringList switchDone() {
    return ConsoleScript::on("S1", {"enable", "configure terminal", "vlan 30", "name SALES", "interface fa0/5", "switchport mode access",
                                "switchport access vlan 30", "interface g0/1", "switchport mode trunk", "exit"});
}
inline Task aclTask() {
    return {edgeStart(), rows({"R1|>|enable", "R1|#|configure terminal", "R1|(config)#|access-list 10 permit 192.168.10.0 0.0.0.255",
                               "R1|(config)#|interface GigabitEthernet0/1", "R1|(config-if)#|ip access-group 10 out"})};
}
inline QStringList aclDone() {
    return ConsoleScript::on("R1", {"enable", "configure terminal", "access-list 10 permit 192.168.10.0 0.0.0.255", "interface g0/1",
                                "ip access-group 10 out", "exit"});
}

struct Shape {
    Task task;
    QStringList script;  // "DEVICE:line" each, typed in order
};

// ---- Shapes whose marks once cost the square of the paste.

// The SSH task with `n` more local users: who gets in over SSH differs.
inline Shape users(int n) {
    QStringList paste;
    for (int k = 1; k <= n; ++k) paste << QStringLiteral("username user%1 secret pass%1").arg(k);
    return {sshTask(), sshDone() + ConsoleScript::on("R1", paste)};
}

// The static NAT task with `n` more static mappings of the LAN's hosts' ports: the
// world reaches them.
inline Shape natStatics(int n) {
    QStringList paste;
    for (int k = 0; k < n; ++k)
        paste << QStringLiteral("ip nat inside source static tcp 192.168.10.%1 %2 203.0.113.2 %2").arg(30 + k % 200).arg(1024 + k);
    return {natTask(), natDone() + ConsoleScript::on("R1", paste)};
}

// The router-on-a-stick task with `n` host routes to the discard interface for hosts no
// LAN holds (they change nothing: no one received those packets before), and one that
// takes a host of VLAN 10 away from VLAN 20.
inline Shape nullRoutes(int n) {
    QStringList paste;
    // Hosts scattered over 11.0.0.0 to 126.255.255.255 (by a step coprime to its size),
    // so that no two share much of a prefix.
    for (int k = 0; k < n; ++k)
        paste << QStringLiteral("ip route %1 255.255.255.255 Null0").arg(dotted(0x0b000000u + quint32((quint64(k) * 2654435761u) % 0x74000000u)));
    paste << QStringLiteral("ip route 192.168.10.77 255.255.255.255 Null0");
    return {stickTask(), stickDone() + ConsoleScript::on("R1", paste)};
}

// The OSPF task with `n` more loopbacks on R1, each with an address: R1 takes in
// packets for them.
inline Shape loopbacks(int n) {
    QStringList paste;
    for (int k = 0; k < n; ++k)
        paste << QStringLiteral("interface loopback%1").arg(100 + k) << QStringLiteral("ip address %1 255.255.255.255").arg(dotted(0x0a640000u + 1 + k));
    return {ospfTask(), ospfDone() + ConsoleScript::on("R1", paste)};
}

// The router-on-a-stick task with `n` more subinterfaces on R1's g0/0, each on a VLAN
// of its own with an address.
inline Shape subinterfaces(int n) {
    QStringList paste;
    for (int k = 0; k < n; ++k)
        paste << QStringLiteral("interface g0/0.%1").arg(100 + k) << QStringLiteral("encapsulation dot1q %1").arg(100 + k)
              << QStringLiteral("ip address %1 255.255.255.0").arg(dotted(0x0a000001u + (quint32(k) << 8)));
    return {stickTask(), stickDone() + ConsoleScript::on("R1", paste)};
}

// The VLAN task with `n` more VLANs made on S1 at once, and a VLAN interface with an
// address for each.
inline Shape svis(int n) {
    QStringList paste{QStringLiteral("vlan 100-%1").arg(100 + n - 1), "exit"};
    for (int k = 0; k < n; ++k)
        paste << QStringLiteral("interface vlan %1").arg(100 + k) << QStringLiteral("ip address %1 255.255.255.0").arg(dotted(0x0a000001u + (quint32(k) << 8)))
              << "no shutdown";
    return {switchTask(), switchDone() + ConsoleScript::on("S1", paste)};
}

// ---- Shapes that hold.

// The static route task with `n` more routes on R1 towards R2, which has none back.
inline Shape routes(int n) {
    QStringList paste;
    for (int k = 0; k < n; ++k) paste << QStringLiteral("ip route %1 255.255.255.0 10.0.12.2").arg(dotted(0x0a000000u + (quint32(k) << 8)));
    return {staticTask(), staticDone() + ConsoleScript::on("R1", paste)};
}

// The VLAN task with every VLAN made and named one by one, then each access port put
// into one of them with a voice VLAN beside it.
inline Shape vlans(int n) {
    QStringList paste;
    for (int v = 2; v < 2 + n && v <= 4094; ++v)
        if (v < 1002 || v > 1005) paste << QStringLiteral("vlan %1").arg(v) << QStringLiteral("name V%1").arg(v);
    paste << "exit";
    for (int p = 1; p <= 24; ++p)
        if (p != 5)
            paste << QStringLiteral("interface fa0/%1").arg(p) << "switchport mode access" << QStringLiteral("switchport access vlan %1").arg(100 + p)
                  << QStringLiteral("switchport voice vlan %1").arg(200 + p);
    return {switchTask(), switchDone() + ConsoleScript::on("S1", paste)};
}

// The OSPF task with `n` more network statements in R1's process for networks it has none of.
inline Shape ospfNetworks(int n) {
    QStringList paste{"router ospf 1"};
    for (int k = 0; k < n; ++k) paste << QStringLiteral("network %1 0.0.0.255 area 0").arg(dotted(0x0a000000u + (quint32(k) << 8)));
    return {ospfTask(), ospfDone() + ConsoleScript::on("R1", paste)};
}

// The access-list task with a second list of `n` entries over port ranges, never applied.
inline Shape portRanges(int n) {
    QStringList paste;
    for (int k = 0; k < n; ++k)
        paste << QStringLiteral("access-list 150 %1 tcp 10.%2.%3.0 0.0.0.255 any range %4 %5")
                     .arg(k % 3 ? "permit" : "deny")
                     .arg(k / 250 % 250)
                     .arg(k % 250)
                     .arg(1000 + k % 5000)
                     .arg(2000 + k % 7000);
    return {aclTask(), aclDone() + ConsoleScript::on("R1", paste)};
}

// The static route task done, then `n` lines of churn on the two routers by turns:
// descriptions, routes made and taken back, list entries made and the list deleted now
// and then, and looks at the interfaces.
inline Shape churn(int n) {
    QStringList script = staticDone();
    for (int round = 0; script.size() < n; ++round) {
        const QString d = round % 2 ? QStringLiteral("R2") : QStringLiteral("R1");
        const QString hop = round % 2 ? QStringLiteral("10.0.12.1") : QStringLiteral("10.0.12.2");
        const QString net = dotted(0x0a000000u + (quint32(round) << 8));
        QStringList lines{"interface g0/0", QStringLiteral("description desk %1").arg(round), "exit",
                          QStringLiteral("ip route %1 255.255.255.0 %2").arg(net, hop), QStringLiteral("no ip route %1 255.255.255.0 %2").arg(net, hop),
                          QStringLiteral("access-list 99 permit host %1").arg(dotted(0x0a000001u + quint32(round)))};
        if (round % 100 == 99) lines << "no access-list 99";
        lines << "do show ip interface brief";
        script += ConsoleScript::on(d, lines);
    }
    return {staticTask(), script};
}

// ---- Starting files of many devices: the walk stays linear in the devices.

// The line of n switches of the sample starts; the task: on S1, VLAN 30 named SALES
// with fa0/5 in it, done as asked.
inline Shape trunkChain(int n) {
    const QString s = ::trunkChain(n);
    return {{s, rows({"S1|>|enable", "S1|#|configure terminal", "S1|(config)#|vlan 30", "S1|(config-vlan)#|name SALES",
                      "S1|(config-vlan)#|interface FastEthernet0/5", "S1|(config-if)#|switchport mode access",
                      "S1|(config-if)#|switchport access vlan 30"})},
            ConsoleScript::on("S1", {"enable", "configure terminal", "vlan 30", "name SALES", "interface fa0/5", "switchport mode access",
                                     "switchport access vlan 30", "end"})};
}

// n routers in a line (link k from Rk g0/1, 10.0.k.1/30, to Rk+1 g0/0, .2; k from 250 on
// in 10.1.x), R1's LAN on g0/2; each router's default route leads on down the line and
// a route back leads to R1's LAN. The task: on R1, a route to 172.31.0.0/16 down the
// line, done as asked.
inline Shape routerChain(int n) {
    const QString s = ::routerChain(n);
    const QString hop = QStringLiteral("10.0.1.2");  // R1's next router
    return {{s, rows({"R1|>|enable", "R1|#|configure terminal", QStringLiteral("R1|(config)#|ip route 172.31.0.0 255.255.0.0 ") + hop})},
            ConsoleScript::on("R1", {"enable", "configure terminal", QStringLiteral("ip route 172.31.0.0 255.255.0.0 ") + hop, "end"})};
}

}  // namespace PasteShapes
