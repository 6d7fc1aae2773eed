/*
 * Holds the devices of the simulated network, with their interfaces, NAT rules and links, and
 * answers what console commands ask of them: which interface a name finds, whether a line is up,
 * and which interfaces a frame sent out of an interface reaches. InterfaceList keeps interfaces in
 * the order the router shows them, with a name index and a place per item that add and removeIf
 * keep in step. NatRules and LinkList likewise keep lookup tables beside their vectors. The
 * layer-2 walk runs arrive, arrival, flood, sends and arrive again, recording routed interfaces
 * and SVIs it reaches; flood marks each (switch, VLAN) so that it is flooded once.
 */
#include "network.h"

#include "interfacenames.h"

#include <QSet>
#include <algorithm>

namespace SimConsole {
namespace {

// Whether a full name is of a type ("Loopback1" of "Loopback"), without building its type.
bool ofType(const QString& full, QLatin1String type) {
    // Unlike InterfaceNames::hasType, the bare type name ("Loopback") is not of the type here: a
    // digit or other non-letter must follow.
    return full.startsWith(type) && full.size() > type.size() && !full[type.size()].isLetter();
}

}  // namespace

// ---- Devices ---------------------------------------------------------------------

bool Interface::allows(int vlan) const {
    // An empty allowed list means every VLAN. Text that parseVlanList gives nothing for allows
    // none.
    if (allowedVlans.isEmpty()) return true;
    const auto list = parseVlanList(allowedVlans);
    return list && list->contains(vlan);
}

bool Interface::holds(Ipv4 a) const {
    // The primary address counts only while hasAddress is set. Each secondary is compared by the
    // first member of its pair.
    if (hasAddress && address == a) return true;
    for (const auto& [s, m] : secondaries)
        if (s == a) return true;
    return false;
}

Interface* InterfaceList::find(const QString& name) {
    const qsizetype at = indexOf(name);
    // The pointer goes into the list's storage, so it holds only until the next add or removeIf.
    return at < 0 ? nullptr : &m_items[at];
}
const Interface* InterfaceList::find(const QString& name) const {
    const qsizetype at = indexOf(name);
    return at < 0 ? nullptr : &m_items[at];
}

bool InterfaceList::Place::operator<(const Place& o) const {
    // Rank 0 (physical and other types) comes first, then Loopbacks (1), then Vlans (2). Within
    // rank 0 the order goes by port, and ties go by the numbers, where a shorter prefix comes
    // first: GigabitEthernet0/1 {0,1} comes before GigabitEthernet0/1.20 {0,1,20}.
    if (rank != o.rank) return rank < o.rank;
    if (rank == 0 && port != o.port) return port < o.port;
    return std::lexicographical_compare(numbers.begin(), numbers.end(), o.numbers.begin(), o.numbers.end());
}

InterfaceList::Place InterfaceList::placeOf(const QString& name) const {
    Place p;
    const QString type = InterfaceNames::typeOf(name);
    p.rank = type == QLatin1String("Loopback") ? 1 : type == QLatin1String("Vlan") ? 2 : 0;
    // The runs of digits between the separators, each by its value.
    qsizetype from = type.size();
    // Each run of digits ends at a non-digit or at the end of the name: "Serial0/0/1" gives {0, 0,
    // 1}.
    for (qsizetype k = from; k <= name.size(); ++k)
        if (k == name.size() || !name[k].isDigit()) {
            p.numbers.push_back(QStringView(name).mid(from, k - from).toInt());
            from = k + 1;
        }
    if (p.rank == 0) {
        // A new physical interface comes after those the device has; a subinterface
        // stands where its port does (before every port when it has none).
        const qsizetype parent = indexOf(InterfaceNames::parentOf(name));
        // An interface already present, or a subinterface whose parent is present, takes that
        // port's number. A new physical interface takes m_ports, one past every port so far.
        p.port = parent >= 0 ? m_places[parent].port : InterfaceNames::isSubinterface(name) ? -1 : m_ports;
    }
    return p;
}

Interface& InterfaceList::add(const Interface& i) {
    const Place place = placeOf(i.name);
    // Incremented after placeOf has read m_ports, so the first port gets 0.
    if (place.rank == 0 && !InterfaceNames::isSubinterface(i.name)) ++m_ports;
    // After every interface that does not come later, as a stable sort of the whole list would put it.
    const qsizetype at = std::upper_bound(m_places.cbegin(), m_places.cend(), place) - m_places.cbegin();
    m_items.insert(at, i);
    m_places.insert(at, place);
    // Every item from at onward has moved down one position, so its index entry is rewritten.
    for (qsizetype k = at; k < m_items.size(); ++k) m_index.insert(m_items[k].name, k);
    return m_items[at];
}

void InterfaceList::removeIf(const std::function<bool(const Interface&)>& removed) {
    QVector<Interface> items;
    QVector<Place> places;
    for (qsizetype k = 0; k < m_items.size(); ++k)
        if (!removed(m_items[k])) {
            items.push_back(m_items[k]);
            places.push_back(m_places[k]);
        }
    if (items.size() == m_items.size()) return;
    m_items = items;
    // The kept items keep their places, and m_ports is not lowered, so a port added later still
    // sorts after every remaining one.
    m_places = places;
    m_index.clear();
    // Positions have changed, so the name index is rebuilt from scratch.
    for (qsizetype k = 0; k < m_items.size(); ++k) m_index.insert(m_items[k].name, k);
}

QPair<qsizetype, qsizetype> InterfaceList::family(const QString& port) const {
    const qsizetype first = indexOf(port);
    if (first < 0) return {0, 0};
    qsizetype last = first + 1;
    // Subinterfaces are looked for only in the entries right after the port. The pair is
    // half-open, and {0, 0} for an absent port gives an empty range.
    while (last < m_items.size() && m_items[last].name.size() > port.size() && m_items[last].name.startsWith(port) &&
           m_items[last].name[port.size()] == u'.')
        ++last;
    return {first, last};
}

void NatRules::index(qsizetype at) {
    const NatRule& r = m_items[at];
    // Only static rules are indexed. The contains checks keep the earliest rule for each end
    // value, which staticSharingAnEnd relies on.
    if (!r.isStatic) return;
    if (!m_inside.contains(insideEnd(r))) m_inside.insert(insideEnd(r), at);
    if (!m_global.contains(globalEnd(r))) m_global.insert(globalEnd(r), at);
}

void NatRules::push_back(const NatRule& r) {
    m_items.push_back(r);
    index(m_items.size() - 1);
}

void NatRules::removeIf(const std::function<bool(const NatRule&)>& removed) {
    // QVector::removeIf returns how many it removed. When any went, positions have shifted, so
    // both tables are rebuilt.
    if (m_items.removeIf(removed) == 0) return;
    m_inside.clear();
    m_global.clear();
    for (qsizetype k = 0; k < m_items.size(); ++k) index(k);
}

const NatRule* NatRules::staticSharingAnEnd(const NatRule& r) const {
    const qsizetype inside = m_inside.value(insideEnd(r), -1), global = m_global.value(globalEnd(r), -1);
    // Takes the earlier of the two positions, with -1 meaning none: inside 5 and global 2 gives
    // rule 2, and inside 3 with no global match gives rule 3.
    const qsizetype first = inside < 0 ? global : global < 0 ? inside : std::min(inside, global);
    return first < 0 ? nullptr : &m_items[first];
}

Interface* Device::findInterface(const QString& full) { return interfaces.find(full); }
const Interface* Device::findInterface(const QString& full) const { return interfaces.find(full); }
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
        d.interfaces.add(i);
    };
    if (isSwitch) {
        // Ports take their places in the order they are added, so a switch shows FastEthernet0/1
        // to 0/24 before GigabitEthernet0/1 and 0/2, with Vlan1 after them.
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
    // Sixteen vty lines, 0 to 15, follow the single console line. Each takes its login setting
    // from loginByDefault.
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
    const int at = indexOf(name);
    return at < 0 ? nullptr : &devices[at];
}
const Device* Network::find(const QString& name) const {
    const int at = indexOf(name);
    return at < 0 ? nullptr : &devices[at];
}
int Network::indexOf(const QString& name) const {
    // A few devices are looked through (quicker than a hash); past those, the index is
    // checked at each use: a device added or moved since it was made is found by making
    // it again.
    if (devices.size() <= 8) {
        for (int i = 0; i < devices.size(); ++i)
            if (devices[i].name == name) return i;
        return -1;
    }
    const auto it = m_byName.constFind(name);
    // A stored index counts only if that slot still holds the name. Otherwise the table is
    // rebuilt, keeping the first index of a repeated name as the linear search does. A name absent
    // from the network rebuilds the table on each lookup and gives -1.
    if (it != m_byName.cend() && *it < devices.size() && devices[*it].name == name) return *it;
    m_byName.clear();
    for (int i = 0; i < devices.size(); ++i)
        if (!m_byName.contains(devices[i].name)) m_byName.insert(devices[i].name, i);
    return m_byName.value(name, -1);
}

