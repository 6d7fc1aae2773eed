#pragma once
// The devices of a router console and what they know: interfaces, addresses,
// routes, OSPF, VLANs, access lists, NAT, DHCP pools, SSH and lines; links between
// interfaces; and the show tables computed from that state. Plain data, no windows.
// The model and its layer-2 walk are in network.cpp, routes and OSPF in
// network_routing.cpp, the running configuration in network_config.cpp, the other
// show tables in network_show.cpp, ping and traceroute in network_ping.cpp.

#include "accesslists.h"
#include "addresses.h"
#include "vlanlists.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QVector>
#include <array>
#include <functional>
#include <optional>

namespace SimConsole {

struct Interface {
    QString name;            // full name, e.g. GigabitEthernet0/0
    bool shutdown = true;
    bool hasAddress = false;
    Ipv4 address, mask;
    QVector<QPair<Ipv4, Ipv4>> secondaries;  // address, mask
    bool dhcpClient = false; // "ip address dhcp"
    QString description;
    QString duplex, speed;   // empty: auto
    // Switch ports
    bool switchport = false;
    // The mode set: access or trunk (modeSet), else dynamic, which negotiates with the
    // port at the other end; desirable asks for a trunk, auto (the default) waits to be asked.
    bool trunk = false;
    bool modeSet = false;    // "switchport mode access|trunk" was given
    QString dynamic;         // "auto" or "desirable" as given; empty: never given (auto)
    bool desirable() const { return !modeSet && dynamic == QLatin1String("desirable"); }
    bool trunkEncapsulation = false;
    bool nonegotiate = false;  // "switchport nonegotiate"
    bool portfast = false;
    bool portfastTrunk = false;  // "spanning-tree portfast trunk"
    bool bpduGuard = false;      // "spanning-tree bpduguard enable"
    int accessVlan = 1;
    int voiceVlan = 0;       // "switchport voice vlan N": the phones' VLAN; 0: none
    QString allowedVlans;    // empty: all; else "none" or ranges ("10,20,30-32")
    int nativeVlan = 1;
    // Routed subinterfaces
    int dot1q = 0;
    bool nativeDot1q = false;
    QString natSide;         // "inside", "outside" or empty
    QString aclIn, aclOut;
    // "ip helper-address A": a DHCP request a host sends here is relayed to A.
    QVector<Ipv4> helperAddresses;
    int bandwidth = 0;       // "bandwidth": kbit/s; 0: the type's own
    int mtu = 0, ipMtu = 0;  // "mtu", "ip mtu": bytes; 0: the default
    bool cdpEnabled = true;  // "no cdp enable": no neighbour discovery on this interface
    // OSPF enabled on the interface itself ("ip ospf 1 area 0"); 0: by network statements.
    int ospfProcess = 0;
    qint64 ospfArea = 0;
    // OSPF timers in seconds as set ("ip ospf hello-interval", "dead-interval"); 0: not
    // set, the hello every 10 seconds and the dead interval four hellos.
    int helloInterval = 0, deadInterval = 0;
    int ospfHello() const { return helloInterval ? helloInterval : 10; }
    int ospfDead() const { return deadInterval ? deadInterval : 4 * ospfHello(); }
    int ospfPriority = 1;        // "ip ospf priority": 0 never becomes the designated router
    int ospfCost = 0;            // "ip ospf cost": 0: from the bandwidth and the reference bandwidth
    QString ospfNetworkType;     // "point-to-point", or empty: the type's own (broadcast on Ethernet)
    // "message-digest" or "plain" ("ip ospf authentication" alone) set here; empty: as the area says.
    QString ospfAuthentication;
    QString ospfAuthKey;         // "ip ospf authentication-key KEY": the plain-text key
    QMap<int, QString> ospfKeys; // "ip ospf message-digest-key N md5 KEY": the keys by number
    QStringList ipv6;        // "ipv6 address": prefixes as shown ("2001:DB8:1::1/64")
    // Port security on an access port.
    bool portSecurity = false;
    int secureMaximum = 1;
    QString secureViolation;  // empty: shutdown
    bool secureSticky = false;
    // What the interface does for the hosts beyond it that changes no route: ICMP
    // redirects and unreachables sent, ARP answered for others, directed broadcasts
    // forwarded (each as the router starts but the last).
    bool ipRedirects = true, ipUnreachables = true, proxyArp = true, directedBroadcast = false;
    QString stormBroadcast;  // "storm-control broadcast level": the levels as shown ("50.00"); empty: none

