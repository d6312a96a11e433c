// Every level, the daily level and the sandbox played headless through a
// recorded solution, as the solver and `quillowa --headless --input` run
// them: scripted input, game flow, physics, no drawing. Reports simulated
// seconds per wall second on one core (and per CPU second), and how our
// physics step compares with Box2D's own. Goals: at least 300 times real
// time on every one, physics within 1.3 times Box2D's step. Levels without a
// recorded solution are left out; without one of level 7, the test stack
// 900, 901, 902 of the solver's tests stands in.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <regex>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/Options.h"
#include "engine/Logger.h"
#include "engine/physics/PhysicsWorld.h"
#include "flow/GameStateManager.h"

namespace {

namespace fs = std::filesystem;

struct Solution {
    fs::path file;
    std::vector<std::string> flags;  // the level and date it was found for
    long frames = 0;
};

const fs::path kRoot = fs::path(QUILLOWA_SOURCE_DIR);

// The first of `files` that holds a solution.
Solution FindSolution(std::initializer_list<fs::path> files) {
    for (const fs::path& file : files) {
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

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// `finishes`: the solution ends on the results (the sandbox has none: its
// climb ends at its highest save point).
void Replay(benchmark::State& state, const Solution& solution, bool finishes = true) {
    if (solution.frames == 0) {
        state.SkipWithError("no recorded solution");
        return;
    }
    std::vector<std::string> args{"--headless", "--input", solution.file.string()};
    args.insert(args.end(), solution.flags.begin(), solution.flags.end());
    const fs::path data = fs::temp_directory_path() / ("quillowa-bench-replay-" + std::to_string(::getpid()));
    args.push_back("--data-dir");
    args.push_back(data.string());
    const qw::Options options = qw::Options::Parse(args);
    qw::Logger::SetQuiet(true);
    const float frameTime = options.EffectiveFrameTime();
    long solved = 0;
    double cpu = 0.0;
    qw::PhysicsWorld::StepTimes physics;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(data);
        qw::GameSession session;
        session.Start(options, options.width, options.height);
        session.SetScript(qw::InputScript::LoadFile(options.inputFile));
        state.ResumeTiming();
        const double cpuStart = CpuSeconds();
        while (session.Frame() < solution.frames) {
            session.Step(frameTime);
        }
        cpu += CpuSeconds() - cpuStart;
        state.PauseTiming();
        const qw::PhysicsWorld::StepTimes& times = qw::PhysicsWorld::Of(session.scene()).stepTimes();
        physics.total += times.total;
        physics.box2d += times.box2d;
        const qw::GameStateManager* flow = qw::GameStateManager::Instance();
        solved += !finishes || (flow != nullptr && flow->State() >= qw::GameState::ShowResults) ? 1 : 0;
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
    // The same on CPU time alone: what the game's own work allows, without
    // the waits for the disk its saves make.
    state.counters["x_real_time_cpu"] = simulated / cpu;
    // Our physics step (syncing transforms in and out, the contact sweep)
    // against Box2D's own step inside it.
    state.counters["physics_vs_box2d"] = physics.box2d > 0.0 ? physics.total / physics.box2d : 0.0;
    state.SetLabel(solution.file.filename().string());
}
void BM_LevelReplay(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const fs::path solutions = kRoot / "content" / "solutions";
    const fs::path file = solutions / ("level-" + std::to_string(level) + ".txt");
    Replay(state, level == 7 ? FindSolution({file, kRoot / "tests" / "solve" / "sections-900-901-902.txt"})
                             : FindSolution({file}));
}
// Every catalogued level with a recorded solution, and level 7 always.
void EveryLevel(benchmark::internal::Benchmark* b) {
    const std::regex name(R"(level-(\d+)\.txt)");
    std::vector<int> levels{7};
    for (const auto& entry : fs::directory_iterator(kRoot / "content" / "solutions")) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, m, name) && std::stoi(m[1].str()) != 7) {
            levels.push_back(std::stoi(m[1].str()));
        }
    }
    std::sort(levels.begin(), levels.end());
    for (int level : levels) {
        b->Arg(level);
    }
}
// One replay a run: the game keeps what a replay collected and reached for
// the rest of the process, so a second replay in it would play another game
// (scripts/replay-speed runs each in a fresh process and takes medians).
BENCHMARK(BM_LevelReplay)->Apply(EveryLevel)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DailyReplay(benchmark::State& state) {
    Replay(state, FindSolution({kRoot / "bench" / "solutions" / "daily-2025-01-01.txt"}));
}
BENCHMARK(BM_DailyReplay)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SandboxReplay(benchmark::State& state) {
    Replay(state, FindSolution({kRoot / "content" / "solutions" / "sandbox-0.txt"}), false);
}
BENCHMARK(BM_SandboxReplay)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