int Network::deviceIndex(const Device& d) const {
    const Device* first = devices.constData();
    const std::less<const Device*> before;
    // std::less orders any two pointers, so this test is defined even for a Device outside the
    // vector. One inside gives its position directly; a copy falls back to lookup by name.
    if (!before(&d, first) && before(&d, first + devices.size())) return int(&d - first);
    return indexOf(d.name);
}

LinkList& LinkList::operator=(const QVector<Link>& links) {
    m_items.clear();
    m_ends.clear();
    for (const Link& l : links) push_back(l);
    return *this;
}

void LinkList::push_back(const Link& l) {
    m_items.push_back(l);
    const QPair<QString, QString> a{l.deviceA, l.interfaceA}, b{l.deviceB, l.interfaceB};
    // Each end maps to the other. An end already in the table keeps its first partner.
    if (!m_ends.contains(a)) m_ends.insert(a, b);
    if (!m_ends.contains(b)) m_ends.insert(b, a);
}

const QPair<QString, QString>* LinkList::otherEnd(const QString& device, const QString& interfaceName) const {
    const auto it = m_ends.constFind({device, interfaceName});
    // The pointer goes into the table and holds only until the links are changed.
    return it == m_ends.cend() ? nullptr : &*it;
}

std::optional<QPair<QString, QString>> Network::peer(const QString& device, const QString& interfaceName) const {
    if (const QPair<QString, QString>* other = links.otherEnd(device, interfaceName)) return *other;
    return std::nullopt;
}