    bool allows(int vlan) const;  // a trunk carries the VLAN
    // Holds the address, as its primary or a secondary address.
    bool holds(Ipv4 a) const;
};

// A device's interfaces in the order the console shows them: the physical interfaces
// in the order the device has them, each followed by its subinterfaces, then the
// loopbacks, then the VLAN interfaces, each by number; found by name through an index.
// An interface keeps its name for life: settings change in place, the name never does.
// Iterators and pointers into the list hold until an interface is added or removed.
class InterfaceList {
public:
    using iterator = QVector<Interface>::iterator;
    using const_iterator = QVector<Interface>::const_iterator;
    iterator begin() { return m_items.begin(); }
    iterator end() { return m_items.end(); }
    const_iterator begin() const { return m_items.cbegin(); }
    const_iterator end() const { return m_items.cend(); }
    const_iterator cbegin() const { return m_items.cbegin(); }
    const_iterator cend() const { return m_items.cend(); }
    qsizetype size() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    Interface& operator[](qsizetype i) { return m_items[i]; }
    const Interface& operator[](qsizetype i) const { return m_items[i]; }
    // Whether two lists are one copy (neither changed since one was copied from the other).
    bool isSharedWith(const InterfaceList& other) const { return m_items.isSharedWith(other.m_items); }

    Interface* find(const QString& name);
    const Interface* find(const QString& name) const;
    // The position of an interface in the order; -1 when there is none of that name.
    qsizetype indexOf(const QString& name) const { return m_index.value(name, -1); }
    // Adds an interface (of a name not there yet) where the order puts it.
    Interface& add(const Interface& i);
    // Removes the interfaces a predicate holds for.
    void removeIf(const std::function<bool(const Interface&)>& removed);
    // A physical interface and its subinterfaces, which follow it: positions [first, last).
    QPair<qsizetype, qsizetype> family(const QString& port) const;
    // The position of an interface of this list by its address; -1 for one elsewhere.
    qsizetype positionOf(const Interface* i) const {
        const Interface* first = m_items.constData();
        const std::less<const Interface*> before;
        return !before(i, first) && before(i, first + m_items.size()) ? i - first : -1;
    }

private:
    // Where a name stands in the order: loopbacks (rank 1) and VLAN interfaces (rank 2)
    // after the physical interfaces and their subinterfaces (rank 0, by their port's
    // place), each by the numbers in its name ("0/0.10" is 0, 0, 10), so that a port
    // comes before its subinterfaces. Kept beside each interface, so that adding one
    // costs a binary search and no text.
    struct Place {
        int rank = 0;
        int port = -1;  // rank 0: the place of the physical interface among the physical ones
        QVarLengthArray<int, 4> numbers;
        bool operator<(const Place& o) const;
    };
    Place placeOf(const QString& name) const;

