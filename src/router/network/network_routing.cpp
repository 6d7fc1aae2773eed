#include "network.h"

#include "interfacenames.h"

#include <QSet>
#include <algorithm>
#include <climits>

namespace SimConsole {

namespace {

const QString kNull0 = QStringLiteral("Null0");
const QString kDigest = QStringLiteral("message-digest");
const QString kPlain = QStringLiteral("plain");

// How an end authenticates its hellos: as set on the interface ("null": not at all,
// whatever its area says), else as its area says.
QString authentication(const Interface& i, const OspfProcess& p, qint64 area) {
    if (i.ospfAuthentication == QLatin1String("null")) return QString();
    if (!i.ospfAuthentication.isEmpty()) return i.ospfAuthentication;
    if (p.md5Areas.contains(area)) return kDigest;
    return p.plainAreas.contains(area) ? kPlain : QString();
}

// Whether two ends' hellos pass each other's authentication: both without it; both in
// plain text with the same key; or both with message digests, each sending its
// highest-numbered key and the other holding that key under the same number.
bool authenticated(const Interface& i, const OspfProcess& p, qint64 area, const Interface& o, const OspfProcess& op, qint64 oarea) {
    const QString mine = authentication(i, p, area), theirs = authentication(o, op, oarea);
    if (mine != theirs) return false;
    if (mine.isEmpty()) return true;
    if (mine == kPlain) return i.ospfAuthKey == o.ospfAuthKey;
    if (i.ospfKeys.isEmpty() || o.ospfKeys.isEmpty()) return false;
    auto holds = [](const Interface& at, const Interface& from) {
        const auto sent = std::prev(from.ospfKeys.cend());
        return at.ospfKeys.contains(sent.key()) && at.ospfKeys.value(sent.key()) == sent.value();
    };
    return holds(i, o) && holds(o, i);
}

// The length of an address's network class.
int classLength(quint32 address) { return address < 0x80000000u ? 8 : address < 0xC0000000u ? 16 : 24; }

bool isLoopback(const Interface& i) { return InterfaceNames::hasType(i.name, QLatin1String("Loopback")); }

// A prefix as one number: network << 8 | length.
quint64 prefixKey(quint32 network, int length) { return (quint64(network) << 8) | quint64(length); }

// One interface taking the hellos of another, by the configuration.
struct Hearing {
    const Interface* mine = nullptr;
    const OspfProcess* process = nullptr;
    int other = -1;
    const Interface* theirs = nullptr;
};

}  // namespace

namespace {

// Where OSPF is enabled on an interface: the process and area of the most specific
// network statement that covers its address (or as set on the interface itself).
struct Enablement {
    const Interface* i = nullptr;
    qint64 area = 0;
    const OspfProcess* process = nullptr;
};

}  // namespace

// What a look keeps per device of its network: each filled on first use. The neighbours
// follow OSPF as it stands (what its steps keep, and the time): a step drops them.
struct Network::Memo {
    struct PerDevice {
        std::optional<Ipv4> scannedId;  // the router id the interfaces give
        // The interfaces where OSPF is enabled, in the device's order (and so by address).
        std::optional<QVector<Enablement>> enabled;
        std::optional<QVector<Hearing>> hearings;
        std::optional<QVector<Neighbour>> neighbours;
    };
    Memo(int count, qint64 at) : devices(size_t(count)), now(at) {}
    std::vector<PerDevice> devices;
    qint64 now;
    // Where the devices, and each one's interfaces and processes, were stored when
    // what is kept was worked out: what is kept points into them.
    const Device* base = nullptr;
    struct Storage {
        const Interface* interfaces = nullptr;
        const OspfProcess* processes = nullptr;
        bool operator==(const Storage&) const = default;
    };
    std::vector<std::optional<Storage>> stored = std::vector<std::optional<Storage>>(devices.size());
    // The slot of a device of the network; null for a device that is not one of them
    // (a copy held elsewhere is not what the network holds). A network shared with a
    // copy of it moves its storage at the first change made through it: a change there
    // is no change of the devices, yet what is kept would point where they were, so all
    // of it is dropped then.
    PerDevice* of(const Network& n, const Device& d) {
        const Device* first = n.devices.constData();
        if (first != base) {
            base = first;
            forget();
        }
        const std::less<const Device*> before;
        if (before(&d, first) || !before(&d, first + n.devices.size()) || size_t(&d - first) >= devices.size()) return nullptr;
        const size_t k = size_t(&d - first);
        const Storage now{d.interfaces.isEmpty() ? nullptr : &d.interfaces[0], d.ospf.constData()};
        if (stored[k] && *stored[k] != now) forget();
        stored[k] = now;
        return &devices[k];
    }
    void forget() {
        std::fill(devices.begin(), devices.end(), PerDevice{});
        std::fill(stored.begin(), stored.end(), std::nullopt);
    }
    // The neighbours as of OSPF's state now: those kept are dropped once it moves on.
    PerDevice* ofNow(const Network& n, const Device& d) {
        if (now != n.now) {
            now = n.now;
            runChanged();
        }
        return of(n, d);
    }
    void runChanged() {
        for (PerDevice& d : devices) d.neighbours.reset();
    }
};

namespace {

// Where OSPF is enabled on an interface of a device, worked out from the configuration.
std::optional<Enablement> enablement(const Device& d, const Interface& i) {
    if (!i.hasAddress || !d.ipRouting) return std::nullopt;
    // Set on the interface, OSPF runs there whatever the network statements say.
    if (i.ospfProcess)
        for (const OspfProcess& p : d.ospf)
            if (p.id == i.ospfProcess) return Enablement{&i, i.ospfArea, &p};
    const OspfNetwork* best = nullptr;
    const OspfProcess* in = nullptr;
    for (const OspfProcess& p : d.ospf)
        for (const OspfNetwork& n : p.networks)
            if ((i.address.value & ~n.wildcard.value) == (n.network.value & ~n.wildcard.value) &&
                (!best || maskLength(~n.wildcard.value) > maskLength(~best->wildcard.value))) {
                best = &n;
                in = &p;
            }
    if (!best) return std::nullopt;
    return Enablement{&i, best->area, in};
}

// The interfaces of a device where OSPF is enabled, in order: in a look, found once, so
// that what reads them passes over those alone, however many others the device has.
QVector<Enablement> enabledOn(const Network& n, const Device& d) {
    Network::Memo::PerDevice* kept = n.memo() ? n.memo()->of(n, d) : nullptr;
    if (kept && kept->enabled) return *kept->enabled;
    QVector<Enablement> out;
    if (!d.ospf.isEmpty() && d.ipRouting)
        for (const Interface& i : d.interfaces)
            if (const auto e = enablement(d, i)) out << *e;
    if (kept) kept->enabled = out;
    return out;
}

}  // namespace

Network::Look::Look(const Network& n) : m_n(n) {
    if (n.m_memo.memo) return;
    n.m_memo.memo = new Memo(int(n.devices.size()), n.now);
    m_opened = true;
}

Network::Look::~Look() {
    if (!m_opened) return;
    delete m_n.m_memo.memo;
    m_n.m_memo.memo = nullptr;
}

int Network::bandwidthOf(const Interface& i) {
    if (i.bandwidth) return i.bandwidth;
    const QString type = InterfaceNames::typeOf(i.name);
    if (type == QLatin1String("FastEthernet")) return 100000;
    if (type == QLatin1String("Serial")) return 1544;
    if (type == QLatin1String("Loopback")) return 8000000;
    return 1000000;
}

bool Network::pointToPoint(const Interface& i) {
    return i.ospfNetworkType == QLatin1String("point-to-point") || InterfaceNames::hasType(i.name, QLatin1String("Serial"));
}

int Network::ospfCost(const Device& d, const Interface& i) const {
    if (i.ospfCost) return i.ospfCost;
    const OspfProcess* p = nullptr;
    ospfEnabled(d, i, nullptr, &p);
    const qint64 reference = qint64(p ? p->referenceBandwidth : 100) * 1000;
    return int(std::clamp<qint64>(reference / bandwidthOf(i), 1, 65535));
}

bool Network::ospfEnabled(const Device& d, const Interface& i, qint64* area, const OspfProcess** process) const {
    if (!i.hasAddress || !d.ipRouting || d.ospf.isEmpty()) return false;
    std::optional<Enablement> found;
    if (memo() && memo()->of(*this, d) && d.interfaces.positionOf(&i) >= 0) {
        // In a look, the device's interfaces where OSPF is enabled are found once (a
        // process may hold thousands of network statements), and this one among them.
        const QVector<Enablement> enabled = enabledOn(*this, d);
        const auto at = std::lower_bound(enabled.cbegin(), enabled.cend(), &i,
                                         [](const Enablement& e, const Interface* x) { return std::less<const Interface*>()(e.i, x); });
        if (at != enabled.cend() && at->i == &i) found = *at;
    } else {
        found = enablement(d, i);
    }
    if (!found) return false;
    if (area) *area = found->area;
    if (process) *process = found->process;
    return true;
}

bool Network::hasStaticDefault(const Device& d) const {
    for (const StaticRoute& s : d.routes) {
        if (s.mask.value != 0) continue;
        if (s.permanent || s.nextHop == kNull0) return true;
        if (!s.exitInterface.isEmpty()) {
            if (const Interface* i = d.findInterface(s.exitInterface); i && lineUp(d, *i)) return true;
        } else if (const auto hop = Ipv4::parse(s.nextHop)) {
            for (const Interface& i : d.interfaces)
                if (i.hasAddress && lineUp(d, i) && (hop->value & i.mask.value) == (i.address.value & i.mask.value)) return true;
        } else if (const Interface* i = d.findInterface(s.nextHop); i && lineUp(d, *i)) {
            return true;
        }
    }
    return false;
}

Ipv4 Network::ospfRouterId(const Device& d, bool afresh) const {
    for (const OspfProcess& p : d.ospf) {
        if (p.idInUse && !afresh) return *p.idInUse;
        if (p.routerId) return *p.routerId;
    }
    Memo::PerDevice* kept = memo() ? memo()->of(*this, d) : nullptr;
    if (kept && kept->scannedId) return *kept->scannedId;
    // The highest address of an up loopback, else of any up interface. Whether an
    // interface is up is asked only of one that would take the lead.
    quint32 best = 0;
    bool loopback = false;
    for (const Interface& i : d.interfaces) {
        if (!i.hasAddress) continue;
        const bool lo = isLoopback(i);
        const bool leads = lo && !loopback ? true : lo == loopback && i.address.value > best;
        if (!leads || (lo ? i.shutdown : !lineUp(d, i))) continue;
        loopback = loopback || lo;
        best = i.address.value;
    }
    if (kept) kept->scannedId = Ipv4{best};
    return Ipv4{best};
}

namespace {

// 224.0.0.5, where OSPF sends its hellos.
constexpr quint32 kAllOspfRouters = 0xE0000005u;

QString portKey(const QString& device, const QString& interfaceName) { return device + u'|' + interfaceName; }

// The hellos an interface takes from another: "DEVICE|INTERFACE|NEIGHBOUR|ITS INTERFACE".
QString hearingKey(const QString& device, const QString& interfaceName, const QString& other, const QString& otherInterface) {
    return device + u'|' + interfaceName + u'|' + other + u'|' + otherInterface;
}

// OSPF runs on the interface: it is up, OSPF is enabled there, and it is not passive.
bool runsOspf(const Network& n, const Device& d, const Interface& i, qint64* area = nullptr, const OspfProcess** p = nullptr) {
    const OspfProcess* process = nullptr;
    // Whether OSPF is enabled first: it is known at once in a look, and where it is not,
    // whether the line is up need not be asked.
    if (!n.ospfEnabled(d, i, area, &process) || !n.lineUp(d, i) || process->isPassive(i.name)) return false;
    if (p) *p = process;
    return true;
}

// Whether the interface takes in a hello from an address: OSPF's own packet (protocol
// 89: neither TCP, UDP nor ICMP) to 224.0.0.5. Its inbound list decides that as it
// decides every packet the interface takes in, the router's own included; an outbound
// list never stops the router's own hellos.
bool takesHello(const Device& d, const Interface& i, Ipv4 from) {
    if (i.aclIn.isEmpty()) return true;
    for (const Acl& a : d.acls) {
        if (a.name != i.aclIn) continue;
        if (a.entries.isEmpty()) return true;  // a list without entries filters nothing
        AclPacket hello;
        hello.protocol = AclScope::Other;
        hello.source = from.value;
        hello.destination = kAllOspfRouters;
        for (const AclEntry& e : a.entries) {
            const AclScope scope = aclScope(a.extended, e);
            if (aclMatches(scope, hello)) return scope.permit;
        }
        return false;  // the implicit deny at the end
    }
    return true;  // nor does a list not defined
}

// The hellos a device's interfaces take, interface by interface: from each router on the
// same segment with an address in the same subnet whose hellos agree with its own and
// that its inbound list lets in. A device without an OSPF process takes none.
QVector<Hearing> hearings(const Network& n, int k) {
    Network::Memo::PerDevice* kept = n.memo() ? n.memo()->of(n, n.devices[k]) : nullptr;
    if (kept && kept->hearings) return *kept->hearings;
    QVector<Hearing> out;
    const Device& d = n.devices[k];
    if (d.ospf.isEmpty()) return out;
    std::optional<quint32> rid;
    for (const Enablement& enabled : enabledOn(n, d)) {
        const Interface& i = *enabled.i;
        qint64 area = 0;
        const OspfProcess* p = nullptr;
        // A loopback has no segment: nobody's hellos reach it.
        if (isLoopback(i) || !runsOspf(n, d, i, &area, &p)) continue;
        for (const Network::Endpoint& e : n.segment(k, i.name)) {
            const Device& od = n.devices[e.device];
            const Interface* found = od.findInterface(e.interfaceName);
            if (!found) continue;
            const Interface& o = *found;
            if (!o.hasAddress || o.mask.value != i.mask.value || (o.address.value & o.mask.value) != (i.address.value & i.mask.value))
                continue;
            qint64 oarea = 0;
            const OspfProcess* op = nullptr;
            if (!runsOspf(n, od, o, &oarea, &op) || oarea != area) continue;
            // Hellos that do not agree on their timers, or on whether the area is a stub,
            // or that fail authentication, are dropped.
            if (o.ospfHello() != i.ospfHello() || o.ospfDead() != i.ospfDead()) continue;
            if (p->stubAreas.contains(area) != op->stubAreas.contains(oarea)) continue;
            if (!authenticated(i, *p, area, o, *op, oarea)) continue;
            // Two routers of one router id take each other's hellos for their own.
            if (!rid) rid = n.ospfRouterId(d).value;
            if (*rid == n.ospfRouterId(od).value) continue;
            if (!takesHello(d, i, o.address)) continue;
            out.push_back({&i, p, e.device, &o});
        }
    }
    if (kept) kept->hearings = out;
    return out;
}

// A neighbour's hellos no longer taken whose dead timer still runs.
bool heldHearing(const Network& n, const QString& device, const QString& interfaceName, const QString& other, const QString& otherInterface) {
    if (n.ospfRun.held.isEmpty()) return false;
    const auto it = n.ospfRun.held.constFind(hearingKey(device, interfaceName, other, otherInterface));
    return it != n.ospfRun.held.cend() && it->deadAt > n.now;
}

// A router on a segment as its election weighs it, with what its hellos declare.
struct Candidate {
    QString port;  // "DEVICE|INTERFACE"
    int priority = 1;
    quint32 routerId = 0;
    QString dr, bdr;
};

// The higher priority, then the higher router id.
bool ahead(const Candidate& a, const Candidate* b) {
    return !b || a.priority > b->priority || (a.priority == b->priority && a.routerId > b->routerId);
}

// The election as if every router of the segment had come up at once: the designated
// router the highest of those that may be one (priority above 0), the backup the next.
Network::OspfView freshView(const Candidate& self, const QVector<Candidate>& neighbours) {
    QVector<const Candidate*> eligible;
    if (self.priority > 0) eligible << &self;
    for (const Candidate& c : neighbours)
        if (c.priority > 0) eligible << &c;
    std::sort(eligible.begin(), eligible.end(), [](const Candidate* a, const Candidate* b) { return ahead(*a, b); });
    Network::OspfView v;
    if (!eligible.isEmpty()) v.dr = eligible[0]->port;
    if (eligible.size() > 1) v.bdr = eligible[1]->port;
    return v;
}

// The election of one router on a segment, from what it and its neighbours declare: the
// backup is the highest of those that declare themselves backup, else of all, leaving
// out those that declare themselves designated; the designated router the highest of
// those that declare themselves so, else the backup. A router whose own part changes
// elects again with its new declaration. A designated router so stays until it goes.
QPair<QString, QString> elected(const Candidate& self, const QVector<Candidate>& neighbours) {
    auto run = [&](const QString& selfDr, const QString& selfBdr) {
        QVector<Candidate> all{self};
        all[0].dr = selfDr;
        all[0].bdr = selfBdr;
        all += neighbours;
        const Candidate* bdr = nullptr;
        bool declared = false;
        for (const Candidate& c : std::as_const(all)) {
            if (c.priority == 0 || c.dr == c.port) continue;
            const bool says = c.bdr == c.port;
            if (says && !declared) {
                bdr = &c;
                declared = true;
            } else if (says == declared && ahead(c, bdr)) {
                bdr = &c;
            }
        }
        const Candidate* dr = nullptr;
        for (const Candidate& c : std::as_const(all))
            if (c.priority > 0 && c.dr == c.port && ahead(c, dr)) dr = &c;
        if (!dr) dr = bdr;
        return QPair<QString, QString>{dr ? dr->port : QString(), bdr ? bdr->port : QString()};
    };
    QPair<QString, QString> out = run(self.dr, self.bdr);
    const bool wasDr = self.dr == self.port, wasBdr = self.bdr == self.port;
    if ((out.first == self.port) != wasDr || (out.second == self.port) != wasBdr) out = run(out.first, out.second);
    return out;
}

// An interface's view of its segment's election: as the console keeps it, else settled.
// While it waits, no neighbour declares a designated router (one that did would have
// ended the wait), so the election its wait ends in is the settled one: shown so ahead.
Network::OspfView viewOf(const Network& n, const Device& d, const Interface& i, const QVector<Candidate>& twoWay) {
    if (n.ospfRun.stepped)
        if (const auto it = n.ospfRun.views.constFind(portKey(d.name, i.name)); it != n.ospfRun.views.cend() && !it->waiting) return *it;
    return freshView(Candidate{portKey(d.name, i.name), i.ospfPriority, n.ospfRouterId(d).value, {}, {}}, twoWay);
}

}  // namespace

QVector<Network::Neighbour> Network::ospfNeighbours(const Device& d) const {
    QVector<Neighbour> out;
    if (d.ospf.isEmpty()) return out;
    Memo::PerDevice* kept = memo() ? memo()->ofNow(*this, d) : nullptr;
    if (kept && kept->neighbours) return *kept->neighbours;
    const int k = deviceIndex(d);
    const QVector<Hearing> heard = hearings(*this, k);
    QSet<QString> settled;
    for (qsizetype from = 0; from < heard.size();) {
        // The hellos one interface takes; which of their senders take its own (two-way);
        // then its view of the segment's election, and each neighbour's state by it.
        const Interface& i = *heard[from].mine;
        qsizetype to = from;
        while (to < heard.size() && heard[to].mine == &i) ++to;
        QVector<Candidate> twoWay;
        QVector<bool> mutual;
        for (qsizetype q = from; q < to; ++q) {
            const Hearing& h = heard[q];
            const Device& od = devices[h.other];
            settled.insert(hearingKey(d.name, i.name, od.name, h.theirs->name));
            const bool both = takesHello(od, *h.theirs, i.address) || heldHearing(*this, od.name, h.theirs->name, d.name, i.name);
            mutual << both;
            if (both) twoWay << Candidate{portKey(od.name, h.theirs->name), h.theirs->ospfPriority, ospfRouterId(od).value, {}, {}};
        }
        const OspfView view = viewOf(*this, d, i, twoWay);
        for (qsizetype q = from; q < to; ++q) {
            const Hearing& h = heard[q];
            const Interface& o = *h.theirs;
            const QString role = view.dr == portKey(devices[h.other].name, o.name)    ? QStringLiteral("DR")
                                 : view.bdr == portKey(devices[h.other].name, o.name) ? QStringLiteral("BDR")
                                                                                       : QStringLiteral("DROTHER");
            // On a shared segment a full neighbour needs a designated router: two routers
            // of priority 0 see each other and go no further. Hellos taken one way only
            // leave the neighbour in INIT.
            const QString state = pointToPoint(i)                                 ? (mutual[q - from] ? QStringLiteral("FULL/  -  ") : QStringLiteral("INIT/  -  "))
                                  : !mutual[q - from]                             ? QStringLiteral("INIT/DROTHER")
                                  : i.ospfPriority == 0 && o.ospfPriority == 0 ? QStringLiteral("2WAY/DROTHER")
                                                                                 : QStringLiteral("FULL/") + role;
            out.push_back({h.other, o.address.text(), i.name, state, o.name, o.ospfPriority, h.process->id});
        }
        from = to;
    }
    // Neighbours whose hellos no longer come through stay as last shown until their
    // dead timer runs out, while OSPF still runs where they were heard.
    for (auto it = ospfRun.held.cbegin(); it != ospfRun.held.cend(); ++it) {
        if (it->deadAt <= now || settled.contains(it.key())) continue;
        const QStringList key = it.key().split(u'|');
        if (key.value(0) != d.name) continue;
        const Interface* i = d.findInterface(key.value(1));
        if (i && runsOspf(*this, d, *i)) out.push_back(it->neighbour);
    }
    if (kept) kept->neighbours = out;
    return out;
}

QString Network::neighbourKey(const Device& d, const Neighbour& n) const {
    return d.name + QStringLiteral("|neighbour|") + n.interfaceName + u'|' + ospfRouterId(devices[n.device]).text() + u'|' + n.address;
}

QString Network::routeKey(const Device& d, const Route& r) {
    return d.name + QStringLiteral("|route|%1/%2|%3|%4").arg(r.network.text()).arg(r.length).arg(r.via, r.interfaceName);
}

QVector<Route> Network::connectedRoutes(const Device& d) const {
    QVector<Route> out;
    for (const Interface& i : d.interfaces) {
        if (!i.hasAddress || !lineUp(d, i)) continue;
        QVector<QPair<Ipv4, Ipv4>> addresses{{i.address, i.mask}};
        addresses += i.secondaries;
        for (const auto& [address, mask] : std::as_const(addresses)) {
            const int len = maskLength(mask.value);
            Route c;
            c.code = 'C';
            c.network = Ipv4{address.value & mask.value};
            c.length = len;
            c.interfaceName = i.name;
            out.push_back(c);
            if (len < 32) {
                Route l = c;
                l.code = 'L';
                l.network = address;
                l.length = 32;
                out.push_back(l);
            }
        }
    }
    return out;
}

// Static routes as the table holds them: those whose way is up (or that are kept
// regardless); of several to one prefix, those of the lowest distance. Distance 255 means
// never to be trusted: such a route stays in the configuration and is never used. A
// route to Null0 is always there.
QVector<Route> Network::usedStatics(const Device& d, const QVector<StaticRoute>& given, const std::function<QString(quint32)>& connectedVia) const {
    QVector<Route> statics;
    for (const StaticRoute& s : given) {
        if (s.distance >= 255) continue;
        Route r;
        r.code = 'S';
        r.network = s.network;
        r.length = maskLength(s.mask.value);
        r.distance = s.distance;
        const auto hop = Ipv4::parse(s.nextHop);
        const QString exit = hop ? s.exitInterface : s.nextHop;
        if (exit == kNull0) {
            r.interfaceName = kNull0;
        } else if (!exit.isEmpty()) {
            const Interface* i = d.findInterface(exit);
            if (!i || (!lineUp(d, *i) && !s.permanent)) continue;
            r.interfaceName = exit;
        } else if (connectedVia(hop->value).isEmpty() && !s.permanent) {
            continue;  // next hop not reachable
        }
        if (hop) r.via = hop->text();
        r.candidateDefault = r.length == 0;
        statics.push_back(r);
    }
    QHash<quint64, int> lowest;  // per prefix
    auto prefix = [](const Route& r) { return prefixKey(r.network.value, r.length); };
    for (const Route& r : std::as_const(statics)) {
        const auto it = lowest.find(prefix(r));
        if (it == lowest.end()) lowest.insert(prefix(r), r.distance);
        else *it = std::min(*it, r.distance);
    }
    statics.removeIf([&](const Route& r) { return r.distance > lowest.value(prefix(r)); });
    return statics;
}

QVector<Route> Network::staticRoutes(const Device& d, const QVector<Route>& connected) const {
    return usedStatics(d, d.routes, [&](quint32 address) -> QString {
        for (const Route& r : connected)
            if (r.code == 'C' && (address & maskOf(r.length)) == r.network.value) return r.interfaceName;
        return {};
    });
}

// OSPF: shortest paths over the full adjacencies whose ends agree on the link's kind,
// each router's enabled networks advertised; none for a prefix the device holds as
// connected.
QMap<quint64, Route> Network::ospfOffers(const Device& d, const std::function<bool(quint64)>& connected) const {
    const int self = deviceIndex(d);
    const int n = int(devices.size());
    // The areas each router runs OSPF in (on its up interfaces), and which of them are stubs.
    QVector<QSet<qint64>> areasOf(n), stubsOf(n);
    for (int k = 0; k < n; ++k)
        for (const Enablement& enabled : enabledOn(*this, devices[k])) {
            const Interface& i = *enabled.i;
            qint64 area = 0;
            const OspfProcess* p = nullptr;
            if (!ospfEnabled(devices[k], i, &area, &p) || !lineUp(devices[k], i)) continue;
            areasOf[k].insert(area);
            if (p->stubAreas.contains(area)) stubsOf[k].insert(area);
        }
    // External routes flood through the areas that are not stubs: a router takes them,
    // and passes its own on, only through one of those.
    auto floodsExternals = [&](int k) { return areasOf[k].size() > stubsOf[k].size(); };
    QVector<int> dist(n, INT_MAX);
    QVector<QString> firstVia(n), firstIf(n);
    QVector<bool> done(n, false);
    dist[self] = 0;
    for (int round = 0; round < n; ++round) {
        int u = -1;
        for (int k = 0; k < n; ++k)
            if (!done[k] && dist[k] != INT_MAX && (u < 0 || dist[k] < dist[u])) u = k;
        if (u < 0) break;
        done[u] = true;
        for (const Neighbour& nb : ospfNeighbours(devices[u])) {
            if (!nb.full()) continue;
            const Interface* mine = devices[u].findInterface(nb.interfaceName);
            const Interface* theirs = devices[nb.device].findInterface(nb.otherInterface);
            if (!mine || !theirs || pointToPoint(*mine) != pointToPoint(*theirs)) continue;
            const int c = dist[u] + ospfCost(devices[u], *mine);
            if (c < dist[nb.device]) {
                dist[nb.device] = c;
                firstVia[nb.device] = u == self ? nb.address : firstVia[u];
                firstIf[nb.device] = u == self ? nb.interfaceName : firstIf[u];
            }
        }
    }
    // Of two OSPF routes to a prefix: within the area before between areas, both before
    // external type 1, then type 2; then the lower metric.
    auto rank = [](const Route& r) { return r.external ? (r.externalType == 1 ? 2 : 3) : r.interArea ? 1 : 0; };
    QMap<quint64, Route> best;
    auto offer = [&](const Route& r) {
        const quint64 k = prefixKey(r.network.value, r.length);
        const auto it = best.constFind(k);
        if (it == best.cend() || rank(*it) > rank(r) || (rank(*it) == rank(r) && it->metric > r.metric)) best.insert(k, r);
    };
    auto learned = [&](int k, quint32 net, int len) {
        Route r;
        r.code = 'O';
        r.network = Ipv4{net};
        r.length = len;
        r.distance = 110;
        r.via = firstVia[k];
        r.interfaceName = firstIf[k];
        r.origin = k;
        r.forwardMetric = dist[k];
        return r;
    };
    const bool takesExternals = floodsExternals(self);
    for (int k = 0; k < n; ++k) {
        if (k == self || dist[k] == INT_MAX) continue;
        const Device& od = devices[k];
        for (const Enablement& enabled : enabledOn(*this, od)) {
            const Interface& i = *enabled.i;
            qint64 area = 0;
            if (!ospfEnabled(od, i, &area) || !lineUp(od, i)) continue;
            const bool lo = isLoopback(i);
            const int len = lo ? 32 : maskLength(i.mask.value);
            const quint32 net = lo ? i.address.value : (i.address.value & i.mask.value);
            if (connected(prefixKey(net, len))) continue;
            Route r = learned(k, net, len);
            r.metric = dist[k] + ospfCost(od, i);
            r.interArea = !areasOf[self].contains(area);
            offer(r);
        }
        // A border router of a stub area sends a default into it, for the routers that
        // have no other area.
        if (!areasOf[self].isEmpty() && stubsOf[self].size() == areasOf[self].size() && areasOf[k].size() > 1) {
            const bool borders = std::any_of(stubsOf[self].cbegin(), stubsOf[self].cend(), [&](qint64 a) { return stubsOf[k].contains(a); });
            if (borders) {
                Route r = learned(k, 0, 0);
                r.interArea = true;
                r.candidateDefault = true;
                r.metric = dist[k] + 1;
                offer(r);
            }
        }
        if (!takesExternals || !floodsExternals(k)) continue;
        // A default is originated only while the router's own table holds one
        // (a static default whose next hop is reachable), or always when told so.
        // Type 2 keeps the metric it was given (1 unless set); type 1 adds the way there.
        for (const OspfProcess& p : od.ospf) {
            if (!p.defaultOriginate || (!p.defaultAlways && !hasStaticDefault(od))) continue;
            Route r = learned(k, 0, 0);
            r.external = true;
            r.externalType = p.defaultMetricType;
            r.candidateDefault = true;
            r.metric = p.defaultMetric.value_or(1) + (p.defaultMetricType == 1 ? dist[k] : 0);
            offer(r);
            break;
        }
        // Static and connected routes redistributed: external, type 2, metric 20. Without
        // "subnets" only whole classful networks go, and the default never does.
        bool redistributes = false;
        for (const OspfProcess& p : od.ospf) redistributes = redistributes || !p.redistribute.isEmpty();
        if (!redistributes) continue;
        const QVector<Route> theirConnected = connectedRoutes(od);
        QVector<Route> theirs;
        for (const OspfProcess& p : od.ospf)
            for (auto kind = p.redistribute.cbegin(); kind != p.redistribute.cend(); ++kind) {
                const QVector<Route> from = kind.key() == QLatin1String("static") ? staticRoutes(od, theirConnected) : theirConnected;
                for (const Route& x : from) {
                    if (x.code == 'L' || x.length == 0) continue;
                    if (!kind.value() && x.length != classLength(x.network.value)) continue;
                    theirs << x;
                }
            }
        for (const Route& x : std::as_const(theirs)) {
            if (connected(prefixKey(x.network.value, x.length))) continue;
            Route r = learned(k, x.network.value, x.length);
            r.external = true;
            r.externalType = 2;
            r.metric = 20;
            offer(r);
        }
    }
    return best;
}

QVector<Route> Network::routes(const Device& d) const {
    QVector<Route> out = connectedRoutes(d);
    QSet<quint64> connected;  // network << 8 | length
    for (const Route& r : std::as_const(out))
        if (r.code == 'C') connected.insert(prefixKey(r.network.value, r.length));
    auto connectedVia = [&](quint32 address) -> QString {
        for (const Route& r : std::as_const(out))
            if (r.code == 'C' && (address & maskOf(r.length)) == r.network.value) return r.interfaceName;
        return {};
    };
    auto byAddress = [](const Route& a, const Route& b) {
        if (a.network.value != b.network.value) return a.network.value < b.network.value;
        return a.length < b.length;
    };
    if (!d.ipRouting) {
        // A device that does not route reaches other networks through its default gateway.
        if (d.defaultGateway && !connectedVia(d.defaultGateway->value).isEmpty()) {
            Route g;
            g.code = 'S';
            g.candidateDefault = true;
            g.via = d.defaultGateway->text();
            out.push_back(g);
        }
        std::stable_sort(out.begin(), out.end(), byAddress);
        return out;
    }
    out += staticRoutes(d, out);
    if (!d.ospf.isEmpty()) {
        const QMap<quint64, Route> best = ospfOffers(d, [&](quint64 prefix) { return connected.contains(prefix); });
        // Of a static and an OSPF route to one prefix, the lower distance wins.
        QHash<quint64, int> staticDistance;
        for (const Route& r : std::as_const(out))
            if (r.code == 'S') staticDistance.insert(prefixKey(r.network.value, r.length), r.distance);
        QSet<quint64> beaten;
        QVector<Route> learnedRoutes;
        for (auto it = best.cbegin(); it != best.cend(); ++it) {
            const auto d = staticDistance.constFind(it.key());
            if (d != staticDistance.cend() && *d <= it->distance) continue;
            if (d != staticDistance.cend()) beaten.insert(it.key());
            learnedRoutes.push_back(*it);
        }
        if (!beaten.isEmpty()) out.removeIf([&](const Route& r) { return r.code == 'S' && beaten.contains(prefixKey(r.network.value, r.length)); });
        out += learnedRoutes;
    }
    std::stable_sort(out.begin(), out.end(), byAddress);
    return out;
}

QVector<Route> Network::ospfRoutes(const Device& d) const {
    QVector<Route> out;
    if (!d.ipRouting || d.ospf.isEmpty()) return out;
    // The first up interface with an address (its own or a secondary) that matches: the
    // device's connected routes as connectedRoutes() makes them, read in their order.
    auto firstConnected = [&](const auto& matches) -> const Interface* {
        for (const Interface& i : d.interfaces) {
            if (!i.hasAddress) continue;
            bool hit = matches(i.address.value, i.mask.value);
            for (const auto& [a, m] : i.secondaries) hit = hit || matches(a.value, m.value);
            if (hit && lineUp(d, i)) return &i;
        }
        return nullptr;
    };
    // Whether the device holds a prefix as connected: the first few asked are looked for
    // one by one (what a learned prefix or two costs, against gathering a table of
    // thousands); past those, the device's prefixes are gathered once.
    QSet<quint64> held;
    int asked = 0;
    auto connected = [&](quint64 prefix) {
        if (++asked == 9)
            for (const Interface& i : d.interfaces) {
                if (!i.hasAddress || !lineUp(d, i)) continue;
                held.insert(prefixKey(i.address.value & i.mask.value, maskLength(i.mask.value)));
                for (const auto& [a, m] : i.secondaries) held.insert(prefixKey(a.value & m.value, maskLength(m.value)));
            }
        if (asked >= 9) return held.contains(prefix);
        return firstConnected([&](quint32 a, quint32 m) { return prefixKey(a & m, maskLength(m)) == prefix; }) != nullptr;
    };
    const QMap<quint64, Route> best = ospfOffers(d, connected);
    if (best.isEmpty()) return out;
    // Of a static and an OSPF route to one prefix, the lower distance wins: the static
    // routes to the learned prefixes, as the table holds them.
    QVector<StaticRoute> given;
    for (const StaticRoute& s : d.routes)
        if (best.contains(prefixKey(s.network.value, maskLength(s.mask.value)))) given << s;
    QHash<quint64, int> staticDistance;
    if (!given.isEmpty()) {
        auto connectedVia = [&](quint32 address) {
            const Interface* i = firstConnected([&](quint32 a, quint32 m) { return (address & maskOf(maskLength(m))) == (a & m); });
            return i ? i->name : QString();
        };
        for (const Route& r : usedStatics(d, given, connectedVia)) staticDistance.insert(prefixKey(r.network.value, r.length), r.distance);
    }
    // In the table's order: by address, then length (the order of the keys).
    for (auto it = best.cbegin(); it != best.cend(); ++it) {
        const auto s = staticDistance.constFind(it.key());
        if (s == staticDistance.cend() || *s > it->distance) out.push_back(*it);
    }
    return out;
}

// ---- OSPF in time ----------------------------------------------------------------

namespace {

// The seconds an interface waits, from when OSPF comes up on it, before it elects: its dead interval.
qint64 waitOf(const Network& n, const QString& port) {
    const qsizetype bar = port.indexOf(u'|');
    const Device* d = n.find(port.left(bar));
    const Interface* i = d ? d->findInterface(port.mid(bar + 1)) : nullptr;
    return qint64(i ? i->ospfDead() : 40) * 1000;
}

// The routers of every segment as their elections weigh them: per interface OSPF runs
// on, the neighbours it is two-way with (those it is held with count), leaving out the
// interfaces `absent`. An interface of a point-to-point network elects nothing, and its
// hellos name no designated router.
struct Segments {
    QHash<QString, Candidate> ports;
    QSet<QString> electing;  // those of a broadcast network
    QHash<QString, QStringList> neighbours;
};

Segments segmentsOf(const Network& n, const QSet<QString>& absent) {
    Segments out;
    for (int k = 0; k < n.devices.size(); ++k) {
        const Device& d = n.devices[k];
        if (d.ospf.isEmpty()) continue;
        const quint32 rid = n.ospfRouterId(d).value;
        for (const Enablement& enabled : enabledOn(n, d)) {
            const Interface& i = *enabled.i;
            if (isLoopback(i) || !runsOspf(n, d, i)) continue;
            const QString port = portKey(d.name, i.name);
            if (absent.contains(port)) continue;
            out.ports.insert(port, Candidate{port, i.ospfPriority, rid, {}, {}});
            if (!Network::pointToPoint(i)) out.electing.insert(port);
        }
        // Two-way: hellos taken both ways, or kept by a dead timer still running.
        QSet<QString> settled;
        for (const Hearing& h : hearings(n, k)) {
            const Device& od = n.devices[h.other];
            const QString mine = portKey(d.name, h.mine->name), theirs = portKey(od.name, h.theirs->name);
            settled.insert(hearingKey(d.name, h.mine->name, od.name, h.theirs->name));
            if (absent.contains(mine) || absent.contains(theirs)) continue;
            if (takesHello(od, *h.theirs, h.mine->address) || heldHearing(n, od.name, h.theirs->name, d.name, h.mine->name))
                out.neighbours[mine] << theirs;
        }
        for (auto it = n.ospfRun.held.cbegin(); it != n.ospfRun.held.cend(); ++it) {
            const QStringList key = it.key().split(u'|');
            if (key.value(0) != d.name || it->deadAt <= n.now || settled.contains(it.key())) continue;
            const QString mine = portKey(key.value(0), key.value(1)), theirs = portKey(key.value(2), key.value(3));
            if (out.ports.contains(mine) && !absent.contains(theirs)) out.neighbours[mine] << theirs;
        }
    }
    return out;
}

}  // namespace

// The elections, moved on to now: interfaces OSPF no longer runs on are forgotten; new
// ones wait (or, at the first step, are elected as if all had come up at once); a
// waiting interface elects when its wait is over or a neighbour declares itself backup,
// or designated with no backup; then every election follows what the neighbours declare,
// round by round, until none changes.
static void electAll(Network& n, bool first, const QSet<QString>& absent) {
    const Segments s = segmentsOf(n, absent);
    auto& views = n.ospfRun.views;
    views.removeIf([&](const QHash<QString, Network::OspfView>::iterator& it) { return !s.electing.contains(it.key()); });
    QStringList ports(s.electing.cbegin(), s.electing.cend());
    ports.sort();
    auto neighboursOf = [&](const QString& port, const QHash<QString, Network::OspfView>& declared) {
        QVector<Candidate> out;
        for (const QString& other : s.neighbours.value(port)) {
            if (!s.ports.contains(other)) continue;
            Candidate c = s.ports.value(other);
            if (const auto v = declared.constFind(other); v != declared.cend() && !v->waiting) {
                c.dr = v->dr;
                c.bdr = v->bdr;
            }
            out << c;
        }
        return out;
    };
    for (const QString& port : std::as_const(ports)) {
        if (views.contains(port)) continue;
        Network::OspfView v;
        if (first) v = freshView(s.ports.value(port), neighboursOf(port, {}));
        else {
            v.upAt = n.now;
            v.waiting = true;
        }
        views.insert(port, v);
    }
    if (Network::Memo* m = n.memo()) m->runChanged();
    // Fresh views are elected again by their neighbours' declarations at the next step.
    n.ospfRun.settled = false;
    if (first) return;
    for (int round = 0; round < 16; ++round) {
        const QHash<QString, Network::OspfView> declared = views;
        bool changed = false;
        for (const QString& port : std::as_const(ports)) {
            Network::OspfView& v = views[port];
            const QVector<Candidate> around = neighboursOf(port, declared);
            if (v.waiting) {
                bool seen = n.now >= v.upAt + waitOf(n, port);
                for (const Candidate& c : around) seen = seen || c.bdr == c.port || (c.dr == c.port && c.bdr.isEmpty());
                if (!seen) continue;
                v.waiting = false;
                changed = true;
            }
            Candidate self = s.ports.value(port);
            const Network::OspfView& was = declared.value(port);
            if (!was.waiting) {
                self.dr = was.dr;
                self.bdr = was.bdr;
            }
            const auto [dr, bdr] = elected(self, around);
            if (dr != v.dr || bdr != v.bdr) {
                v.dr = dr;
                v.bdr = bdr;
                changed = true;
            }
        }
        if (!changed) {
            n.ospfRun.settled = true;
            break;
        }
    }
    if (Network::Memo* m = n.memo()) m->runChanged();
}

void Network::ospfStep() {
    const bool first = !ospfRun.stepped;
    ospfRun.stepped = true;
    if (Memo* m = memo()) m->runChanged();
    // The hellos taken now, by the configuration.
    QSet<QString> heard;
    for (int k = 0; k < devices.size(); ++k)
        for (const Hearing& h : hearings(*this, k)) {
            const QString key = hearingKey(devices[k].name, h.mine->name, devices[h.other].name, h.theirs->name);
            heard.insert(key);
            if (!ospfRun.heardSince.contains(key)) ospfRun.heardSince.insert(key, first ? 0 : now);
        }
    auto receiverRuns = [&](const QString& key) {
        const QStringList k = key.split(u'|');
        const Device* d = find(k.value(0));
        const Interface* i = d ? d->findInterface(k.value(1)) : nullptr;
        return i && runsOspf(*this, *d, *i) ? i : nullptr;
    };
    // Those no longer taken where OSPF still runs: the neighbour stays, as last shown,
    // until the dead interval has passed since its last hello (hellos come every hello
    // interval from when the first came).
    for (auto it = ospfRun.heardSince.begin(); it != ospfRun.heardSince.end();) {
        if (heard.contains(it.key())) {
            ++it;
            continue;
        }
        const Interface* i = receiverRuns(it.key());
        const auto shown = ospfRun.lastShown.constFind(it.key());
        if (i && shown != ospfRun.lastShown.cend() && !ospfRun.held.contains(it.key())) {
            const qint64 hello = qint64(i->ospfHello()) * 1000;
            const qint64 lastHello = it.value() + std::max<qint64>(0, now - it.value()) / hello * hello;
            const qint64 deadAt = lastHello + qint64(i->ospfDead()) * 1000;
            if (deadAt > now) ospfRun.held.insert(it.key(), {*shown, deadAt});
        }
        it = ospfRun.heardSince.erase(it);
    }
    // A dead timer ends when the hellos come through again, when it runs out, or when
    // OSPF stops where they were heard.
    ospfRun.held.removeIf([&](const QHash<QString, OspfHeld>::iterator& it) {
        return heard.contains(it.key()) || it->deadAt <= now || !receiverRuns(it.key());
    });
    if (Memo* m = memo()) m->runChanged();
    electAll(*this, first, {});
    // What each neighbour is shown as now: what a dead timer keeps.
    ospfRun.lastShown.clear();
    for (const Device& d : devices)
        for (const Neighbour& nb : ospfNeighbours(d)) {
            const QString key = hearingKey(d.name, nb.interfaceName, devices[nb.device].name, nb.otherInterface);
            if (heard.contains(key)) ospfRun.lastShown.insert(key, nb);
        }
}

void Network::ospfRestart(int device, int process) {
    if (device < 0 || device >= devices.size()) return;
    const Device& d = devices[device];
    QSet<QString> gone;
    for (const Interface& i : d.interfaces) {
        const OspfProcess* p = nullptr;
        if (ospfEnabled(d, i, nullptr, &p) && (process == 0 || p->id == process)) gone.insert(portKey(d.name, i.name));
    }
    // Every hello to or from them is forgotten: no dead timer runs for them.
    auto involved = [&](const QString& key) {
        const QStringList k = key.split(u'|');
        return gone.contains(portKey(k.value(0), k.value(1))) || gone.contains(portKey(k.value(2), k.value(3)));
    };
    ospfRun.heardSince.removeIf([&](const QHash<QString, qint64>::iterator& it) { return involved(it.key()); });
    ospfRun.lastShown.removeIf([&](const QHash<QString, Neighbour>::iterator& it) { return involved(it.key()); });
    ospfRun.held.removeIf([&](const QHash<QString, OspfHeld>::iterator& it) { return involved(it.key()); });
    for (const QString& port : std::as_const(gone)) ospfRun.views.remove(port);
    if (Memo* m = memo()) m->runChanged();
    if (ospfRun.stepped) electAll(*this, false, gone);
}

std::optional<qint64> Network::ospfNextEvent() const {
    std::optional<qint64> next;
    auto sooner = [&](qint64 at) {
        if (!next || at < *next) next = at;
    };
    for (const OspfHeld& h : ospfRun.held) sooner(h.deadAt);
    for (auto it = ospfRun.views.cbegin(); it != ospfRun.views.cend(); ++it)
        if (it->waiting) sooner(it->upAt + waitOf(*this, it.key()));
    return next;
}

Network::OspfRole Network::ospfRole(const Device& d, const Interface& i) const {
    if (pointToPoint(i)) return {QStringLiteral("POINT_TO_POINT"), {}, {}};
    QVector<Candidate> twoWay;
    for (const Hearing& h : hearings(*this, indexOf(d.name))) {
        if (h.mine != &i) continue;
        const Device& od = devices[h.other];
        if (takesHello(od, *h.theirs, i.address) || heldHearing(*this, od.name, h.theirs->name, d.name, i.name))
            twoWay << Candidate{portKey(od.name, h.theirs->name), h.theirs->ospfPriority, ospfRouterId(od).value, {}, {}};
    }
    const OspfView v = viewOf(*this, d, i, twoWay);
    const QString self = portKey(d.name, i.name);
    return {v.dr == self ? QStringLiteral("DR") : v.bdr == self ? QStringLiteral("BDR") : QStringLiteral("DROTHER"), v.dr, v.bdr};
}

int Network::ospfDeadLeft(const Device& d, const Neighbour& n) const {
    const QString key = hearingKey(d.name, n.interfaceName, devices[n.device].name, n.otherInterface);
    qint64 left = 0;
    if (const auto held = ospfRun.held.constFind(key); held != ospfRun.held.cend() && !ospfRun.heardSince.contains(key)) {
        left = held->deadAt - now;
    } else {
        // The dead interval starts again at every hello, which comes every hello interval
        // from when the first came: a little of it has always gone by.
        const Interface* i = d.findInterface(n.interfaceName);
        const qint64 hello = qint64(i ? i->ospfHello() : 10) * 1000, dead = qint64(i ? i->ospfDead() : 40) * 1000;
        const qint64 since = ospfRun.heardSince.value(key, upSince.value(neighbourKey(d, n), 0));
        left = dead - std::max<qint64>(0, now - since) % hello;
    }
    return int(std::max<qint64>(0, left - 1) / 1000);
}

}  // namespace SimConsole