bool Network::lineUp(const Device& d, const Interface& i) const {
    if (i.shutdown) return false;
    // Asked of every interface in every walk: the type read off the name in place.
    if (ofType(i.name, QLatin1String("Loopback"))) return true;
    if (ofType(i.name, QLatin1String("Vlan"))) {
        // Up while its VLAN exists and some port that carries the VLAN is up.
        const int vlan = QStringView(i.name).mid(4).toInt();
        if (!vlanCarries(d, vlan)) return false;
        for (const Interface& p : d.interfaces)
            if (portCarries(d, p, vlan) && lineUp(d, p)) return true;
        return false;
    }
    if (InterfaceNames::isSubinterface(i.name)) {
        const Interface* parent = d.findInterface(InterfaceNames::parentOf(i.name));
        // A subinterface is up exactly when its parent is up, and down when its parent is missing.
        return parent && lineUp(d, *parent);
    }
    const auto other = peer(d.name, i.name);
    if (!other) return lans.contains(d.name + u' ' + i.name);  // the hosts' own ports are always up
    const Device* od = find(other->first);
    const Interface* oi = od ? od->findInterface(other->second) : nullptr;
    // Two ends forced to different speeds never hear each other; an end left to
    // negotiate takes the other's.
    auto forced = [](const Interface& x) { return !x.speed.isEmpty() && x.speed != QLatin1String("auto"); };
    // For example, 100 against 1000 is down, while "auto" or no speed on either side follows the
    // other end.
    if (oi && forced(i) && forced(*oi) && i.speed != oi->speed) return false;
    // The far end only has to exist and not be shut down; its own link is not asked.
    return oi && !oi->shutdown;
}

