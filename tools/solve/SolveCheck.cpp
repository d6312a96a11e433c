#include "solve/SolveCheck.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "level/LevelCatalogue.h"
#include "level/TouchItLevel.h"
#include "solve/HintWriter.h"
#include "solve/PoolCover.h"

namespace qw {

namespace {

namespace fs = std::filesystem;

std::string Quote(const std::string& s) {
    std::ostringstream q;
    q << '\'';
    for (char c : s) {
        if (c == '\'') {
            q << "'\\''";
        } else {
            q << c;
        }
    }
    q << '\'';
    return q.str();
}

std::string Joined(const std::vector<int>& ids) {
    std::ostringstream s;
    for (size_t i = 0; i < ids.size(); ++i) {
        s << (i > 0 ? "," : "") << ids[i];
    }
    return s.str();
}

// Runs a shell command; its standard output, and whether it exited 0.
std::pair<std::string, int> Capture(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {"", -1};
    }
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        output.append(buffer, n);
    }
    const int status = ::pclose(pipe);
    return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

std::vector<SolveCheck::Job> SolveCheck::Jobs(const std::string& contentDir, std::vector<int>& unstackable) {
    std::set<int> present;
    for (const auto& entry : fs::directory_iterator(fs::path(contentDir) / "sections")) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() == ".json" && !stem.empty() &&
            std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            present.insert(std::stoi(stem));
        }
    }
    std::vector<Job> jobs;
    for (int n = 0; n < LevelCatalogue::LevelCount; ++n) {
        const auto& sections = LevelCatalogue::s_levels[static_cast<size_t>(n)].Sections;
        if (std::all_of(sections.begin(), sections.end(), [&](int id) { return present.count(id) != 0; })) {
            jobs.push_back({"level " + std::to_string(n), {"--level", std::to_string(n)}});
        }
    }
    const nlohmann::json list = nlohmann::json::parse(ReadText(fs::path(contentDir) / "levellist.json"));
    std::vector<std::unique_ptr<TouchItLevel>> records;
    std::vector<const TouchItLevel*> pool;
    std::set<int> wanted;
    for (int id : list.at("Ids").get<std::vector<int>>()) {
        if (present.count(id) == 0) {
            continue;
        }
        wanted.insert(id);
        records.push_back(TouchItLevel::Load(id));
        if (records.back()) {
            records.back()->Id = id;
            pool.push_back(records.back().get());
        }
    }
    std::set<int> covered;
    for (const std::vector<int>& stack : PoolCover::Stacks(pool)) {
        covered.insert(stack.begin(), stack.end());
        jobs.push_back({"pool stack " + Joined(stack), {"--sections", Joined(stack)}});
    }
    for (int id : wanted) {
        if (covered.count(id) == 0) {
            unstackable.push_back(id);
        }
    }
    return jobs;
}

int SolveCheck::Run(const SolveOptions& options, const std::string& solverPath) {
    const fs::path solver = fs::absolute(solverPath);
    const fs::path game = options.gameBinary.empty() ? solver.parent_path() / "quillowa" : fs::path(options.gameBinary);
    const std::string content = options.content.empty() ? HintWriter::DefaultContent() : options.content;
    std::vector<int> unstackable;
    const std::vector<Job> jobs = Jobs(content, unstackable);

    const fs::path scratch = fs::temp_directory_path() / ("quillowa-check-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    std::vector<std::string> failures;
    for (int id : unstackable) {
        failures.push_back("pool section " + std::to_string(id) + ": no start and end section it stacks between");
    }
    const std::regex jumpsLine(R"(in (\d+) jumps \(goal (-?\d+)\))");
    const std::regex framesLine(R"(--frames (\d+))");
    for (size_t i = 0; i < jobs.size(); ++i) {
        const Job& job = jobs[i];
        std::string flags;
        for (const std::string& f : job.flags) {
            flags.append(" ").append(Quote(f));
        }
        const fs::path out = scratch / ("solution" + std::to_string(i) + ".txt");
        std::string command = Quote(solver.string()) + flags + " --date " + options.game.date + " -j " +
                              std::to_string(options.jobs) + " --out " + Quote(out.string());
        if (options.verbose) {
            command += " --verbose";
        }
        const auto [report, status] = Capture(command);
        std::cout << report << std::flush;
        if (status != 0) {
            failures.push_back(job.name + ": not solved within its jump goal");
            continue;
        }
        const std::string solution = ReadText(out);
        std::smatch jumps;
        std::smatch frames;
        if (!std::regex_search(solution, jumps, jumpsLine) || !std::regex_search(solution, frames, framesLine)) {
            failures.push_back(job.name + ": the solution file does not say its jumps and frames");
            continue;
        }
        const fs::path trace = scratch / ("trace" + std::to_string(i) + ".jsonl");
        const fs::path data = scratch / ("data" + std::to_string(i));
        const std::string replay = Quote(game.string()) + " --headless" + flags + " --date " + options.game.date +
                                   " --seed " + std::to_string(*options.game.seed) + " --frames " + frames[1].str() +
                                   " --input " + Quote(out.string()) + " --trace " + Quote(trace.string()) +
                                   " --data-dir " + Quote(data.string()) + " > /dev/null 2>&1";
        Capture(replay);
        std::ifstream in(trace);
        bool solved = false;
        std::string seen = "no solved event";
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
            if (e.is_object() && e.value("event", "") == "solved") {
                solved = e.value("jumps", -1) == std::stoi(jumps[1].str());
                seen = "solved in " + std::to_string(e.value("jumps", -1)) + " jumps";
            }
        }
        if (!solved) {
            failures.push_back(job.name + ": the game's replay differs (" + seen + ", the solver had " + jumps[1].str() +
                               ")");
        } else {
            std::cout << "  replayed by the game: solved in " << jumps[1].str() << " jumps\n";
        }
    }
    std::error_code ec;
    fs::remove_all(scratch, ec);
    std::cout << jobs.size() << " levels and stacks checked, " << failures.size() << " failed\n";
    for (const std::string& f : failures) {
        std::cout << "FAILED " << f << "\n";
    }
    return failures.empty() ? 0 : 1;
}

}  // namespace qw