    QVector<Interface> m_items;
    QVector<Place> m_places;          // beside m_items
    QHash<QString, qsizetype> m_index;  // name -> position
    int m_ports = 0;                  // physical interfaces added
};

struct StaticRoute {
    Ipv4 network, mask;
    QString nextHop;  // an address, or an interface's full name; "Null0": the packets are discarded
    // With both an exit interface and a next hop ("ip route N M IF HOP"): the interface's
    // full name, and nextHop the address. Empty otherwise.
    QString exitInterface;
    int distance = 1;
    QString name;         // "name WORD": a label, kept as typed
    bool permanent = false;  // kept in the table while its interface is down
    qint64 tag = 0;
    // One route of the configuration: the same prefix through the same way.
    bool operator==(const StaticRoute& o) const {
        return network == o.network && mask == o.mask && nextHop == o.nextHop && exitInterface == o.exitInterface;
    }
};

struct Ipv6Route {
    QString prefix;   // network prefix as shown ("2001:DB8:2::/64")
    QString nextHop;  // an address as shown, or an interface's full name
    bool operator==(const Ipv6Route&) const = default;
};

struct OspfNetwork {
    Ipv4 network, wildcard;
    qint64 area = 0;
    bool operator==(const OspfNetwork&) const = default;
};

struct OspfProcess {
    int id = 0;
    std::optional<Ipv4> routerId;
    QVector<OspfNetwork> networks;
    QStringList passive;
    bool passiveDefault = false;  // "passive-interface default": all but those in `active`
    QStringList active;           // "no passive-interface" under the default
    bool defaultOriginate = false;
    bool defaultAlways = false;
    std::optional<int> defaultMetric;  // the originated default's metric; none: 1
    int defaultMetricType = 2;         // external type 1 or 2
    QVector<qint64> md5Areas;          // "area A authentication message-digest", in order
    QVector<qint64> stubAreas;         // "area A stub", in order: no external routes, a default from the border
    int referenceBandwidth = 100;      // "auto-cost reference-bandwidth": Mbit/s an interface of cost 1 runs at
    // "redistribute static|connected [subnets]": the kind, and whether "subnets" was given.
    QMap<QString, bool> redistribute;
    // The router id the process runs with, when a new one was set while it had
    // neighbours: the new one waits for "clear ip ospf process".
    std::optional<Ipv4> idInUse;
    bool isPassive(const QString& interfaceName) const {
        return passiveDefault ? !active.contains(interfaceName) : passive.contains(interfaceName);
    }
    QVector<qint64> plainAreas;        // "area A authentication": the key in plain text, in order
    // "log-adjacency-changes": empty as the router starts (a line per neighbour up or
    // down), "detail" (every step), or "none" ("no log-adjacency-changes").
    QString adjacencyLog;
};

struct NatRule {
    bool isStatic = false;
    QString list, interfaceName;  // dynamic: to an interface's address
    QString pool;                 // dynamic: to a pool's addresses
    bool overload = false;
    Ipv4 local, global;           // static
    // A static entry of one port: "tcp" or "udp" and the two ports; empty and 0 for a
    // whole address.
    QString protocol;
    int localPort = 0, globalPort = 0;
    bool operator==(const NatRule& o) const {
        return isStatic == o.isStatic && list == o.list && interfaceName == o.interfaceName && pool == o.pool &&
               overload == o.overload && local == o.local && global == o.global && protocol == o.protocol &&
               localPort == o.localPort && globalPort == o.globalPort;
    }
};

// A device's translation rules in the order given. Its static entries are also found by
// either end, so that a paste of thousands of them is checked entry by entry at once:
// no two static entries of one protocol share an inside end or a global end.
class NatRules {
public:
    using const_iterator = QVector<NatRule>::const_iterator;
    const_iterator begin() const { return m_items.cbegin(); }
    const_iterator end() const { return m_items.cend(); }
    const_iterator cbegin() const { return m_items.cbegin(); }
    const_iterator cend() const { return m_items.cend(); }
    qsizetype size() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    const NatRule& operator[](qsizetype i) const { return m_items[i]; }
    bool isSharedWith(const NatRules& other) const { return m_items.isSharedWith(other.m_items); }

    void push_back(const NatRule& r);
    void removeIf(const std::function<bool(const NatRule&)>& removed);
    // The first static entry of a static rule's protocol with its inside end or its
    // global end (address and port); null when there is none.
    const NatRule* staticSharingAnEnd(const NatRule& r) const;

private:
    // An end of a static entry: its protocol, and its address and port as one number.
    using End = QPair<QString, quint64>;
    static End insideEnd(const NatRule& r) { return {r.protocol, (quint64(r.local.value) << 32) | quint32(r.localPort)}; }
    static End globalEnd(const NatRule& r) { return {r.protocol, (quint64(r.global.value) << 32) | quint32(r.globalPort)}; }
    void index(qsizetype at);

