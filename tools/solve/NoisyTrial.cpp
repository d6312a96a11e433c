#include "solve/NoisyTrial.h"

#include <cmath>
#include <deque>

#include "solve/BeamSearch.h"
#include "solve/Planner.h"
#include "solve/Simulator.h"

namespace qw {

namespace {

// Where the plan expected to be, to the search's own precision.
bool AsPlanned(const Outcome& actual, const Outcome& expected) {
    const float cell = BeamSearch::Settings{}.cellSize;
    return actual.status == expected.status && BeamSearch::CellOf(actual, cell) == BeamSearch::CellOf(expected, cell);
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
                                    const LaunchNoise& noise, uint32_t seed, int jobs) {
    Report report;
    std::mt19937 random(seed);
    std::deque<SolveAction> plan;
    std::deque<Outcome> expected;
    Outcome now = start;
    const int maxActions = MaxActions(simulator.JumpGoal());
    while (report.actions < maxActions) {
        if (plan.empty()) {
            const BeamSearch::Result result = Planner::Plan(options, simulator, now, jobs);
            ++report.plans;
            if (result.actions.empty()) {
                report.end = End::NoRoute;
                return report;
            }
            // Without a whole route, the way to the best place it found:
            // from there the next plan may see further.
            plan.assign(result.actions.begin(), result.actions.end());
            expected.assign(result.outcomes.begin(), result.outcomes.end());
        }
        const SolveAction intended = plan.front();
        const Outcome foreseen = expected.front();
        plan.pop_front();
        expected.pop_front();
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
                plan.clear();
                expected.clear();
                if (now.status != Outcome::Status::Settled) {
                    report.end = End::Broken;
                    return report;
                }
                break;
            case Outcome::Status::Settled:
                if (!AsPlanned(now, foreseen)) {
                    plan.clear();
                    expected.clear();
                }
                break;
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
