// Switching the interface language: the translation read over the table,
// every key fetched ready for display (right-to-left reordering included),
// and, as a screen would, a screenful of texts rasterised anew.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "engine/Logger.h"
#include "engine/render/TextRaster.h"
#include "ui/TextLibrary.h"

namespace {

// Both benchmarks walk this list in order and wrap at its end. The six names all differ, so no
// pass loads the language the pass before it left in place.
constexpr std::array<const char*, 6> s_languages = {"German", "Arabic", "Japanese", "Thai", "Farsi", "Russian"};

void BM_LoadLanguageAndGetEveryKey(benchmark::State& state) {
    qw::Logger::SetQuiet(true);
    // Starts at zero on each call, and the library may call this function several times with
    // growing iteration counts, so every such run begins with German.
    size_t next = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        // The index is taken before it is advanced: passes 0 to 5 load German through Russian, and
        // pass 6 gives 6 % 6 = 0, German again. The reported time is therefore a mean over
        // languages.
        qw::TextLibrary::LoadLanguage(s_languages[next++ % s_languages.size()]);
        for (qw::StringId id : qw::AllStringIds()) {
            bytes += qw::TextLibrary::Get(id).size();
        }
    }
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_LoadLanguageAndGetEveryKey)->Unit(benchmark::kMillisecond);

// About what the gameplay interface and a dialog show at once.
void BM_SwitchLanguageAndDrawAScreen(benchmark::State& state) {
    qw::Logger::SetQuiet(true);
    const std::array<qw::StringId, 20> shown = {
        qw::StringId::S_GOAL_1,        qw::StringId::S_GOAL_2,        qw::StringId::S_GOAL_3,
        qw::StringId::S_SCORE,         qw::StringId::S_BEST,          qw::StringId::S_SOLVED_LEVEL,
        qw::StringId::S_SOLVED,        qw::StringId::S_SOLVED_TIME,   qw::StringId::S_SOLVED_SHAPES,
        qw::StringId::S_QUIT_CONFIRMATION, qw::StringId::S_YES,       qw::StringId::S_NO,
        qw::StringId::S_OK,            qw::StringId::S_CLOSE,         qw::StringId::S_LOADING,
        qw::StringId::S_TOTALTIME,     qw::StringId::S_TOTALSHAPE,    qw::StringId::S_SETTINGS_TITLE,
        qw::StringId::S_LANGUAGE,      qw::StringId::S_LEVEL_COMPLETE};
    size_t next = 0;
    int width = 0;
    for (auto _ : state) {
        qw::TextLibrary::LoadLanguage(s_languages[next++ % s_languages.size()]);
        // The load has to come first in the pass, so that these texts are the new language's.
        // Fetching, rasterising and loading are all timed together.
        for (qw::StringId id : shown) {
            width += qw::TextRaster::Render(qw::TextLibrary::Get(id), qw::TextLibrary::Font(), 28,
                                            qw::TextAlignment::Center)
                         .pixels.width();
        }
    }
    // The summed widths are handed over as a used result, which keeps the compiler from dropping
    // the arithmetic behind them.
    benchmark::DoNotOptimize(width);
}
BENCHMARK(BM_SwitchLanguageAndDrawAScreen)->Unit(benchmark::kMillisecond);

}  // namespace
