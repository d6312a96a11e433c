#pragma once

#include <optional>
#include <vector>

#include "solve/BeamSearch.h"
#include "solve/Outcome.h"

namespace qw {

// The ways to the goal a climb has found so far, and what is left to play
// from each place on them. A player thrown off the way by a poor aim only
// needs to get back onto one of them, not to plan the whole climb again.
class RouteBook {
public:
    // A route from `from` through `outcomes`, the last of them the goal;
    // anything else is not a route and is not kept.
    void Add(const Outcome& from, const std::vector<Outcome>& outcomes);

    // What is left from the cheapest place (fewest jumps, then least time)
    // in the cell `at` is in, at the search's precision; none off every route.
    std::optional<BeamSearch::Rest> Find(const Outcome& at, float cellSize) const;

private:
    std::vector<std::vector<Outcome>> m_routes;  // each from its start to the goal
};

}  // namespace qw
