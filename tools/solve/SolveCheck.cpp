/*
 * Checks that the levels and section stacks of the content can be solved, and returns the result
 * as an exit code. Run gets its work from Jobs, replays the recorded solutions in the game in
 * parallel, and reads each verdict from the trace the game leaves behind. Jobs without a passing
 * replay go to the solver one at a time, and what it finds must pass a replay in the game as well
 * before it may be recorded. Failures gather in one list from the first step to the last, and any
 * entry makes the result 1.
 */
#include "solve/SolveCheck.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "level/LevelCatalogue.h"
#include "level/TouchItLevel.h"
#include "solve/HintBatch.h"
#include "solve/HintWriter.h"
#include "solve/PoolCover.h"
#include "solve/Shell.h"

namespace qw {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A file that cannot be opened reads as an empty string, so callers see no error here.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Seconds(double s) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(1) << s << " s";
    return out.str();
}

}  // namespace

std::string SolveCheck::Joined(const std::vector<int>& ids, const char* separator) {
    std::ostringstream s;
    for (size_t i = 0; i < ids.size(); ++i) {
        s << (i > 0 ? separator : "") << ids[i];
    }
    return s.str();
}

// Lists the levels first and the pool stacks after them. Sections that are present but unusable
// are added to problems and do not stop the rest from being checked.
std::vector<SolveCheck::Job> SolveCheck::Jobs(const std::string& contentDir, std::vector<std::string>& problems) {
    std::set<int> present;
    for (const auto& entry : fs::directory_iterator(fs::path(contentDir) / "sections")) {
        const std::string stem = entry.path().stem().string();
        // Only names made wholly of digits are section files, which also keeps stoi from throwing
        // on a word: 12.json counts, notes.json does not.
        if (entry.path().extension() == ".json" && !stem.empty() &&
            std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            present.insert(std::stoi(stem));
        }
    }
    std::vector<Job> jobs;
    for (int n = 0; n < LevelCatalogue::LevelCount; ++n) {
        const auto& sections = LevelCatalogue::Levels()[static_cast<size_t>(n)].Sections;
        // One absent section rules out the whole level, which is then left out without being
        // reported as a problem.
        if (std::all_of(sections.begin(), sections.end(), [&](int id) { return present.count(id) != 0; })) {
            jobs.push_back({"level " + std::to_string(n), {"--level", std::to_string(n)},
                            "level-" + std::to_string(n) + ".txt", std::vector<int>(sections.begin(), sections.end())});
        }
    }
    const nlohmann::json list = nlohmann::json::parse(ReadText(fs::path(contentDir) / "levellist.json"));
    // Owns the loaded sections, while pool holds plain pointers to them. The pointers stay good as
    // the vector grows, because only the unique_ptrs move.
    std::vector<std::unique_ptr<TouchItLevel>> records;
    std::vector<const TouchItLevel*> pool;
    std::set<int> wanted;
    for (int id : list.at("Ids").get<std::vector<int>>()) {
        if (present.count(id) == 0) {
            continue;
        }
        records.push_back(TouchItLevel::Load(id));
        if (records.back()) {
            // Only sections that loaded are wanted, so one that failed is not reported a second
            // time as uncovered.
            wanted.insert(id);
            records.back()->Id = id;
            pool.push_back(records.back().get());
        } else {
            // The game reads the built content, not the sources.
            problems.push_back("pool section " + std::to_string(id) + ": its source is there, but the game cannot load it"
                               " (is the content built?)");
        }
    }
    std::set<int> covered;
    for (const std::vector<int>& stack : PoolCover::Stacks(pool)) {
        covered.insert(stack.begin(), stack.end());
        // A stack of 3, 7 and 9 is played with --sections 3,7,9 and kept as sections-3-7-9.txt.
        jobs.push_back({"pool stack " + Joined(stack, ","), {"--sections", Joined(stack, ",")},
                        "sections-" + Joined(stack, "-") + ".txt", stack});
    }
    for (int id : wanted) {
        if (covered.count(id) == 0) {
            problems.push_back("pool section " + std::to_string(id) + ": no start and end section it stacks between");
        }
    }
    return jobs;
}

std::string SolveCheck::Replay::Describe() const {
    if (!problem.empty()) {
        return problem;
    }
    std::ostringstream out;
    if (solved) {
        out << "solved in " << jumps << " jumps (goal " << jumpGoal << "), " << time << " s";
    } else {
        out << "not solved";
    }
    return out.str();
}

