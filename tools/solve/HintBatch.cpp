/*
 * Turns the levels of a content directory into solver command lines that write hints, so that a
 * section shared by several levels is hinted from just one of them. The job list is built first,
 * in a fixed order of preference, and then worked through one job at a time. A job first replays
 * its recorded solution and falls back to a search when the replay does not reach the goal.
 * Success is read from the solver's printed output, so the goal message is a contract between the
 * two programs.
 */
#include "solve/HintBatch.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>

#include "level/LevelCatalogue.h"
#include "solve/HintWriter.h"
#include "solve/Shell.h"

namespace qw {

namespace {

namespace fs = std::filesystem;

}  // namespace

std::vector<HintBatch::Job> HintBatch::Jobs(const std::string& contentDir) {
    std::vector<std::string> problems;  // the check's to report
    std::vector<SolveCheck::Job> levels = SolveCheck::Jobs(contentDir, problems);
    auto present = [&](int id) { return fs::exists(fs::path(contentDir) / "sections" / (std::to_string(id) + ".json")); };
    // Sections whose levels are not all there yet: stacked with the other
    // sections of the first such level that exist.
    std::set<int> covered;
    for (const SolveCheck::Job& job : levels) {
        covered.insert(job.sections.begin(), job.sections.end());
    }
    for (const LevelInfo& info : LevelCatalogue::Levels()) {
        std::vector<int> stack;
        std::copy_if(info.Sections.begin(), info.Sections.end(), std::back_inserter(stack), present);
        // An empty stack gives false here, so a level with no section file on disk adds nothing.
        if (std::any_of(stack.begin(), stack.end(), [&](int id) { return covered.count(id) == 0; })) {
            levels.push_back({"stack " + SolveCheck::Joined(stack, ","), {"--sections", SolveCheck::Joined(stack, ",")},
                              "sections-" + SolveCheck::Joined(stack, "-") + ".txt", stack});
            // Marked at once, so a later level adds a stack only if it brings a section still
            // uncovered.
            covered.insert(stack.begin(), stack.end());
        }
    }
    if (present(0)) {
        levels.push_back({"sandbox", {"--mode", "sandbox", "--section", "0"}, "sandbox-0.txt", {0}});
    }
    std::vector<Job> jobs;
    std::set<int> taken;
    for (const SolveCheck::Job& level : levels) {
        Job job{level, {}};
        for (int id : level.sections) {
            // The first level to name a section keeps it, so order matters: with levels {1,2} and
            // {2,3}, the second job still plays both its sections but writes hints for 3 alone.
            if (taken.insert(id).second) job.sections.push_back(id);
        }
        // A level whose sections were all taken earlier would have no hints to write, so it is not
        // played.
        if (!job.sections.empty()) jobs.push_back(job);
    }
    return jobs;
}

int HintBatch::Run(const SolveOptions& options, const std::string& solverPath) {
    const std::string solver = fs::absolute(solverPath).string();
    const std::string content = options.content.empty() ? HintWriter::DefaultContent() : options.content;
    const fs::path solutions = fs::path(content) / "solutions";
    std::vector<std::string> failures;
    for (const Job& job : Jobs(content)) {
        std::vector<std::string> args = job.level.flags;
        // The seed is dereferenced unchecked: the caller must have set it.
        args.insert(args.end(), {"--date", options.game.date, "--seed", std::to_string(*options.game.seed), "--content",
                                 content, "--hint", "--hint-sections", SolveCheck::Joined(job.sections, ",")});
        const std::string command = Shell::Command(solver, args);
        const std::string file = (solutions / job.level.solution).string();
        Shell::Finished run;
        if (fs::exists(file)) {
            run = Shell::Run(command + " --solution " + Shell::Quote(file));
        }
        // With no recorded file, `run` is still empty, so this is false and the search below
        // follows.
        const bool replayed = run.output.find(": goal reached") != std::string::npos;
        if (!replayed) {
            // Recorded only once solved: a failed search keeps what was there.
            const fs::path scratch = fs::temp_directory_path() / ("quillowa-hint-" + std::to_string(::getpid()));
            fs::create_directories(scratch);
            const fs::path found = scratch / job.level.solution;
            run = Shell::Run(command + " -j " + std::to_string(options.jobs) + " --out " + Shell::Quote(found.string()));
            std::error_code ec;
            if (run.output.find(": goal reached") != std::string::npos) {
                fs::create_directories(solutions);
                fs::copy_file(found, file, fs::copy_options::overwrite_existing, ec);
            }
            fs::remove_all(scratch, ec);
        }
        // Looked up again because a search replaces the replay's output in `run`.
        const bool solved = run.output.find(": goal reached") != std::string::npos;
        std::cout << job.level.name << ": hints of " << SolveCheck::Joined(job.sections, ", ") << " from "
                  << (replayed ? "the recorded solution" : "a search") << (solved ? "" : ", NOT solved") << "\n"
                  << run.output << std::flush;
        // A failure does not stop the batch: the remaining levels still run, and the failures are
        // listed together at the end.
        if (!solved) {
            failures.push_back(job.level.name + ": no solution, so no hints for " + SolveCheck::Joined(job.sections, ", "));
        }
    }
    for (const std::string& f : failures) {
        std::cout << "FAILED " << f << "\n";
    }
    return failures.empty() ? 0 : 1;
}

}  // namespace qw