    QVector<NatRule> m_items;
    QHash<End, qsizetype> m_inside, m_global;  // the first static entry with that end
};

struct NatPool {
    QString name;
    Ipv4 first, last, mask;
};

struct DhcpPool {
    QString name;
    std::optional<Ipv4> network, mask;
    QStringList defaultRouters, dnsServers;
    QString domain;
    QString lease;  // as configured ("7", "0 12", "infinite"); empty: the default
    QStringList netbiosServers;  // "netbios-name-server"
};

// One terminal line; the configuration groups neighbours with the same settings.
struct LineConfig {
    QString kind;  // "con" or "vty"
    int number = 0;
    QString password;
    bool passwordEncrypted = false;
    // How a line checks who comes in: "", "login" (the line's password) or "login
    // local" (the users). The virtual terminal lines start with "login", so that they
    // refuse every session until a password is set; the console starts without.
    QString login;
    static QString loginByDefault(const QString& kind) { return kind == QLatin1String("vty") ? QStringLiteral("login") : QString(); }
    // The protocols "transport input" lets in, as a set: "ssh", "telnet", or "all" or
    // "none" alone; empty: never set.
    QSet<QString> transport;
    QString execTimeout;
    bool loggingSynchronous = false;
    QString accessIn, accessOut;  // "access-class N in|out"
    QSet<QString> transportOutput;  // "transport output": as "transport input"
    int privilege = -1;             // "privilege level N": the level a session starts at; -1: not set (1)
    bool sameSettings(const LineConfig& o) const {
        return password == o.password && passwordEncrypted == o.passwordEncrypted && login == o.login &&
               transport == o.transport && execTimeout == o.execTimeout && loggingSynchronous == o.loggingSynchronous &&
               accessIn == o.accessIn && accessOut == o.accessOut && transportOutput == o.transportOutput &&
               privilege == o.privilege && historySize == o.historySize;
    }
    int historySize = 10;           // "history size": the commands a session's history keeps, per mode
};

// A password as "service password-encryption" shows it ("7" and this text), and back:
// the password a shown text stands for, or nullopt when the text is no such form.
QString scrambledPassword(const QString& password);
std::optional<QString> unscrambledPassword(const QString& shown);

// Secrets ("enable secret", "username U secret"). The configuration shows a secret by
// its digest ("5" and this text); the same secret always gives the same digest, and a
// digest typed back ("secret 5 DIGEST") sets that secret. A secret is kept as typed,
// or, given by its digest, as the digest behind a mark no keyboard types; either way
// secretValue() is its digest, the one value to compare two secrets by.
QString secretDigest(const QString& secret);
// Whether a text has the form of a digest the console shows.
bool isSecretDigest(const QString& text);
QString keptDigest(const QString& digest);
QString secretValue(const QString& kept);
// Whether a word typed when the secret is asked opens it; the kept text itself does,
// so that a replay can answer for a secret known by its digest.
bool secretOpens(const QString& kept, const QString& typed);

struct User {
    QString secret;  // a password as typed, or a secret as kept (see secretValue)
    bool isPassword = false;  // "password" rather than "secret"
    bool encrypted = false;
    int privilege = 1;
};

// "mac address-table static": a switch's entry that never ages.
struct StaticMac {
    QString mac;  // as shown ("0001.0002.0003")
    int vlan = 1;
    QString interfaceName;  // full name
    bool operator==(const StaticMac&) const = default;
};

struct Device {
    QString name;       // as the starting file names it (the prompt's name)
    bool isSwitch = false;
    QString hostname;
    // Two settings: "enable secret" wins over "enable password" when both are set.
    QString enableSecret;
    QString enablePassword;
    bool enablePasswordEncrypted = false;
    // What opens privileged mode: the secret as kept, or the password.
    const QString& enableWord() const { return enableSecret.isEmpty() ? enablePassword : enableSecret; }
    bool opensPrivileged(const QString& typed) const {
        return enableSecret.isEmpty() ? typed == enablePassword : secretOpens(enableSecret, typed);
    }
    bool passwordEncryption = false;  // "service password-encryption"
    bool dhcpService = true;          // "no service dhcp": the pools serve no one
    bool ipRouting = true;            // a switch routes only when told so
    std::optional<Ipv4> defaultGateway;
    QString banner;                   // the message of the day; empty: none
    QMap<QString, User> users;
    QString domainName;
    bool domainLookup = true;
    int rsaBits = 0;
    int sshVersion = 0;  // 0: not set
    // How long a login may take, and how many tries it has; 0 and -1: not set (120, 3).
    int sshTimeout = 0, sshRetries = -1;
    InterfaceList interfaces;
    QVector<StaticRoute> routes;
    bool ipv6Routing = false;
    QVector<Ipv6Route> ipv6Routes;
    QVector<OspfProcess> ospf;
    QMap<int, QString> vlans;  // id -> name
    // VLANs shut ("shutdown" in VLAN mode) and suspended ("state suspend"): they carry no frames.
    QSet<int> vlanShutdown, vlanSuspended;
    QVector<Acl> acls;
    NatRules nat;
    QVector<NatPool> natPools;
    QVector<QPair<Ipv4, Ipv4>> dhcpExcluded;
    QVector<DhcpPool> pools;
    QVector<LineConfig> lines;  // con 0, then vty 0 to 15
    QString startupConfig;  // empty: never saved
    // Settings kept and shown that change nothing traffic meets.
    QString spanningTreeMode;         // empty: pvst
    QString vtpMode;                  // empty: server
    QMap<QString, QString> timestamps;  // "service timestamps debug|log ...": the kind -> its words
    bool cdpRun = true;
    bool lldpRun = false;
    bool ipClassless = true;
    int natTimeout = -1;              // "ip nat translation timeout": seconds; -1: the default (86400)
    int dhcpPingPackets = -1;         // "ip dhcp ping packets": -1: the default (2)
    bool dhcpConflictLogging = true;
    std::optional<qint64> clockOffset;  // "clock set": milliseconds from the console's clock; none: never set
    // Banners shown as a session starts: before the password is asked ("banner login"),
    // and once a session is in ("banner exec"); empty: none.
    QString bannerLogin, bannerExec;
    bool httpServer = true;           // "no ip http server": the web server off
    // "logging buffered [SIZE] [LEVEL]": the buffer's size in bytes, 0 when off ("no
    // logging buffered"), and its level; as the router starts, 4096 bytes of every level.
    int loggingBuffered = 4096;
    QString loggingBufferedLevel;     // empty: debugging
    // "logging console [LEVEL]": the messages the console shows, by severity: empty,
    // every one (debugging); "off" ("no logging console"), none; else a level's name.
    QString loggingConsole;
    QMap<int, int> stpPriority;       // "spanning-tree vlan N priority P": per VLAN the bridge priority (32768 unset)
    QStringList errdisableCauses;     // "errdisable recovery cause": in the order typed
    int errdisableInterval = 0;       // "errdisable recovery interval": seconds; 0: the default (300)
    QVector<StaticMac> staticMacs;    // "mac address-table static", in order

