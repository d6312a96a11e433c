/*
 * Solves one level and confirms the solution in this process. A single simulator is settled at the
 * start, then driven by the actions of a recorded solution or of the planner, while each path is
 * sampled for the hints. The outcome of that play, not the search's claim, decides whether the
 * level is reported solved. The simulator's events then become the solution file, so settling,
 * playing and finishing must happen in this order before anything is written.
 */
#include "solve/SolveRun.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "engine/Logger.h"
#include "engine/Trace.h"
#include "solve/BeamSearch.h"
#include "solve/HintWriter.h"
#include "solve/Planner.h"
#include "solve/ScratchDirectory.h"
#include "solve/Simulator.h"
#include "solve/SolutionFile.h"

namespace qw {

namespace {

namespace fs = std::filesystem;

// 12.34 becomes 123.4, then 123, then 12.3.
float Tenths(float seconds) { return std::round(seconds * 10.0f) / 10.0f; }

// A recorded solution's events, one group per action: each starts with a press.
std::vector<std::vector<InputScript::Event>> Recorded(const std::string& path) {
    std::vector<std::vector<InputScript::Event>> actions;
    const InputScript script = InputScript::LoadFile(path);
    for (const InputScript::Event& e : script.events()) {
        // Events ahead of the first press still get a group, so no group is ever empty and front()
        // can be used on each. A press, two other events, a press and one more event make groups
        // of three and two.
        if (e.kind == InputScript::Event::Kind::Down || actions.empty()) {
            actions.emplace_back();
        }
        actions.back().push_back(e);
    }
    return actions;
}

}  // namespace

// Failures of the level itself come back as a message in the report; a trace that cannot be opened
// throws. The early returns write no solution file and no hints, and leave the seconds at zero.
SolveRun::Report SolveRun::Solve(const SolveOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    Logger::SetQuiet(true);
    ScratchDirectory scratch;
    Options game = options.game;
    // The play gets a scratch data directory, declared before the simulator so that it outlives
    // it.
    game.dataDir = scratch.path();

    // Opened before the simulator is built, so that the trace is ready when play begins.
    if (!game.traceFile.empty() && !Trace::Open(game.traceFile)) {
        throw std::runtime_error("cannot write the trace " + game.traceFile);
    }
    Report report;
    Simulator simulator(game);
    report.jumpGoal = simulator.JumpGoal();
    report.timeGoal = simulator.TimeGoal();
    // The resting state that both the search and the confirming play start from.
    const Outcome root = simulator.Settle();
    if (root.status != Outcome::Status::Settled) {
        report.message = root.status == Outcome::Status::Dead ? "the level has no living character at the start"
                                                              : "the character never comes to rest at the start";
        return report;
    }

    // The solution played here from the start: it must come out as the
    // search saw it, and its arcs make the hints.
    HintWriter hints(simulator.SectionPlacements());
    // Begins as the settled start, so a recording without events is judged by that and fails to
    // reach the goal.
    Outcome last = root;
    // Every action's path: a launch's arc, and the roll or fling after a tap
    // that lets go (the writer drops the paths that go nowhere).
    auto play = [&](const std::function<Outcome(const Simulator::Sampler&)>& step) {
        // Returns true only while the character has come to rest and can act again. Reaching the
        // goal returns false just as dying does, so callers look at `last` to tell them apart.
        hints.BeginStroke();
        last = step([&](const Simulator::Sample& s) { hints.Add(s); });
        hints.EndStroke();
        return last.status == Outcome::Status::Settled;
    };
    bool solved = false;
    if (!options.solution.empty()) {
        const std::vector<std::vector<InputScript::Event>> recorded = Recorded(options.solution);
        for (size_t i = 0; i < recorded.size(); ++i) {
            // The frame at which the next action begins. With groups starting at frames 40 and 95,
            // the first is played with 95 and the last with none.
            const std::optional<long> nextPress =
                i + 1 < recorded.size() ? std::optional<long>(recorded[i + 1].front().frame) : std::nullopt;
            if (!play([&](const Simulator::Sampler& sampler) { return simulator.Play(recorded[i], sampler, nextPress); })) {
                break;
            }
        }
        solved = last.status == Outcome::Status::Goal;
        if (!solved) {
            report.message = "the recorded solution does not reach the goal";
        }
    } else {
        const BeamSearch::Result result = Planner::Plan(options, simulator, root, options.jobs);
        report.simulations = result.simulations;
        // Applied to the simulator the plan was made from, which must still stand at the settled
        // start. An unsolved search's actions are played too, so that the file can hold the
        // partial climb.
        for (const SolveAction& action : result.actions) {
            play([&](const Simulator::Sampler& sampler) { return simulator.Apply(action, sampler); });
        }
        solved = result.solved;
        // The search and this play disagree, so neither the file nor the hints are written.
        if (solved && last.status != Outcome::Status::Goal) {
            report.message = "the solution did not replay to the goal";
            return report;
        }
        if (!solved) {
            report.jumps = result.outcome.jumps;
            std::ostringstream why;
            why << "no route to the goal within " << result.depth << " actions; best safe height "
                << result.best.safeHeight << " at (" << result.best.position.x << ", " << result.best.position.y << ")";
            report.message = why.str();
        }
    }
    if (solved) {
        // A save point target is finished once reached. Otherwise the game runs on until the
        // results show, and the jumps, time and frames are taken from there.
        const Outcome finished = simulator.TargetSavePoint() ? last : simulator.FinishSolve();
        report.solved = finished.status == Outcome::Status::Goal;
        report.jumps = finished.jumps;
        report.time = Tenths(finished.time);
        report.frames = finished.frame;
        // 14 jumps against a goal of 12 is solved but not within the goal. A save point target is
        // not held to the jump goal.
        report.withinGoal = report.solved && (simulator.TargetSavePoint() || report.jumps <= report.jumpGoal);
        if (!report.solved) {
            report.message = "the goal was reached but the results never showed";
        }
    }
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    // Written for a failed search as well, with a heading that says it only climbs towards the
    // goal.
    if (!options.out.empty()) {
        std::ostringstream what;
        what << (report.solved ? "solves " : "climbs towards the goal of ") << options.LevelFlags() << " in "
             << report.jumps << " jumps (goal " << report.jumpGoal << ")";
        std::ostringstream replay;
        // Names the file without its directory: "out/a.txt" appears as "a.txt".
        replay << "replay: quillowa --headless " << options.LevelFlags() << " --frames " << report.frames
               << " --input " << fs::path(options.out).filename().string();
        SolutionFile::Write(options.out, simulator.Events(), {what.str(), replay.str()});
    }
    // Only a confirmed solution may change the section sources.
    if (options.hint && report.solved) {
        hints.Write(options.content.empty() ? HintWriter::DefaultContent() : options.content, options.hintSections);
    }
    return report;
}

std::string SolveRun::Describe(const SolveOptions& options, const Report& report) {
    std::ostringstream out;
    out << options.LevelFlags() << ": " << (report.solved ? "goal reached" : "goal NOT reached");
    if (!report.message.empty()) {
        out << " (" << report.message << ")";
    }
    out << "\n  jumps " << report.jumps << " (goal " << report.jumpGoal << ")";
    // Time and frames are filled in only by a finished solve, so they are left out otherwise.
    if (report.solved) {
        out << ", time " << report.time << " s (goal " << report.timeGoal << " s), " << report.frames << " frames";
    }
    out << "\n  solver " << report.seconds << " s wall, " << report.simulations << " actions simulated, -j "
        << options.jobs << "\n";
    return out.str();
}

}  // namespace qw
