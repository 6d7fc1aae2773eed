// Stands in for the traffic comparison until its module is merged.
#include "network.h"

namespace SimConsole {
struct TrafficDifference {
    QString text;
    QVector<QPair<int, QString>> objects;
};
struct TrafficResult {
    QVector<TrafficDifference> differences;
    bool fellBack = false;
};
TrafficResult compareTraffic(const Network&, const Network&) { return {}; }
}  // namespace SimConsole
