/*
 * Turns finished climbs into answers about what is left to play from a place already passed. Add
 * keeps a route only if it ends at the goal, so Find can take each route's last outcome as the
 * goal to measure from.
 */
#include "solve/RouteBook.h"

namespace qw {

void RouteBook::Add(const Outcome& from, const std::vector<Outcome>& outcomes) {
    if (outcomes.empty() || outcomes.back().status != Outcome::Status::Goal) {
        return;
    }
    std::vector<Outcome> route{from};
    route.insert(route.end(), outcomes.begin(), outcomes.end());
    m_routes.push_back(std::move(route));
}

std::optional<BeamSearch::Rest> RouteBook::Find(const Outcome& at, float cellSize) const {
    if (at.status != Outcome::Status::Settled) {
        return std::nullopt;
    }
    const BeamSearch::Cell cell = BeamSearch::CellOf(at, cellSize);
    std::optional<BeamSearch::Rest> best;
    for (const std::vector<Outcome>& route : m_routes) {
        const Outcome& goal = route.back();
        // The goal itself is no place to go on from.
        for (size_t p = 0; p + 1 < route.size(); ++p) {
            if (route[p].status != Outcome::Status::Settled || BeamSearch::CellOf(route[p], cellSize) != cell) {
                continue;
            }
            // Jumps and time are running totals, so subtracting gives the remainder: a goal at 9
            // jumps and 40 s, seen from 6 jumps and 31 s, leaves 3 jumps and 9 s.
            const BeamSearch::Rest rest{goal.jumps - route[p].jumps, goal.time - route[p].time};
            if (!best || rest.jumps < best->jumps || (rest.jumps == best->jumps && rest.time < best->time)) {
                best = rest;
            }
        }
    }
    return best;
}

}  // namespace qw