// Builds the command from the job's flags and the frame count stored in the solution file. Nothing
// is returned when the file is missing or has no replay line, and the caller then treats the job
// as having no solution. The options must hold a seed, as it is dereferenced unchecked.
std::optional<std::string> SolveCheck::ReplayCommand(const std::string& game, const Job& job, const std::string& file,
                                                     const SolveOptions& options, const std::string& scratch) {
    // Captures the frame count, the one part of the recorded line that is used: "# replay:
    // quillowa --level 3 --frames 1450" gives 1450.
    static const std::regex framesLine(R"(^# replay: .* --frames (\d+))");
    std::ifstream in(file);
    std::smatch frames;
    bool found = false;
    for (std::string line; !found && std::getline(in, line);) {
        found = std::regex_search(line, frames, framesLine);
        if (found) {
            std::error_code ec;
            // Emptied before each replay, so that a trace left by an earlier one cannot pass for
            // this one's and no save data carries over.
            fs::remove_all(scratch, ec);
            fs::create_directories(scratch);
            // The scenery only draws behind play, from random numbers of its
            // own: a replay without it plays the same for a third less work.
            std::vector<std::string> args{"--headless", "--no-scenery"};
            args.insert(args.end(), job.flags.begin(), job.flags.end());
            args.insert(args.end(), {"--date", options.game.date, "--seed", std::to_string(*options.game.seed),
                                     "--frames", frames[1].str(), "--input", file, "--trace",
                                     (fs::path(scratch) / "trace.jsonl").string(), "--data-dir",
                                     (fs::path(scratch) / "data").string()});
            // The verdict comes from the trace file, so the game's own output is dropped.
            return Shell::Command(game, args) + " > /dev/null 2>&1";
        }
    }
    return std::nullopt;
}

// Reads what the replay just run wrote, so it must follow the command that was given the same
// scratch directory.
SolveCheck::Replay SolveCheck::ReadTrace(const std::string& scratch) {
    Replay replay;
    std::ifstream in(fs::path(scratch) / "trace.jsonl");
    if (!in) {
        replay.problem = "the game wrote no trace";
        return replay;
    }
    for (std::string line; std::getline(in, line);) {
        // Parsing without exceptions turns a broken line, such as a last one cut short, into a
        // value that is not an object, and the next test skips it.
        const nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
        if (e.is_object() && e.value("event", "") == "solved") {
            replay.solved = true;
            replay.jumps = e.value("jumps", 0);
            replay.jumpGoal = e.value("jump_goal", 0);
            replay.time = e.value("time", 0.0f);
        }
    }
    return replay;
}

