// A level played headless through a solution of the solver, as the solver
// and `quillowa --headless --input` run it: scripted input, game flow,
// physics, no drawing. Reports simulated seconds per wall second on one
// core. Goal: at least 300 times real time on level 7. Without a solution of
// level 7 under content/solutions/, the test stack 900, 901, 902 of the
// solver's tests stands in.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/Options.h"
#include "engine/Logger.h"
#include "flow/GameStateManager.h"

namespace {

namespace fs = std::filesystem;

struct Solution {
    fs::path file;
    std::vector<std::string> flags;  // the level and date it was found for
    long frames = 0;
};

// The first solution there is of level 7, then the test stack.
Solution FindSolution() {
    const fs::path root = fs::path(QUILLOWA_SOURCE_DIR);
    for (const fs::path& file :
         {root / "content" / "solutions" / "level-7.txt", root / "tests" / "solve" / "sections-900-901-902.txt"}) {
        std::ifstream in(file);
        std::string line;
        const std::regex replay(R"(# replay: quillowa --headless (.*) --frames (\d+) --input)");
        while (std::getline(in, line)) {
            std::smatch m;
            if (std::regex_search(line, m, replay)) {
                Solution s{file, {}, std::stol(m[2].str())};
                std::istringstream flags(m[1].str());
                for (std::string f; flags >> f;) {
                    s.flags.push_back(f);
                }
                return s;
            }
        }
    }
    return {};
}

void BM_LevelReplay(benchmark::State& state) {
    const Solution solution = FindSolution();
    if (solution.frames == 0) {
        state.SkipWithError("no solution file under content/solutions");
        return;
    }
    std::vector<std::string> args{"--headless", "--input", solution.file.string()};
    args.insert(args.end(), solution.flags.begin(), solution.flags.end());
    const fs::path data = fs::temp_directory_path() / "quillowa-bench-replay";
    args.push_back("--data-dir");
    args.push_back(data.string());
    const qw::Options options = qw::Options::Parse(args);
    qw::Logger::SetQuiet(true);
    const float frameTime = options.EffectiveFrameTime();
    long solved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(data);
        qw::GameSession session;
        session.Start(options, options.width, options.height);
        session.SetScript(qw::InputScript::LoadFile(options.inputFile));
        state.ResumeTiming();
        while (session.Frame() < solution.frames) {
            session.Step(frameTime);
        }
        state.PauseTiming();
        const qw::GameStateManager* flow = qw::GameStateManager::Instance();
        solved += flow != nullptr && flow->State() >= qw::GameState::ShowResults ? 1 : 0;
        session.Stop();
        state.ResumeTiming();
    }
    fs::remove_all(data);
    if (solved != static_cast<long>(state.iterations())) {
        state.SkipWithError("the replay did not reach the results");
        return;
    }
    const double simulated = static_cast<double>(solution.frames) * frameTime * static_cast<double>(state.iterations());
    state.counters["x_real_time"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.SetLabel(solution.file.filename().string());
}
BENCHMARK(BM_LevelReplay)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
