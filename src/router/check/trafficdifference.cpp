// What differs, written for a reader. A difference is one line per group of starts whose
// packets end alike in each network, with a packet that differs (the lowest of them) and
// its ends in both. Its objects are those whose settings decided the ways of the packets
// that differ, in either network: the interfaces they came in and went out by, the lists
// they met ("access-list N"), the translations ("nat static A[ tcp|udp P]", "nat list N",
// "nat pool P"), the routes that carried them ("route A.B.C.D/L" for a static one, "ospf
// N" for a learned one, "device" for a default gateway, "interface IF" for a connected
// one), and on switches the ports they crossed and the VLANs they rode; for two LANs of
// different host ports, the ports one has and the other has not.

#include "trafficsteps.h"

#include <QMap>

namespace SimConsole::Traffic {

namespace {

QString startText(const Network& n, const Start& s) {
    const QString device = n.devices[s.device].name;
    const QString gateway = s.hasGateway ? QStringLiteral(" (gateway %1)").arg(Ipv4{s.gateway}.text()) : QString();
    switch (s.kind) {
    case Start::Hosts: return QStringLiteral("the %1 at %2 %3").arg(s.phones ? QStringLiteral("phones") : QStringLiteral("hosts"), device, s.interfaceName) + gateway;
    case Start::Device: return QStringLiteral("%1's own addresses").arg(device);
    case Start::World:
        return QStringLiteral("the world beyond %1 %2").arg(device, s.interfaceName) + (s.provider >= 0 ? QStringLiteral(" in VLAN %1").arg(s.vlan) : QString()) +
               gateway;
    }
    return {};
}

QString packetText(const PacketDiagram::Packet& p) {
    const QString from = Ipv4{p.source}.text(), to = Ipv4{p.destination}.text();
    switch (p.protocol) {
    case ProtocolIcmp: return QStringLiteral("icmp from %1 to %2 (type %3 code %4)").arg(from, to).arg(p.icmpType).arg(p.icmpCode);
    case ProtocolTcp:
        return QStringLiteral("tcp from %1 port %2 to %3 port %4%5")
            .arg(from).arg(p.sourcePort).arg(to).arg(p.destinationPort)
            .arg(p.established ? QStringLiteral(" (connection open)") : QString());
    case ProtocolUdp: return QStringLiteral("udp from %1 port %2 to %3 port %4").arg(from).arg(p.sourcePort).arg(to).arg(p.destinationPort);
    default: return QStringLiteral("a packet of another protocol from %1 to %2").arg(from, to);
    }
}

QString outcomeText(const Shared& s, const Outcome& o) {
    QStringList path;
    for (int d : o.path) path << s.names.value(d);
    const QString through = (o.header.isEmpty() ? QString() : QStringLiteral(" (") + o.header + u')') +
                            (path.isEmpty() ? QString() : QStringLiteral(" through ") + path.join(QStringLiteral(", ")));
    switch (o.kind) {
    case Outcome::Lost: return QStringLiteral("received by no one");
    case Outcome::Taken: return QStringLiteral("taken in by %1").arg(s.names.value(o.device)) + through;
    case Outcome::Lan: {
        const QStringList hosts = s.lans.value(o.lan);
        return QStringLiteral("delivered into the LAN of %1").arg(hosts.value(0)) +
               (hosts.size() > 1 ? QStringLiteral(" and %1 more host ports").arg(hosts.size() - 1) : QString()) + through;
    }
    case Outcome::Uplink:
        return QStringLiteral("sent out of the uplink %1 %2").arg(s.names.value(o.device), o.interfaceName) +
               (o.vlan ? QStringLiteral(" in VLAN %1").arg(o.vlan) : QString()) + through;
    }
    return {};
}

// A loopback beside a default route. A new loopback changes the hosts' traffic only
// where its addresses take in what the examiner's network delivers into a LAN, to a
// device, or out of an uplink by a route more specific than the default; what the
// default alone sends to the world beyond, a loopback may take in (a router-id loopback
// is no change). Precisely, a packet of a start is left alone when
// - every end it has in the examiner's network is out of an uplink, and at each the route
//   that decided it at the device where it leaves (the one whose interface is the
//   uplink, or whose segment crosses into a switch provider) is a default route, of
//   prefix length 0: a packet that leaves by a connected route, a longer static or
//   learned one, or that a host sends straight onto its own segment, is not; the routes
//   it met before that device do not count; and
// - every end it has in the candidate's network is at a loopback: taken in at an address
//   of a loopback that the examiner's network does not give that device, or routed into
//   a loopback by the loopback's own subnet; never to an address the examiner's network
//   places, an address it gives a device or one in the subnet of an interface on a
//   segment with host ports (a loopback that covers a LAN's or a device's address stays a
//   change, whatever way the examiner's network sends that address).
// A packet with an end of any other kind in either network (a tie that goes two ways)
// is compared as any other. These are the packets of the start so left alone.
int mayBeTakenByLoopback(PacketDiagram& g, const QVector<Branch>& exam, const QVector<Branch>& cand) {
    int atLoopback = False, elsewhere = False;
    for (const Branch& x : cand) {
        int& into = x.loopback ? atLoopback : elsewhere;
        into = g.either(into, x.set);
    }
    atLoopback = g.unless(atLoopback, elsewhere);
    if (atLoopback == False) return False;
    int byDefault = False, otherwise = False;
    for (const Branch& x : exam) {
        int& into = x.byDefault ? byDefault : otherwise;
        into = g.either(into, x.set);
    }
    return g.both(atLoopback, g.unless(byDefault, otherwise));
}

// The packets of a start per outcome.
QMap<int, int> byOutcome(PacketDiagram& g, const QVector<Branch>& branches) {
    QMap<int, int> out;
    for (const Branch& x : branches) out[x.outcome] = g.either(out.value(x.outcome, False), x.set);
    return out;
}

}  // namespace

Differences::Differences(const Network& examiner, Shared& s, Walker& exam, Walker& cand) : m_examiner(examiner), m_s(s), m_exam(exam), m_cand(cand) {}

void Differences::add(const Start& start, const QVector<Branch>& exam, const QVector<Branch>& cand) {
    PacketDiagram& g = m_s.g;
    const QMap<int, int> ea = byOutcome(g, exam), eb = byOutcome(g, cand);
    int differing = False;
    QSet<int> outcomes;
    for (auto it = ea.cbegin(); it != ea.cend(); ++it) outcomes.insert(it.key());
    for (auto it = eb.cbegin(); it != eb.cend(); ++it) outcomes.insert(it.key());
    for (int o : std::as_const(outcomes)) {
        const int x = ea.value(o, False), y = eb.value(o, False);
        differing = g.either(differing, g.either(g.unless(x, y), g.unless(y, x)));
    }
    if (differing != False) differing = g.unless(differing, mayBeTakenByLoopback(g, exam, cand));
    if (differing == False) return;
    // Starts whose packets end alike in each network make one group.
    QString signature;
    for (const auto* e : {&ea, &eb}) {
        for (auto it = e->cbegin(); it != e->cend(); ++it) signature += QStringLiteral("%1=%2,").arg(it.key()).arg(it.value());
        signature += u'|';
    }
    auto known = m_bySignature.constFind(signature);
    if (known == m_bySignature.constEnd()) {
        known = m_bySignature.insert(signature, int(m_groups.size()));
        m_groups.push_back({{}, differing, {}, exam, cand});
    }
    Group& group = m_groups[*known];
    group.starts << startText(m_examiner, start);
    // The objects of the branches that hold packets that differ; routes named now.
    for (Walker* w : {&m_exam, &m_cand})
        for (const Branch& x : w == &m_exam ? exam : cand) {
            const int both = g.both(x.set, differing);
            if (both == False) continue;
            for (int o : x.objects) {
                if (o >= 0) {
                    Traffic::add(group.objects, o);
                } else {
                    const Shared::Lazy lazy = m_s.lazy[-o - 1];
                    join(group.objects, (lazy.walker == &m_exam ? m_exam : m_cand).routesFor(lazy.device, lazy.group, both));
                }
            }
        }
}

// The ends of one packet on one side, in words, and the LANs among them.
QString Differences::ends(const QVector<Branch>& side, const PacketDiagram::Packet& p, QVector<int>* lanOutcomes) const {
    QStringList out;
    for (const Branch& x : side)
        if (m_s.g.holds(x.set, p)) {
            const Outcome& o = m_s.outcomes[x.outcome];
            const QString text = outcomeText(m_s, o);
            if (!out.contains(text)) out << text;
            if (o.kind == Outcome::Lan) *lanOutcomes << x.outcome;
        }
    out.sort();
    return out.join(QStringLiteral(" or "));
}

TrafficResult Differences::result() const {
    TrafficResult result;
    for (const Group& group : m_groups) {
        const PacketDiagram::Packet p = m_s.g.example(group.differing);
        QVector<int> lansA, lansB;
        const QString want = ends(group.exam, p, &lansA), got = ends(group.cand, p, &lansB);
        TrafficDifference t;
        const QString more = group.starts.size() > 1 ? QStringLiteral(" and %1 more starts").arg(group.starts.size() - 1) : QString();
        t.text = QStringLiteral("From %1: %2 is %3 instead of %4").arg(group.starts.first() + more, packetText(p), got, want);
        Objects objects = group.objects;
        // Two LANs of different host ports: the ports one has and the other has not.
        for (int la : std::as_const(lansA))
            for (int lb : std::as_const(lansB)) {
                const QStringList ha = m_s.lans.value(m_s.outcomes[la].lan), hb = m_s.lans.value(m_s.outcomes[lb].lan);
                const QSet<QString> sa(ha.cbegin(), ha.cend()), sb(hb.cbegin(), hb.cend());
                for (const QString& h : ha + hb) {
                    if (sa.contains(h) && sb.contains(h)) continue;
                    const QStringList w = h.split(u' ');  // "DEVICE INTERFACE[ voice]"
                    Traffic::add(objects, m_s.object(m_examiner.indexOf(w[0]), QStringLiteral("interface ") + w.value(1)));
                }
            }
        for (int o : std::as_const(objects)) t.objects << m_s.objects[o];
        result.differences << t;
    }
    return result;
}

}  // namespace SimConsole::Traffic