int SolveCheck::Run(const SolveOptions& options, const std::string& solverPath) {
    const auto started = Clock::now();
    const fs::path solver = fs::absolute(solverPath);
    // Without a named game binary, the one beside the solver is used; the solver's path was made
    // absolute so that this holds whatever form it was given in.
    const std::string game =
        (options.gameBinary.empty() ? solver.parent_path() / "quillowa" : fs::path(options.gameBinary)).string();
    const std::string content = options.content.empty() ? HintWriter::DefaultContent() : options.content;
    const fs::path solutions = fs::path(content) / "solutions";
    std::vector<std::string> failures;
    // The problems found while listing jobs go straight into failures, so they fail the check even
    // if every job passes.
    const std::vector<Job> jobs = Jobs(content, failures);

    // The process id keeps checks running at the same time apart.
    const fs::path scratch = fs::temp_directory_path() / ("quillowa-check-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    // Each job has a directory of its own, since replays running side by side would otherwise
    // overwrite each other's trace and data.
    auto jobScratch = [&](size_t i) { return (scratch / std::to_string(i)).string(); };

    // The recorded solutions first, all replayed side by side.
    std::vector<size_t> search;
    // Runs parallel to commands: replays[k] belongs to the job numbered replayed[k].
    std::vector<size_t> replayed;
    std::vector<std::string> commands;
    for (size_t i = 0; i < jobs.size(); ++i) {
        const std::optional<std::string> command =
            options.search ? std::nullopt
                           : ReplayCommand(game, jobs[i], (solutions / jobs[i].solution).string(), options, jobScratch(i));
        if (command) {
            replayed.push_back(i);
            commands.push_back(*command);
        } else {
            if (!options.search) {
                std::cout << jobs[i].name << ": no recorded solution\n";
            }
            search.push_back(i);
        }
    }
    const std::vector<Shell::Finished> replays = Shell::RunAll(commands, options.jobs);
    for (size_t k = 0; k < replayed.size(); ++k) {
        const size_t i = replayed[k];
        // The replay's exit status is not consulted; a game that stopped early shows up as a trace
        // that is absent or has no solved event.
        const Replay replay = ReadTrace(jobScratch(i));
        std::cout << jobs[i].name << ": recorded solution replayed, " << replay.Describe() << " ["
                  << Seconds(replays[k].seconds) << "]" << (replay.Passes() ? "" : "; searching again") << "\n";
        if (!replay.Passes()) {
            search.push_back(i);
        }
    }
    // Failed replays were added after the jobs that had no solution, so sorting brings back the
    // job order.
    std::sort(search.begin(), search.end());

    // The rest searched one at a time, each with every worker.
    double searchSeconds = 0.0;
    for (size_t i : search) {
        const Job& job = jobs[i];
        // The solution goes to scratch first, so a search that fails or is not confirmed leaves
        // the recorded file alone.
        const fs::path out = scratch / ("solution" + std::to_string(i) + ".txt");
        std::vector<std::string> args = job.flags;
        args.insert(args.end(), {"--date", options.game.date, "--seed", std::to_string(*options.game.seed), "-j",
                                 std::to_string(options.jobs), "--out", out.string()});
        std::string command = Shell::Command(solver.string(), args);
        if (options.verbose) {
            command += " --verbose";
        }
        // A level the usual beam misses gets one wider search before it fails.
        Shell::Finished found;
        // The factor counts in halves and is multiplied before the division, so whole numbers can
        // express one and a half: a factor of 3 turns a beam of 200 into 300.
        for (const int beam : {options.beamWidth, options.beamWidth * s_widerBeam / 2}) {
            found = Shell::Run(command + " --beam " + std::to_string(beam));
            searchSeconds += found.seconds;
            std::cout << job.name << ": searched with a beam of " << beam << " [" << Seconds(found.seconds) << "]\n"
                      << found.output << std::flush;
            // Success at the first width skips the wider search; otherwise found holds the second
            // attempt when the status is tested below.
            if (found.status == 0) break;
        }
        if (found.status != 0) {
            failures.push_back(job.name + ": not solved within its jump goal");
            continue;
        }
        // The game must agree before the solution is recorded.
        const std::optional<std::string> replayCommand = ReplayCommand(game, job, out.string(), options, jobScratch(i));
        // The comma runs the replay to its end before the trace is read. If the solver's file has
        // no replay line, an empty Replay stands for the result.
        const Replay replay = replayCommand ? (Shell::Run(*replayCommand), ReadTrace(jobScratch(i))) : Replay{};
        if (!replay.Passes()) {
            failures.push_back(job.name + ": the game's replay of the solution found differs (" + replay.Describe() + ")");
            continue;
        }
        if (!options.record) {
            // A test run leaves the sources as they are.
            std::cout << "  replayed by the game: " << replay.Describe() << "; --record keeps it\n";
            continue;
        }
        // The replay line names the file beside the solution.
        std::string text = ReadText(out);
        const std::string from = out.filename().string();
        const size_t at = text.find(" --input " + from);
        if (at != std::string::npos) {
            // The 9 skips " --input " with both its spaces, so only the file name is replaced.
            // Recording under the scratch name would leave the replay line pointing at a file that
            // is about to be removed.
            text.replace(at + 9, from.size(), job.solution);
        }
        fs::create_directories(solutions);
        std::ofstream(solutions / job.solution, std::ios::trunc) << text;
        std::cout << "  replayed by the game: " << replay.Describe() << "; recorded as "
                  << (solutions / job.solution).string() << "\n";
    }
    std::error_code ec;
    fs::remove_all(scratch, ec);
    // The pool's cover stacks change with the pool: say what is left over.
    std::set<std::string> played;
    // The names in use come from the hint batch's jobs, not from the jobs checked above, so a file
    // counts as left over only if no hint job plays it.
    for (const HintBatch::Job& job : HintBatch::Jobs(content)) {
        played.insert(job.level.solution);
    }
    // With the error code, a solutions directory that does not exist yet gives an empty walk
    // instead of an exception. Leftovers are only reported, and they do not affect the result.
    for (const auto& entry : fs::directory_iterator(solutions, ec)) {
        if (played.count(entry.path().filename().string()) == 0) {
            std::cout << "nothing plays " << entry.path().string() << " now; delete it\n";
        }
    }
    // Each job enters the search list at most once, so the difference is the number settled by
    // replay alone: 40 jobs with 3 searched gives 37. The failed count can include pool sections
    // that never became a job.
    std::cout << jobs.size() << " levels and stacks checked: " << (jobs.size() - search.size())
              << " by their recorded solutions, " << search.size() << " searched (" << Seconds(searchSeconds) << "), "
              << failures.size() << " failed; " << Seconds(std::chrono::duration<double>(Clock::now() - started).count())
              << " in all\n";
    for (const std::string& f : failures) {
        std::cout << "FAILED " << f << "\n";
    }
    return failures.empty() ? 0 : 1;
}

}  // namespace qw