    Interface* findInterface(const QString& full);
    const Interface* findInterface(const QString& full) const;
    Acl* findAcl(const QString& name);
    OspfProcess* findOspf(int id);
    DhcpPool* findPool(const QString& name);
    // The lines of a kind from first to last (each line once).
    QVector<LineConfig*> linesOf(const QString& kind, int first, int last);
};


struct Link {
    QString deviceA, interfaceA, deviceB, interfaceB;
};

// The links of a network in the order given, each also found by either end, so that the
// other end of a port is found at once however many links there are. An end is linked
// once (the starting file refuses it twice); were it twice, the first link holds.
class LinkList {
public:
    using const_iterator = QVector<Link>::const_iterator;
    LinkList() = default;
    LinkList(const QVector<Link>& links) { *this = links; }  // NOLINT: taken as the list it is
    LinkList& operator=(const QVector<Link>& links);
    const_iterator begin() const { return m_items.cbegin(); }
    const_iterator end() const { return m_items.cend(); }
    qsizetype size() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    const Link& operator[](qsizetype i) const { return m_items[i]; }
    void push_back(const Link& l);
    // The other end (device, interface) of a device's interface; null when none.
    const QPair<QString, QString>* otherEnd(const QString& device, const QString& interfaceName) const;

private:
    QVector<Link> m_items;
    QHash<QPair<QString, QString>, QPair<QString, QString>> m_ends;
};

// A route as "show ip route" lists it. A static route to Null0 has code 'S', the
// interface "Null0" and no next hop.
struct Route {
    char code = 'C';  // C, L, S, O
    bool candidateDefault = false;
    bool external = false;
    bool interArea = false;  // an OSPF route from another area ("O IA")
    int externalType = 2;   // of an external route: E1 or E2
    Ipv4 network;
    int length = 0;
    int distance = 0, metric = 0;
    QString via;            // next-hop address, or empty
    QString interfaceName;  // outgoing interface, or empty
    int origin = -1;        // an OSPF route: the device that advertises it
    int forwardMetric = 0;  // an external OSPF route: the cost of the way to that device
};

class Network {
public:
    // A bare router or switch with its fixed interfaces.
    static Device makeDevice(const QString& name, bool isSwitch);

    QVector<Device> devices;
    LinkList links;
    QSet<QString> lans;  // "DEVICE INTERFACE" of the ports hosts are cabled to

    Device* find(const QString& name);
    const Device* find(const QString& name) const;
    int indexOf(const QString& name) const;

    // The other end of a device's interface, when linked.
    std::optional<QPair<QString, QString>> peer(const QString& device, const QString& interfaceName) const;

    // Line and protocol state of an interface: "up", "down" or "administratively down"; protocol "up"/"down".
    QString status(const Device& d, const Interface& i) const;
    bool lineUp(const Device& d, const Interface& i) const;
    // A switch port's operational mode: whether it trunks. A trunk port trunks; an
    // access port never does; a dynamic port trunks when the port at the other end of
    // its link, up at both ends, is a trunk that negotiates, or desirable, or auto while
    // this one is desirable.
    bool trunking(const Device& d, const Interface& i) const;
    // Whether a switch's VLAN carries frames: it exists and is neither shut nor suspended.
    bool vlanCarries(const Device& d, int vlan) const;
    // Whether a switch port takes part in a VLAN: a trunk that allows it, or an access
    // port of it, untagged, or of its voice VLAN, tagged.
    bool portCarries(const Device& d, const Interface& p, int vlan) const;

