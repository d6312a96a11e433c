#include "solve/NoisyTrial.h"

#include <cmath>
#include <deque>

#include "solve/Planner.h"
#include "solve/RouteBook.h"
#include "solve/Simulator.h"

namespace qw {

namespace {

const float s_cellSize = BeamSearch::Settings{}.cellSize;

// Where the plan expected to be, to the search's own precision.
bool AsPlanned(const Outcome& actual, const Outcome& expected) {
    return actual.status == expected.status &&
           BeamSearch::CellOf(actual, s_cellSize) == BeamSearch::CellOf(expected, s_cellSize);
}

// What the trial means to play next, and where each action should lead.
struct Plan {
    std::deque<SolveAction> actions;
    std::deque<Outcome> expected;

    void Assign(const std::vector<SolveAction>& a, const std::vector<Outcome>& e) {
        actions.assign(a.begin(), a.end());
        expected.assign(e.begin(), e.end());
    }
    void Clear() {
        actions.clear();
        expected.clear();
    }
};

// Takes a search's result as the plan from `from`. A whole route is kept
// for later searches to join. Of a join only the way to it is played: the
// route's next action was aimed from where the route stood, and the next
// plan aims it from where the character really is. Without either, the way
// to the best place found: from there the next plan may see further.
void Adopt(const BeamSearch::Result& result, const Outcome& from, RouteBook& routes, Plan& plan) {
    plan.Assign(result.actions, result.outcomes);
    if (result.solved) {
        routes.Add(from, result.outcomes);
    }
}

// Fewer jumps left, then less time: further along.
bool NoFurther(const BeamSearch::Rest& a, const BeamSearch::Rest& b) {
    return a.jumps != b.jumps ? a.jumps < b.jumps : a.time <= b.time;
}

}  // namespace

const char* NoisyTrial::Describe(End end) {
    switch (end) {
        case End::Goal: return "solved";
        case End::NoRoute: return "no route found from where it stood";
        case End::TooManyDeaths: return "gave up after too many deaths";
        case End::TooManyActions: return "gave up after too many actions";
        case End::Broken: return "the game stopped";
    }
    return "?";
}

NoisyTrial::Report NoisyTrial::Play(const SolveOptions& options, Simulator& simulator, const Outcome& start,
                                    const LaunchNoise& noise, uint32_t seed, int jobs,
                                    const BeamSearch::Result* firstPlan, JobTokens* spare) {
    Report report;
    std::mt19937 random(seed);
    RouteBook routes;
    Plan plan;
    Outcome now = start;
    if (firstPlan != nullptr) {
        Adopt(*firstPlan, start, routes, plan);
        ++report.plans;
        if (plan.actions.empty()) {
            report.end = End::NoRoute;
            return report;
        }
    }
    // A place on a known route to the goal ends the search for a new one:
    // a person thrown off the way gets back onto it. Not behind the place
    // last aimed for on it, though: that would only go round the same part
    // again.
    std::optional<BeamSearch::Rest> aimedFor;
    const Planner::Join join = [&](const Outcome& o) -> std::optional<BeamSearch::Rest> {
        const std::optional<BeamSearch::Rest> rest = routes.Find(o, s_cellSize);
        if (!rest || (aimedFor && !NoFurther(*rest, *aimedFor))) return std::nullopt;
        return rest;
    };
    const int maxActions = MaxActions(simulator.JumpGoal());
    while (report.actions < maxActions) {
        if (plan.actions.empty()) {
            // The first plan looks all the way; later ones only so far.
            const std::optional<int> depth =
                report.plans == 0 ? std::nullopt : std::optional<int>(s_replanDepth);
            Adopt(Planner::Plan(options, simulator, now, jobs, join, depth, spare), now, routes, plan);
            ++report.plans;
            if (plan.actions.empty() && depth) {
                // Nowhere better within sight: look all the way before giving up.
                Adopt(Planner::Plan(options, simulator, now, jobs, join, std::nullopt, spare), now, routes, plan);
                ++report.plans;
            }
            if (plan.actions.empty()) {
                report.end = End::NoRoute;
                return report;
            }
        }
        const SolveAction intended = plan.actions.front();
        const Outcome foreseen = plan.expected.front();
        plan.actions.pop_front();
        plan.expected.pop_front();
        now = simulator.Apply(noise.Apply(intended, random));
        ++report.actions;
        switch (now.status) {
            case Outcome::Status::Goal: {
                const Outcome finished = simulator.TargetSavePoint() ? now : simulator.FinishSolve();
                if (finished.status != Outcome::Status::Goal) {
                    report.end = End::Broken;
                    return report;
                }
                report.end = End::Goal;
                report.jumps = finished.jumps;
                report.time = std::round(finished.time * 10.0f) / 10.0f;
                return report;
            }
            case Outcome::Status::Dead:
                if (++report.deaths > s_maxDeaths) {
                    report.end = End::TooManyDeaths;
                    return report;
                }
                now = simulator.Recover();
                plan.Clear();
                aimedFor.reset();
                if (now.status != Outcome::Status::Settled) {
                    report.end = End::Broken;
                    return report;
                }
                break;
            case Outcome::Status::Settled: {
                if (!AsPlanned(now, foreseen)) {
                    plan.Clear();
                }
                if (const std::optional<BeamSearch::Rest> on = routes.Find(foreseen, s_cellSize)) {
                    aimedFor = on;
                }
                break;
            }
            case Outcome::Status::Timeout:
            case Outcome::Status::Failed:
                report.end = End::Broken;
                return report;
        }
    }
    report.end = End::TooManyActions;
    return report;
}

}  // namespace qw
