#pragma once

// The home screen's benchmarks start the game as the game that draws does:
// a quiet log, the menu standing before its scenery, no level, a fixed date
// and seed, and the given data directory.
#include <filesystem>

#include "app/Options.h"
#include "engine/Logger.h"
#include "level/TouchItLevelBackground.h"

namespace qw::bench {

inline Options HomeOptions(const std::filesystem::path& data) {
    Logger::SetQuiet(true);
    static TouchItLevelBackground scenery;  // for the whole benchmark run, as the game's
    LevelScenery::Connect(&scenery);
    return Options::Parse({"--headless", "--date", "2025-01-01", "--seed", "0", "--data-dir", data.string()});
}

}  // namespace qw::bench