    // Time, in milliseconds since the devices started, as the console last told it: what
    // ages and timers are shown by. The console keeps, per device, when each adjacency
    // and learned route came up ("DEVICE|what"), so that their ages grow; one not kept
    // has been up since the start.
    qint64 now = 0;
    QHash<QString, qint64> upSince;

    // OSPF: the router ID, the neighbours (device index, their interface address, our interface).
    // The id the device runs with; `afresh`: the one it would take if its processes started
    // again (a new one set while it had neighbours waits for that).
    Ipv4 ospfRouterId(const Device& d, bool afresh = false) const;
    struct Neighbour {
        int device = -1;
        QString address;
        QString interfaceName;
        QString state;  // "FULL/DR", "FULL/BDR", "FULL/DROTHER", "FULL/  -  ", or "2WAY/DROTHER"
        QString otherInterface;  // the neighbour's interface
        int priority = 1;        // the neighbour's priority on the link
        int process = 0;         // our process it is a neighbour of
        bool full() const { return state.startsWith(QLatin1String("FULL")); }
    };
    // Every neighbour, also those two routers of priority 0 only see (2WAY): routes
    // form over the full ones.
    QVector<Neighbour> ospfNeighbours(const Device& d) const;
    QVector<Route> routes(const Device& d) const;
    // The keys of upSince: a device's neighbour, and a route it learned.
    QString neighbourKey(const Device& d, const Neighbour& n) const;
    static QString routeKey(const Device& d, const Route& r);
    // An interface's OSPF cost: as set, else the process's reference bandwidth over the
    // interface's bandwidth, at least 1.
    int ospfCost(const Device& d, const Interface& i) const;
    // An interface's bandwidth in kbit/s: as set, else its type's.
    static int bandwidthOf(const Interface& i);
    // OSPF runs over the link as between two routers alone: a serial line, or set so.
    static bool pointToPoint(const Interface& i);
    // The OSPF process and area an interface runs in: the most specific network
    // statement that covers its address. False when none does.
    bool ospfEnabled(const Device& d, const Interface& i, qint64* area = nullptr, const OspfProcess** p = nullptr) const;

    // The show tables (lines, without the prompt). With `plain`, passwords stand as
    // set, whatever the encryption shows, and the key's size follows: what the device
    // keeps, to compare.
    QStringList runningConfig(const Device& d, bool plain = false) const;
    QStringList interfaceConfig(const Device& d, const Interface& i) const;
    QStringList ipInterface(const Device& d, const QString& only) const;
    QStringList cdpNeighbours(const Device& d) const;
    QStringList macAddressTable(const Device& d) const;
    QStringList interfacesStatus(const Device& d) const;
    QStringList ipInterfaceBrief(const Device& d) const;
    QStringList ipRoute(const Device& d, char only = 0) const;  // only: 'S', 'C' (with L) or 'O'
    QStringList ipRouteTo(const Device& d, Ipv4 address) const;  // the route an address takes
    QStringList ipv6InterfaceBrief(const Device& d) const;
    QStringList ipv6Route(const Device& d) const;
    QStringList cdpNeighboursDetail(const Device& d) const;
    QStringList ipArp(const Device& d) const;
    QStringList spanningTree(const Device& d) const;
    QStringList interfacesDescription(const Device& d) const;
    // "show port-security": every secure port, or one port in full (full name).
    QStringList portSecurity(const Device& d, const QString& only) const;
    // The interfaces with an address on the same segment as a device's interface
    // (device index, interface), through links, switches and their VLANs.
    struct Endpoint {
        int device = -1;
        QString interfaceName;
    };
    QVector<Endpoint> segment(int device, const QString& interfaceName) const;
    // One step of the same walk: flooding a VLAN on a switch reaches, by itself, the
    // switch's interface of that VLAN (when it has one) and the routed interfaces past
    // its links (`reached`), and floods on to switches and VLANs (`next`, each as
    // device << 16 | VLAN). A walk that keeps the steps floods each once however many
    // times it asks.
    void floodStep(int device, int vlan, QVector<Endpoint>& reached, QVector<quint64>& next) const;
    // A stable hardware address for an interface ("0a1b.2c3d.4e5f").
    static QString macOf(const Device& d, const QString& interfaceName);
    QStringList ospfNeighbourTable(const Device& d) const;
    QStringList vlanBrief(const Device& d) const;
    QStringList vlanFull(const Device& d) const;  // "show vlan": the brief table, then each VLAN's type
    QStringList interfacesTrunk(const Device& d) const;
    // "show interfaces switchport": every switch port, or the one named (full name).
    QStringList interfacesSwitchport(const Device& d, const QString& only) const;
    QStringList accessLists(const Device& d, const QString& only = QString()) const;  // every list, or the one named
    QStringList natTranslations(const Device& d) const;
    QStringList natStatistics(const Device& d) const;  // the translations counted, the inside and outside interfaces, the dynamic rules
    QStringList dhcpPools(const Device& d, const QString& only = QString()) const;  // every pool, or the one named
    QStringList ipSsh(const Device& d) const;
    // "show interfaces": every interface, or the one named (full name).
    QStringList interfacesDetail(const Device& d, const QString& only) const;
    QStringList version(const Device& d) const;
    QStringList ipProtocols(const Device& d) const;
    QStringList ipOspf(const Device& d) const;
    // "show ip ospf interface": every interface OSPF runs on, or the one named (full name).
    QStringList ipOspfInterface(const Device& d, const QString& only) const;
    // "show ip ospf interface brief": one row per interface OSPF runs on.
    QStringList ipOspfInterfaceBrief(const Device& d) const;
    QStringList dhcpBindings(const Device& d) const;

