/*
 * Climbs one level many times with a noisy player and counts the climbs within the goals. The
 * parent settles the level and plans once, then forks a child for each trial, which inherits the
 * simulator and that plan. A child plays with its own seed and sends its report through a pipe as
 * raw bytes. The parent polls the pipes, stores reports by trial number and passes freed workers
 * to a pool shared with the running trials.
 */
#include "solve/TrialRun.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iomanip>
#include <map>
#include <sstream>
#include <stdexcept>

#include "engine/Logger.h"
#include "solve/JobTokens.h"
#include "solve/Planner.h"
#include "solve/ScratchDirectory.h"
#include "solve/Simulator.h"

namespace qw {

namespace {

// What the parent keeps for a living child, under its pid: the slot its report belongs in and the
// read end of its pipe, which the parent must close.
struct Running {
    int trial = 0;
    int fd = -1;
};

}  // namespace

// Depends only on the seed and the trial's number, so a trial draws from the same seed whatever
// the number of workers or the order of finishing. The 1 added to the trial keeps seed 0 and trial
// 0 from giving zero, which the mixing would leave at zero.
uint32_t TrialRun::TrialSeed(uint32_t seed, int trial) {
    // SplitMix-style spreading, so neighbouring trials draw unrelated noise.
    uint32_t z = seed * 0x9E3779B9u + static_cast<uint32_t>(trial + 1) * 0x85EBCA6Bu;
    // Multiplying carries bits only upwards, so each shift first folds the high bits into the low
    // ones. Overflow wraps, as unsigned arithmetic does.
    z = (z ^ (z >> 16)) * 0x7FEB352Du;
    z = (z ^ (z >> 15)) * 0x846CA68Bu;
    return z ^ (z >> 16);
}

TrialRun::Summary TrialRun::Run(const SolveOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    Logger::SetQuiet(true);
    ScratchDirectory scratch;
    Options game = options.game;
    game.dataDir = scratch.path();
    Simulator simulator(game);
    Summary summary;
    summary.jumpGoal = simulator.JumpGoal();
    summary.timeGoal = simulator.TimeGoal();
    const Outcome start = simulator.Settle();
    if (start.status != Outcome::Status::Settled) {
        throw std::runtime_error("the character never comes to rest at the start");
    }
    // Every trial starts from the same place with the same first plan:
    // made once, with all the workers, before they part.
    const BeamSearch::Result firstPlan = Planner::Plan(options, simulator, start, std::max(options.jobs, 1));
    const int trials = std::max(options.trials, 1);
    // Trials side by side share the workers; each plans with the rest.
    const int side = std::min(trials, std::max(options.jobs, 1));
    // With -j 8 and 3 trials, three run side by side with 2 workers each and 2 are left over. With
    // -j 2 and 5 trials, two run at a time with 1 each and none is left.
    const int jobsEach = std::max(options.jobs / side, 1);
    // What the even split leaves over, and later the workers of trials that
    // end with none left to start, go to the trials still running.
    JobTokens spare;
    // Filled before the first fork, so the first children already find the leftover workers.
    spare.Add(std::max(options.jobs - side * jobsEach, 0));
    // Sized in advance because trials end in any order and each report goes to its own slot.
    summary.trials.resize(static_cast<size_t>(trials));
    std::map<pid_t, Running> running;
    int next = 0;
    // Goes on until every trial has been started and every child collected. At least one child is
    // running whenever poll is reached, so the endless wait has something to wait for.
    while (next < trials || !running.empty()) {
        while (next < trials && static_cast<int>(running.size()) < side) {
            int fds[2];
            if (::pipe(fds) != 0) {
                throw std::runtime_error(std::string("cannot start a trial: ") + std::strerror(errno));
            }
            // The fork copies the settled simulator, so each child starts from the same state. The
            // parent never plays on its own copy, which therefore stays at the start for later
            // trials.
            const pid_t pid = ::fork();
            if (pid < 0) {
                throw std::runtime_error(std::string("cannot fork a trial: ") + std::strerror(errno));
            }
            if (pid == 0) {
                ::close(fds[0]);
                NoisyTrial::Report report;
                try {
                    // A standard exception ends here as a Broken report; let through, it would
                    // unwind the child into the parent's code.
                    report = NoisyTrial::Play(options, simulator, start, options.noise,
                                              TrialSeed(static_cast<uint32_t>(*options.game.seed), next), jobsEach,
                                              &firstPlan, &spare);
                } catch (const std::exception&) {
                    report.end = NoisyTrial::End::Broken;
                }
                // The report crosses as its bytes, so it must stay plain data without pointers and
                // small enough for a single write and read. The child then leaves through _exit,
                // which skips destructors, so that it does not tear down the scratch directory it
                // shares with the parent.
                const bool sent = ::write(fds[1], &report, sizeof report) == static_cast<ssize_t>(sizeof report);
                ::_exit(sent ? 0 : 4);
            }
            ::close(fds[1]);
            // With the parent's write end closed, the child holds the only one, so its death shows
            // as end of file and cannot leave poll waiting.
            running[pid] = {next, fds[0]};
            ++next;
        }
        // Rebuilt on every turn, since children come and go. The two lists run in step, so an
        // index in one finds the pid in the other.
        std::vector<pollfd> fds;
        std::vector<pid_t> pids;
        for (const auto& [pid, r] : running) {
            fds.push_back({r.fd, POLLIN, 0});
            pids.push_back(pid);
        }
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            // A signal cut the wait short; no child is lost, as the lists are built again from the
            // map.
            if (errno == EINTR) continue;
            throw std::runtime_error(std::string("cannot wait for the trials: ") + std::strerror(errno));
        }
        for (size_t i = 0; i < fds.size(); ++i) {
            // Hang-ups are reported without being asked for, so a child that died without writing
            // is picked up here too.
            if (fds[i].revents == 0) continue;
            // A copy, because the map entry is erased before the trial number is used.
            const Running r = running.at(pids[i]);
            NoisyTrial::Report report;
            // A trial that broke down closes its pipe without a record.
            if (::read(r.fd, &report, sizeof report) != static_cast<ssize_t>(sizeof report)) {
                // A short read may have filled part of the record, so it is reset as a whole.
                report = NoisyTrial::Report{};
            }
            ::close(r.fd);
            ::waitpid(pids[i], nullptr, 0);
            running.erase(pids[i]);
            summary.trials[static_cast<size_t>(r.trial)] = report;
            // While trials are waiting, the workers are kept for the next one to start.
            if (next >= trials) {
                spare.Add(jobsEach);
            }
        }
    }
    for (const NoisyTrial::Report& t : summary.trials) {
        const bool solved = t.end == NoisyTrial::End::Goal;
        // The two goals are counted apart: a climb within the jumps but over the time adds only to
        // the first. A save point target needs only to be reached.
        summary.withinJumps += solved && (simulator.TargetSavePoint() || t.jumps <= summary.jumpGoal) ? 1 : 0;
        summary.withinTime += solved && t.time <= summary.timeGoal ? 1 : 0;
    }
    summary.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return summary;
}

