#pragma once

#include <optional>

#include "solve/BeamSearch.h"
#include "solve/Outcome.h"
#include "solve/SolveOptions.h"

namespace qw {

class JobTokens;
class Simulator;

// The beam search from wherever the simulator stands now, with the
// options' actions, beam and depth: the whole plan to the goal, to a place
// `join` knows the way on from, or as far as it got.
class Planner {
public:
    using Join = decltype(BeamSearch::Settings::join);
    // `maxDepth`, when given, bounds the search instead of the options and
    // the level's jump goal. `spare`, when given, lends workers beyond `jobs`.
    static BeamSearch::Result Plan(const SolveOptions& options, Simulator& simulator, const Outcome& from, int jobs,
                                   const Join& join = {}, std::optional<int> maxDepth = {},
                                   JobTokens* spare = nullptr);
};

}  // namespace qw
