/*
 * Translates the solve options into beam search settings and runs the search from the given
 * outcome, with a ForkExpander built on the simulator trying the actions.
 */
#include "solve/Planner.h"

#include <algorithm>
#include <iostream>

#include "solve/ActionSet.h"
#include "solve/ForkExpander.h"
#include "solve/Simulator.h"

namespace qw {

BeamSearch::Result Planner::Plan(const SolveOptions& options, Simulator& simulator, const Outcome& from, int jobs,
                                 const Join& join, std::optional<int> maxDepth, JobTokens* spare) {
    const ActionSet actionSet = ActionSet::Default(options.actions);
    BeamSearch::Settings settings;
    settings.beamWidth = options.beamWidth;
    settings.refineCount = options.beamWidth;
    // The caller's bound wins, then the option, then the jump goal: a goal of 5 gives 16 landings,
    // and goals under 3 count as 3 and give 12.
    settings.maxDepth = maxDepth.value_or(options.maxDepth.value_or(std::max(simulator.JumpGoal(), 3) * 2 + 6));
    settings.join = join;
    // One landing further: a join at once may cost more than one beyond it.
    settings.joinLookahead = 1;
    if (options.verbose) {
        settings.progress = [](int depth, const Outcome& best, int beam, int tried) {
            std::cerr << "depth " << depth << ": best safe height " << best.safeHeight << " at (" << best.position.x
                      << ", " << best.position.y << ") after " << best.jumps << " jumps; beam " << beam << " of "
                      << tried << " tried\n";
        };
    }
    ForkExpander expander(simulator, jobs, spare);
    // Each place is offered the same action list, whatever its outcome; refinement depends on the
    // action and the round.
    return BeamSearch::Run(
        from, expander, [&](const Outcome&) { return actionSet.Actions(); },
        [&](const SolveAction& a, int round) { return actionSet.Refine(a, round); }, settings);
}

}  // namespace qw
