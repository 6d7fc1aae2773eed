// The comparison's steps: where traffic starts, each start walked in both networks, the
// starts whose packets end otherwise written as differences; past the bounds, or where
// the networks do not hold the same devices, the fallback (trafficsteps.h says which
// file does which).

#include "trafficsteps.h"

namespace SimConsole {

namespace {

thread_local TrafficBounds currentBounds = kTrafficBounds;

// The walk of every start in both networks; throws PacketDiagram::OverBudget past the
// bounds. The routing tables read stay in `examinerRoutes` and `candidateRoutes`.
TrafficResult walked(const Network& examiner, const Network& candidate, const TrafficBounds& bounds, Traffic::RouteTables& examinerRoutes,
                     Traffic::RouteTables& candidateRoutes) {
    using namespace Traffic;
    Shared s(examiner, switchProvidersOf(examiner), bounds);
    const Uplinks uplinks = uplinksOf(examiner);
    Walker exam(examiner, s, uplinks, examinerRoutes), cand(candidate, s, uplinks, candidateRoutes);
    s.examinerWalk = &exam;
    Differences found(examiner, s, exam, cand);
    for (const Start& st : startsOf(examiner, candidate, s, exam, uplinks)) {
        const QVector<Branch> a = exam.walk(st), b = cand.walk(st);
        found.add(st, a, b);
    }
    return found.result();
}

}  // namespace

ScopedTrafficBounds::ScopedTrafficBounds(const TrafficBounds& bounds) : m_previous(currentBounds) { currentBounds = bounds; }
ScopedTrafficBounds::~ScopedTrafficBounds() { currentBounds = m_previous; }

TrafficResult compareTraffic(const Network& examiner, const Network& candidate) {
    Traffic::RouteTables examinerRoutes, candidateRoutes;  // read once, for the walk and the fallback alike
    const TrafficBounds bounds = currentBounds;
    if (examiner.devices.size() == candidate.devices.size() && bounds.nodes > 0 && bounds.steps > 0 && bounds.visits > 0) {
        try {
            return walked(examiner, candidate, bounds, examinerRoutes, candidateRoutes);
        } catch (const PacketDiagram::OverBudget&) {
            // past the bounds: the fallback below
        }
    }
    return Traffic::byDevices(examiner, candidate, examinerRoutes, candidateRoutes);
}

}  // namespace SimConsole
