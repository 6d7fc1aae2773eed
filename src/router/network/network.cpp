#include "network.h"

#include "interfacenames.h"

#include <QSet>
#include <algorithm>

namespace SimConsole {

// ---- Devices ---------------------------------------------------------------------

bool Interface::allows(int vlan) const {
    if (allowedVlans.isEmpty()) return true;
    const auto list = parseVlanList(allowedVlans);
    return list && list->contains(vlan);
}

bool Interface::holds(Ipv4 a) const {
    if (hasAddress && address == a) return true;
    for (const auto& [s, m] : secondaries)
        if (s == a) return true;
    return false;
}

Interface* Device::findInterface(const QString& full) {
    for (Interface& i : interfaces)
        if (i.name == full) return &i;
    return nullptr;
}
const Interface* Device::findInterface(const QString& full) const {
    for (const Interface& i : interfaces)
        if (i.name == full) return &i;
    return nullptr;
}
Acl* Device::findAcl(const QString& name) {
    for (Acl& a : acls)
        if (a.name == name) return &a;
    return nullptr;
}
OspfProcess* Device::findOspf(int id) {
    for (OspfProcess& p : ospf)
        if (p.id == id) return &p;
    return nullptr;
}
DhcpPool* Device::findPool(const QString& name) {
    for (DhcpPool& p : pools)
        if (p.name == name) return &p;
    return nullptr;
}

QVector<LineConfig*> Device::linesOf(const QString& kind, int first, int last) {
    QVector<LineConfig*> out;
    for (LineConfig& l : lines)
        if (l.kind == kind && l.number >= first && l.number <= last) out << &l;
    return out;
}

void Device::sortInterfaces() {
    // Physical interfaces first in the fixed order, each followed by its
    // subinterfaces, then loopbacks and VLAN interfaces by number.
    auto rank = [](const QString& n) {
        const QString t = InterfaceNames::typeOf(n);
        if (t == QLatin1String("Loopback")) return 1;
        if (t == QLatin1String("Vlan")) return 2;
        return 0;
    };
    auto numbers = [](const QString& n) {
        QVector<int> out;
        QString digits;
        for (QChar c : n.mid(InterfaceNames::typeOf(n).size())) {
            if (c.isDigit()) digits += c;
            else {
                out << digits.toInt();
                digits.clear();
            }
        }
        out << digits.toInt();
        return out;
    };
    QStringList physicalOrder;
    for (const Interface& i : interfaces)
        if (rank(i.name) == 0 && !InterfaceNames::isSubinterface(i.name)) physicalOrder << i.name;
    std::stable_sort(interfaces.begin(), interfaces.end(), [&](const Interface& a, const Interface& b) {
        const int ra = rank(a.name), rb = rank(b.name);
        if (ra != rb) return ra < rb;
        if (ra == 0) {
            const qsizetype pa = physicalOrder.indexOf(InterfaceNames::parentOf(a.name));
            const qsizetype pb = physicalOrder.indexOf(InterfaceNames::parentOf(b.name));
            if (pa != pb) return pa < pb;
        }
        return numbers(a.name) < numbers(b.name);
    });
}

Device Network::makeDevice(const QString& name, bool isSwitch) {
    Device d;
    d.name = name;
    d.hostname = name;
    d.isSwitch = isSwitch;
    d.ipRouting = !isSwitch;
    auto add = [&](const QString& n, bool shut, bool port) {
        Interface i;
        i.name = n;
        i.shutdown = shut;
        i.switchport = port;
        d.interfaces.push_back(i);
    };
    if (isSwitch) {
        for (int p = 1; p <= 24; ++p) add(QStringLiteral("FastEthernet0/%1").arg(p), false, true);
        for (int p = 1; p <= 2; ++p) add(QStringLiteral("GigabitEthernet0/%1").arg(p), false, true);
        add(QStringLiteral("Vlan1"), true, false);
        d.vlans.insert(1, QStringLiteral("default"));
    } else {
        for (int p = 0; p <= 2; ++p) add(QStringLiteral("GigabitEthernet0/%1").arg(p), true, false);
        for (int p = 0; p <= 1; ++p) add(QStringLiteral("Serial0/0/%1").arg(p), true, false);
    }
    LineConfig con;
    con.kind = QStringLiteral("con");
    d.lines.push_back(con);
    for (int n = 0; n <= 15; ++n) {
        LineConfig vty;
        vty.kind = QStringLiteral("vty");
        vty.number = n;
        vty.login = LineConfig::loginByDefault(vty.kind);
        d.lines.push_back(vty);
    }
    return d;
}

Device* Network::find(const QString& name) {
    for (Device& d : devices)
        if (d.name == name) return &d;
    return nullptr;
}
const Device* Network::find(const QString& name) const {
    for (const Device& d : devices)
        if (d.name == name) return &d;
    return nullptr;
}
int Network::indexOf(const QString& name) const {
    for (int i = 0; i < devices.size(); ++i)
        if (devices[i].name == name) return i;
    return -1;
}

std::optional<QPair<QString, QString>> Network::peer(const QString& device, const QString& interfaceName) const {
    for (const Link& l : links) {
        if (l.deviceA == device && l.interfaceA == interfaceName) return QPair<QString, QString>{l.deviceB, l.interfaceB};
        if (l.deviceB == device && l.interfaceB == interfaceName) return QPair<QString, QString>{l.deviceA, l.interfaceA};
    }
    return std::nullopt;
}

bool Network::lineUp(const Device& d, const Interface& i) const {
    if (i.shutdown) return false;
    const QString type = InterfaceNames::typeOf(i.name);
    if (type == QLatin1String("Loopback")) return true;
    if (type == QLatin1String("Vlan")) {
        // Up while its VLAN exists and some port that carries the VLAN is up.
        const int vlan = i.name.mid(4).toInt();
        if (!vlanCarries(d, vlan)) return false;
        for (const Interface& p : d.interfaces)
            if (portCarries(d, p, vlan) && lineUp(d, p)) return true;
        return false;
    }
    if (InterfaceNames::isSubinterface(i.name)) {
        const Interface* parent = d.findInterface(InterfaceNames::parentOf(i.name));
        return parent && lineUp(d, *parent);
    }
    const auto other = peer(d.name, i.name);
    if (!other) return lans.contains(d.name + u' ' + i.name);  // the hosts' own ports are always up
    const Device* od = find(other->first);
    const Interface* oi = od ? od->findInterface(other->second) : nullptr;
    // Two ends forced to different speeds never hear each other; an end left to
    // negotiate takes the other's.
    auto forced = [](const Interface& x) { return !x.speed.isEmpty() && x.speed != QLatin1String("auto"); };
    if (oi && forced(i) && forced(*oi) && i.speed != oi->speed) return false;
    return oi && !oi->shutdown;
}

bool Network::vlanCarries(const Device& d, int vlan) const {
    return d.vlans.contains(vlan) && !d.vlanShutdown.contains(vlan) && !d.vlanSuspended.contains(vlan);
}

bool Network::portCarries(const Device& d, const Interface& p, int vlan) const {
    if (!p.switchport) return false;
    if (trunking(d, p)) return p.allows(vlan);
    return p.accessVlan == vlan || (p.voiceVlan && p.voiceVlan == vlan);
}

bool Network::trunking(const Device& d, const Interface& i) const {
    if (!i.switchport) return false;
    if (i.modeSet) return i.trunk;
    const auto other = peer(d.name, i.name);
    const Device* od = other ? find(other->first) : nullptr;
    const Interface* o = od ? od->findInterface(other->second) : nullptr;
    // Negotiation runs between two switch ports whose link is up.
    if (!o || !o->switchport || i.shutdown || o->shutdown) return false;
    if (o->modeSet) return o->trunk && !o->nonegotiate;
    return o->desirable() || i.desirable();
}

QString Network::status(const Device& d, const Interface& i) const {
    if (i.shutdown) return QStringLiteral("administratively down");
    if (InterfaceNames::isSubinterface(i.name)) {
        const Interface* parent = d.findInterface(InterfaceNames::parentOf(i.name));
        if (parent && parent->shutdown) return QStringLiteral("administratively down");
    }
    return lineUp(d, i) ? QStringLiteral("up") : QStringLiteral("down");
}

// ---- The layer-2 walk -----------------------------------------------------------

// The frames of a segment: a frame arrives at a device's port untagged (tag 0) or with
// an 802.1Q tag. A router takes it on the interface of that tag; a switch puts it into
// the port's VLAN and sends it out of every up port that carries the VLAN. Every
// (switch, VLAN) is flooded once.
void Network::arrive(int device, const QString& port, int tag, QSet<quint64>& floods, QVector<Endpoint>& out) const {
    if (device < 0) return;
    const Device& d = devices[device];
    const Interface* p = d.findInterface(port);
    if (!p || !lineUp(d, *p)) return;
    if (!p->switchport) {
        for (const Interface& i : d.interfaces) {
            if (InterfaceNames::parentOf(i.name) != port) continue;
            const bool untagged = i.name == port ? !p->dot1q : i.nativeDot1q;
            if (tag == 0 ? untagged : (i.name != port && i.dot1q == tag && !i.nativeDot1q)) out.push_back({device, i.name});
        }
        return;
    }
    int vlan = 0;
    if (!trunking(d, *p)) {
        // An access port takes untagged frames into its VLAN, and those tagged with its
        // voice VLAN into that one; it drops other tagged frames.
        if (tag != 0 && tag != p->voiceVlan) return;
        vlan = tag ? tag : p->accessVlan;
    } else {
        vlan = tag ? tag : p->nativeVlan;
        if (!p->allows(vlan)) return;
    }
    if (vlanCarries(d, vlan)) flood(device, vlan, floods, out);
}

void Network::flood(int device, int vlan, QSet<quint64>& floods, QVector<Endpoint>& out) const {
    const quint64 key = (quint64(device) << 16) | quint64(vlan);
    if (floods.contains(key)) return;
    floods.insert(key);
    const Device& d = devices[device];
    const QString svi = QStringLiteral("Vlan%1").arg(vlan);
    if (d.findInterface(svi)) out.push_back({device, svi});
    for (const Interface& q : d.interfaces) {
        if (!portCarries(d, q, vlan) || !lineUp(d, q)) continue;
        const auto other = peer(d.name, q.name);
        if (!other) continue;
        // Tagged but in the native VLAN of a trunk, or the access VLAN of an access port.
        const int tag = trunking(d, q) ? (vlan != q.nativeVlan ? vlan : 0) : (vlan != q.accessVlan ? vlan : 0);
        arrive(indexOf(other->first), other->second, tag, floods, out);
    }
}

QVector<Network::Endpoint> Network::segment(int device, const QString& interfaceName) const {
    QVector<Endpoint> out;
    if (device < 0 || device >= devices.size()) return out;
    const Device& d = devices[device];
    const Interface* i = d.findInterface(interfaceName);
    if (!i) return out;
    QSet<quint64> floods;
    if (d.isSwitch && InterfaceNames::typeOf(interfaceName) == QLatin1String("Vlan")) {
        if (vlanCarries(d, interfaceName.mid(4).toInt())) flood(device, interfaceName.mid(4).toInt(), floods, out);
    } else {
        const QString port = InterfaceNames::parentOf(interfaceName);
        const Interface* p = d.findInterface(port);
        if (!p || p->switchport) return out;
        const int tag = i->dot1q && !i->nativeDot1q ? i->dot1q : 0;
        if (const auto other = peer(d.name, port)) arrive(indexOf(other->first), other->second, tag, floods, out);
    }
    out.removeIf([&](const Endpoint& e) { return e.device == device && e.interfaceName == interfaceName; });
    return out;
}

std::optional<QPair<int, QString>> Network::onSegment(const Device& d, const QString& interfaceName, Ipv4 address) const {
    for (const Endpoint& e : segment(indexOf(d.name), interfaceName)) {
        const Device& od = devices[e.device];
        const Interface* o = od.findInterface(e.interfaceName);
        if (o && o->holds(address) && lineUp(od, *o)) return QPair<int, QString>{e.device, e.interfaceName};
    }
    return std::nullopt;
}

}  // namespace SimConsole