    // Where an echo from a device to an address goes, by the interface states, the
    // routing tables and the access lists on the way, there and back.
    struct Trace {
        enum Outcome { Reached, NoRoute, Denied };
        Outcome outcome = NoRoute;
        QStringList hops;  // the address each router on the way answered from; the last is the destination
        // The echo was stopped by a router past the first (a list denied it, or it had
        // no route) and that router's unreachable message came back; a reply lost on
        // its way back, or an echo the device could not send, leaves it false.
        bool unreachableBack = false;
        bool replyLost = false;  // the echo arrived, its reply did not come back
    };
    // From the device's own address on the way out, or from a source address of the device.
    Trace trace(const Device& from, Ipv4 destination, std::optional<Ipv4> source = std::nullopt) const;
    QStringList ping(const Device& from, Ipv4 destination, std::optional<Ipv4> source = std::nullopt) const;
    QStringList traceroute(const Device& from, Ipv4 destination) const;
    // The address a ping from the device may take as its source: an address of an up
    // interface ("source A"), or the address of a named interface that is up ("source
    // IF"); the message a router gives otherwise.
    std::optional<Ipv4> pingSource(const Device& d, const QString& given, QString* refusal) const;

    // ---- OSPF in time ----------------------------------------------------------
    // OSPF as it runs from one moment to the next, kept by the console as its clock
    // moves on: when each interface began to take a neighbour's hellos, the neighbours
    // whose hellos no longer come through (kept, as last seen, until their dead timer
    // runs out), and each interface's view of its segment's election (a DR elected
    // stays until it goes). A network never stepped (a replay, the check) shows OSPF
    // as its configuration settles: every adjacency that can form has formed, no dead
    // timer runs, and each segment's designated routers are those of the highest
    // priority and router id, as if every router had come up at once.
    struct OspfView {
        qint64 upAt = 0;       // when OSPF came up on the interface: its wait runs from here
        bool waiting = false;  // no election yet: within its wait, and no neighbour names a DR
        QString dr, bdr;       // "DEVICE|INTERFACE" of the designated and backup router; empty: none
    };
    struct OspfHeld {
        Neighbour neighbour;   // as last shown
        qint64 deadAt = 0;
    };
    struct OspfRun {
        bool stepped = false;
        // The last step left every election at rest: a step at once again, with nothing
        // changed and no timer run out, changes none.
        bool settled = false;
        // By "DEVICE|INTERFACE|NEIGHBOUR|ITS INTERFACE": the hellos the first takes from
        // the second by the configuration, since when; and those it no longer takes.
        QHash<QString, qint64> heardSince;
        QHash<QString, Neighbour> lastShown;
        QHash<QString, OspfHeld> held;
        QHash<QString, OspfView> views;  // "DEVICE|INTERFACE"
    };
    OspfRun ospfRun;
    // Moves OSPF on to `now`: dead timers start for the hellos no longer taken and end
    // when they run out, waiting interfaces elect, and every election follows its
    // neighbours. The first step takes the network as it stands as settled long since.
    void ospfStep();
    // The device's OSPF process (0: every one) starts again: its adjacencies go at both
    // ends at once, with no dead timer, and its interfaces wait and elect anew (the
    // others elect without them meanwhile); the next step brings them back.
    void ospfRestart(int device, int process);
    // When the next timer runs out (a dead timer, an interface's wait); none: none runs.
    std::optional<qint64> ospfNextEvent() const;
    // The seconds of a neighbour's dead timer left, as its table shows them.
    int ospfDeadLeft(const Device& d, const Neighbour& n) const;
    // An interface's part in its segment's election ("DR", "BDR", "DROTHER", or
    // "POINT_TO_POINT"), and the designated and backup router ("DEVICE|INTERFACE", empty: none).
    struct OspfRole {
        QString state, dr, bdr;
    };
    OspfRole ospfRole(const Device& d, const Interface& i) const;

