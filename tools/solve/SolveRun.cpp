#include "solve/SolveRun.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "engine/Logger.h"
#include "solve/ActionSet.h"
#include "solve/BeamSearch.h"
#include "solve/ForkExpander.h"
#include "solve/HintWriter.h"
#include "solve/Simulator.h"
#include "solve/SolutionFile.h"

namespace qw {

namespace {

namespace fs = std::filesystem;

// A fresh data directory per solve: nothing found or saved before changes
// the level, and the runs of the search never share a save file.
class ScratchDirectory {
public:
    ScratchDirectory() {
        std::string pattern = (fs::temp_directory_path() / "quillowa-solve-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a scratch directory in " + fs::temp_directory_path().string());
        }
        m_path = pattern;
    }
    ~ScratchDirectory() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

float Tenths(float seconds) { return std::round(seconds * 10.0f) / 10.0f; }

}  // namespace

SolveRun::Report SolveRun::Solve(const SolveOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    Logger::SetQuiet(true);
    ScratchDirectory scratch;
    Options game = options.game;
    game.dataDir = scratch.path();

    Report report;
    Simulator simulator(game);
    report.jumpGoal = simulator.JumpGoal();
    report.timeGoal = simulator.TimeGoal();
    const Outcome root = simulator.Settle();
    if (root.status != Outcome::Status::Settled) {
        report.message = root.status == Outcome::Status::Dead ? "the level has no living character at the start"
                                                              : "the character never comes to rest at the start";
        return report;
    }

    const ActionSet actionSet = ActionSet::Default(options.actions);
    BeamSearch::Settings settings;
    settings.beamWidth = options.beamWidth;
    settings.refineCount = options.beamWidth;
    settings.maxDepth = options.maxDepth.value_or(std::max(report.jumpGoal, 3) * 2 + 6);
    if (options.verbose) {
        settings.progress = [](int depth, const Outcome& best, int beam, int tried) {
            std::cerr << "depth " << depth << ": best safe height " << best.safeHeight << " at (" << best.position.x
                      << ", " << best.position.y << ") after " << best.jumps << " jumps; beam " << beam << " of "
                      << tried << " tried\n";
        };
    }
    BeamSearch::Result result;
    {
        ForkExpander expander(simulator, options.jobs);
        result = BeamSearch::Run(
            root, expander, [&](const Outcome&) { return actionSet.Actions(); },
            [&](const SolveAction& a, int round) { return actionSet.Refine(a, round); }, settings);
    }
    report.simulations = result.simulations;

    // The solution once more, here, from the same start: it must come out
    // the same, and its arcs make the hints.
    HintWriter hints(simulator.SectionPlacements());
    for (size_t i = 0; i < result.actions.size(); ++i) {
        const SolveAction& action = result.actions[i];
        if (action.Launches()) {
            hints.BeginStroke();
        }
        const Outcome o = simulator.Apply(action, [&](const Simulator::Sample& s) { hints.Add(s); });
        hints.EndStroke();
        if (i + 1 == result.actions.size() && result.solved && o.status != Outcome::Status::Goal) {
            report.message = "the solution did not replay to the goal";
            return report;
        }
    }
    if (result.solved) {
        const Outcome finished = simulator.TargetHeight() ? result.outcome : simulator.FinishSolve();
        report.solved = finished.status == Outcome::Status::Goal;
        report.jumps = finished.jumps;
        report.time = Tenths(finished.time);
        report.frames = finished.frame;
        if (!report.solved) {
            report.message = "the goal was reached but the results never showed";
        }
    } else {
        report.jumps = result.outcome.jumps;
        std::ostringstream why;
        why << "no route to the goal within " << result.depth << " actions; best safe height " << result.best.safeHeight
            << " at (" << result.best.position.x << ", " << result.best.position.y << ")";
        report.message = why.str();
    }
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    if (!options.out.empty()) {
        std::ostringstream what;
        what << (report.solved ? "solves " : "climbs towards the goal of ") << options.LevelFlags() << " in "
             << report.jumps << " jumps (goal " << report.jumpGoal << ")";
        std::ostringstream replay;
        replay << "replay: quillowa --headless " << options.LevelFlags() << " --frames " << report.frames
               << " --input " << fs::path(options.out).filename().string();
        SolutionFile::Write(options.out, simulator.Events(), {what.str(), replay.str()});
    }
    if (options.hint && report.solved) {
        hints.Write(options.content.empty() ? HintWriter::DefaultContent() : options.content);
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
    if (report.solved) {
        out << ", time " << report.time << " s (goal " << report.timeGoal << " s), " << report.frames << " frames";
    }
    out << "\n  solver " << report.seconds << " s wall, " << report.simulations << " actions simulated, -j "
        << options.jobs << "\n";
    return out.str();
}

}  // namespace qw