std::string TrialRun::Describe(const SolveOptions& options, const Summary& summary) {
    std::ostringstream out;
    const int trials = static_cast<int>(summary.trials.size());
    out << options.LevelFlags() << ": the noisy player (launches turned up to " << options.noise.degrees
        << " deg, stretched up to " << options.noise.fraction * 100.0f << " %), " << trials << " trials\n";
    for (int i = 0; i < trials; ++i) {
        const NoisyTrial::Report& t = summary.trials[static_cast<size_t>(i)];
        out << "  trial " << std::setw(2) << i + 1 << ": " << NoisyTrial::Describe(t.end);
        // Jumps and time are shown only for a climb that reached the goal; actions, plans and
        // deaths are shown for every trial.
        if (t.end == NoisyTrial::End::Goal) {
            out << ", " << t.jumps << " jumps, " << t.time << " s";
        }
        out << " (" << t.actions << " actions, " << t.plans << " plans, " << t.deaths << " deaths)\n";
    }
    out << "  within the jump goal (" << summary.jumpGoal << "): " << summary.withinJumps << " of " << trials
        << "; within the time goal (" << summary.timeGoal << " s): " << summary.withinTime << " of " << trials << "\n";
    out << "  solver " << summary.seconds << " s wall, -j " << options.jobs << "\n";
    return out.str();
}

}  // namespace qw