    // ---- A look at a network that stands still ----------------------------------
    // While a Look lasts the network must not change: what OSPF works out per device
    // (the router id its interfaces give, where OSPF is enabled, the interfaces it runs
    // on, the hellos they take, and the neighbours as OSPF stands now) is worked out once
    // and kept for the look, not again at every call that asks. The console takes one
    // for each look at OSPF after a command. Looks nest (the outer one keeps); a copy of
    // the network takes none along.
    class Look {
    public:
        explicit Look(const Network& n);
        ~Look();
        Look(const Look&) = delete;
        Look& operator=(const Look&) = delete;

    private:
        const Network& m_n;
        bool m_opened = false;
    };
    // What a look keeps (network_routing.cpp); null while none lasts.
    struct Memo;
    Memo* memo() const { return m_memo.memo; }
    // The OSPF routes of a device's routing table: those routes() gives with code 'O',
    // at the cost of OSPF's part alone (the device's connected and static routes are
    // read only where they meet a learned prefix).
    QVector<Route> ospfRoutes(const Device& d) const;

private:
    // Held while a look lasts; a copy or an assignment of the network leaves it be.
    struct MemoSlot {
        Memo* memo = nullptr;
        MemoSlot() = default;
        MemoSlot(const MemoSlot&) {}
        MemoSlot& operator=(const MemoSlot&) { return *this; }
    };
    mutable MemoSlot m_memo;
    // A device's index by name, made on first use and checked at each (devices are
    // added by hand in tests): find() and indexOf() at once however many devices.
    mutable QHash<QString, int> m_byName;
    // The index of a device of this network, by its place; else by its name.
    int deviceIndex(const Device& d) const;
    // OSPF's routes for a device, each prefix's best as offered by the routers it
    // reaches (none for a prefix `connected` says the device holds), before the device's
    // static routes are weighed; by prefix (network << 8 | length).
    QMap<quint64, Route> ospfOffers(const Device& d, const std::function<bool(quint64)>& connected) const;
    // Static routes as the table holds them (the way up, the lowest distance per prefix).
    QVector<Route> usedStatics(const Device& d, const QVector<StaticRoute>& given, const std::function<QString(quint32)>& connectedVia) const;
    // One way: from a device (its own source address when none is given) to an address.
    struct Path {
        Trace::Outcome outcome = Trace::NoRoute;
        QStringList hops;
        int reached = -1;
        Ipv4 source;
        int stoppedAt = -1;    // the device the packet went no further from
        bool refused = false;  // stopped by a router's list, or by a router past the first without a route
        QString stoppedIn;     // the interface it came in on there; empty: its first device
    };
    // The ICMP messages of a ping: the echo there, its reply back.
    static constexpr int kEcho = 8, kEchoReply = 0, kUnreachable = 3;
    Path forward(int from, std::optional<Ipv4> source, Ipv4 destination, int icmpType) const;
    // The device and interface holding an address on the segment behind an interface.
    std::optional<QPair<int, QString>> onSegment(const Device& d, const QString& interfaceName, Ipv4 address) const;
    bool permits(const Device& d, const QString& acl, Ipv4 source, Ipv4 destination, int icmpType) const;
    bool hasStaticDefault(const Device& d) const;
    // The connected and local routes of the up interfaces, and the static routes a
    // device uses (the lowest distance of each prefix whose way is up).
    QVector<Route> connectedRoutes(const Device& d) const;
    QVector<Route> staticRoutes(const Device& d, const QVector<Route>& connected) const;
    void arrive(int device, const QString& port, int tag, QSet<quint64>& floods, QVector<Endpoint>& out) const;
    // A frame arriving at a port: the routed interfaces it reaches, into `out`; or the
    // switch and VLAN it is flooded on (device << 16 | VLAN); or nothing.
    std::optional<quint64> arrival(int device, const QString& port, int tag, QVector<Endpoint>& out) const;
    void flood(int device, int vlan, QSet<quint64>& floods, QVector<Endpoint>& out) const;
    // Each port of a switch that sends a VLAN's frames over a link: the device and port
    // at the other end, and the tag the frames carry (0: untagged).
    void sends(int device, int vlan, const std::function<void(int, const QString&, int)>& to) const;
};

}  // namespace SimConsole
