#pragma once

#include "solve/BeamSearch.h"
#include "solve/Outcome.h"
#include "solve/SolveOptions.h"

namespace qw {

class Simulator;

// The beam search from wherever the simulator stands now, with the
// options' actions, beam and depth: the whole plan to the goal, to a place
// `join` knows the way on from, or as far as it got.
class Planner {
public:
    using Join = decltype(BeamSearch::Settings::join);
    static BeamSearch::Result Plan(const SolveOptions& options, Simulator& simulator, const Outcome& from, int jobs,
                                   const Join& join = {});
};

}  // namespace qw