bool Network::vlanCarries(const Device& d, int vlan) const {
    return d.vlans.contains(vlan) && !d.vlanShutdown.contains(vlan) && !d.vlanSuspended.contains(vlan);
}

bool Network::portCarries(const Device& d, const Interface& p, int vlan) const {
    if (!p.switchport) return false;
    if (trunking(d, p)) return p.allows(vlan);
    // A voiceVlan of 0 never matches, so an access port without one carries only its access VLAN.
    return p.accessVlan == vlan || (p.voiceVlan && p.voiceVlan == vlan);
}

bool Network::trunking(const Device& d, const Interface& i) const {
    if (!i.switchport) return false;
    // A mode set by hand decides alone, without asking the peer.
    if (i.modeSet) return i.trunk;
    const auto other = peer(d.name, i.name);
    const Device* od = other ? find(other->first) : nullptr;
    const Interface* o = od ? od->findInterface(other->second) : nullptr;
    // Negotiation runs between two switch ports whose link is up.
    if (!o || !o->switchport || i.shutdown || o->shutdown) return false;
    // When only the peer's mode is set, this port trunks only if the peer is a trunk without
    // nonegotiate.
    if (o->modeSet) return o->trunk && !o->nonegotiate;
    // With both ends unset, one desirable end is enough.
    return o->desirable() || i.desirable();
}

QString Network::status(const Device& d, const Interface& i) const {
    if (i.shutdown) return QStringLiteral("administratively down");
    if (InterfaceNames::isSubinterface(i.name)) {
        const Interface* parent = d.findInterface(InterfaceNames::parentOf(i.name));
        // A subinterface under a shut-down parent also shows as administratively down, not merely
        // down.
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
    // The key holds the device index above bit 16 and the VLAN in the low 16 bits, where every
    // VLAN up to 4094 fits.
    if (const auto next = arrival(device, port, tag, out)) flood(int(*next >> 16), int(*next & 0xffff), floods, out);
}

std::optional<quint64> Network::arrival(int device, const QString& port, int tag, QVector<Endpoint>& out) const {
    // indexOf gives -1 for a peer device not in the network, and then nothing arrives.
    if (device < 0) return std::nullopt;
    const Device& d = devices[device];
    const Interface* p = d.findInterface(port);
    if (!p || !lineUp(d, *p)) return std::nullopt;
    if (!p->switchport) {
        // The port and its subinterfaces.
        const auto [first, last] = d.interfaces.family(port);
        for (qsizetype k = first; k < last; ++k) {
            const Interface& i = d.interfaces[k];
            // The port itself takes untagged frames unless it has a dot1q tag. A subinterface
            // takes them only when it is the native one.
            const bool untagged = i.name == port ? !p->dot1q : i.nativeDot1q;
            // A tagged frame goes only to a non-native subinterface of that tag, never to the port
            // itself. Routed ports end the walk here.
            if (tag == 0 ? untagged : (i.name != port && i.dot1q == tag && !i.nativeDot1q)) out.push_back({device, i.name});
        }
        return std::nullopt;
    }
    int vlan = 0;
    if (!trunking(d, *p)) {
        // An access port takes untagged frames into its VLAN, and those tagged with its
        // voice VLAN into that one; it drops other tagged frames.
        if (tag != 0 && tag != p->voiceVlan) return std::nullopt;
        vlan = tag ? tag : p->accessVlan;
    } else {
        // On a trunk an untagged frame belongs to the native VLAN, and the VLAN must be on the
        // allowed list.
        vlan = tag ? tag : p->nativeVlan;
        if (!p->allows(vlan)) return std::nullopt;
    }
    // A VLAN that is not defined, or is shut down or suspended, carries nothing.
    if (!vlanCarries(d, vlan)) return std::nullopt;
    return (quint64(device) << 16) | quint64(vlan);
}

void Network::sends(int device, int vlan, const std::function<void(int, const QString&, int)>& to) const {
    const Device& d = devices[device];
    for (const Interface& q : d.interfaces) {
        if (!portCarries(d, q, vlan) || !lineUp(d, q)) continue;
        const auto other = peer(d.name, q.name);
        if (!other) continue;
        // Tagged but in the native VLAN of a trunk, or the access VLAN of an access port.
        const int tag = trunking(d, q) ? (vlan != q.nativeVlan ? vlan : 0) : (vlan != q.accessVlan ? vlan : 0);
        // The port the frame came in by is not skipped, so the walk also goes back toward where it
        // started.
        to(indexOf(other->first), other->second, tag);
    }
}

void Network::flood(int device, int vlan, QSet<quint64>& floods, QVector<Endpoint>& out) const {
    const quint64 key = (quint64(device) << 16) | quint64(vlan);
    // The visited (switch, VLAN) keys stop the walk from circling through switch loops.
    if (floods.contains(key)) return;
    floods.insert(key);
    const QString svi = QStringLiteral("Vlan%1").arg(vlan);
    // The switch's own SVI for the VLAN is reached as well.
    if (devices[device].findInterface(svi)) out.push_back({device, svi});
    sends(device, vlan, [&](int other, const QString& port, int tag) { arrive(other, port, tag, floods, out); });
}

// One step of the walk without visited keys: the caller keeps those and feeds each key in next
// back in as a later step.
void Network::floodStep(int device, int vlan, QVector<Endpoint>& reached, QVector<quint64>& next) const {
    const QString svi = QStringLiteral("Vlan%1").arg(vlan);
    if (devices[device].findInterface(svi)) reached.push_back({device, svi});
    sends(device, vlan, [&](int other, const QString& port, int tag) {
        if (const auto on = arrival(other, port, tag, reached)) next.push_back(*on);
    });
}

QVector<Network::Endpoint> Network::segment(int device, const QString& interfaceName) const {
    QVector<Endpoint> out;
    if (device < 0 || device >= devices.size()) return out;
    const Device& d = devices[device];
    const Interface* i = d.findInterface(interfaceName);
    if (!i) return out;
    QSet<quint64> floods;
    // An SVI on a switch floods its VLAN from the switch itself. Any other interface sends out of
    // its physical port.
    if (d.isSwitch && InterfaceNames::typeOf(interfaceName) == QLatin1String("Vlan")) {
        if (vlanCarries(d, interfaceName.mid(4).toInt())) flood(device, interfaceName.mid(4).toInt(), floods, out);
    } else {
        const QString port = InterfaceNames::parentOf(interfaceName);
        const Interface* p = d.findInterface(port);
        // Only a routed port sends from here. A switchport's frames start from its SVI instead.
        if (!p || p->switchport) return out;
        // A subinterface tags with its dot1q unless it is the native one. The port itself has
        // dot1q 0 and sends untagged.
        const int tag = i->dot1q && !i->nativeDot1q ? i->dot1q : 0;
        if (const auto other = peer(d.name, port)) arrive(indexOf(other->first), other->second, tag, floods, out);
    }
    // Frames flood back to where they started, so the starting interface is taken out of the
    // result.
    out.removeIf([&](const Endpoint& e) { return e.device == device && e.interfaceName == interfaceName; });
    return out;
}

std::optional<QPair<int, QString>> Network::onSegment(const Device& d, const QString& interfaceName, Ipv4 address) const {
    // In walk order, the first endpoint that holds the address, as primary or secondary, and whose
    // line is up wins.
    for (const Endpoint& e : segment(indexOf(d.name), interfaceName)) {
        const Device& od = devices[e.device];
        const Interface* o = od.findInterface(e.interfaceName);
        if (o && o->holds(address) && lineUp(od, *o)) return QPair<int, QString>{e.device, e.interfaceName};
    }
    return std::nullopt;
}

}  // namespace SimConsole
