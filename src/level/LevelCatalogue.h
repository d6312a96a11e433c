#pragma once

#include <array>
#include <set>
#include <string>

#include "flow/GameMode.h"
#include "level/LevelInfo.h"
#include "level/SectionInfo.h"

namespace qw {

// The numbered levels, the goal share of every section, and the keys under
// which progress is stored. The tables are part of the game: saved progress
// is keyed by LevelInfo::Key, so a key never changes once shipped.
class LevelCatalogue {
public:
    static constexpr int LevelCount = 45;
    static constexpr int SectionCount = 148;
    // Level numbers below this are the tutorial.
    static constexpr int s_tutorialLevels = 3;

    // Indexed by level number.
    static const std::array<LevelInfo, LevelCount> s_levels;
    // Indexed by section number.
    static const std::array<SectionInfo, SectionCount> s_sections;
    // Read only by the sandbox metadata gathering.
    static const std::array<LevelInfo, 1> s_sandboxLevels;

    static bool IsCatalogued(int levelNumber) { return levelNumber >= 0 && levelNumber < LevelCount; }

    // The game flow's mode, or Normal when there is no game flow (or it has
    // none yet).
    static GameMode CurrentMode();
    // The key of a level in a mode; GameMode::None stands for the current
    // mode, or Normal without a game-flow manager. Empty for a level number
    // outside the catalogue in Normal mode.
    static std::string GetLevelKey(int levelNumber, GameMode mode);
    // The date of today plus dayOffset days, "yyyy-MM-dd".
    static std::string GetDailyLevelKey(double dayOffset);
    // Only daily keys contain a hyphen.
    static bool IsDailyKey(const std::string& key) { return key.find('-') != std::string::npos; }
    // The decimal key of every catalogued level.
    static std::set<std::string> GetAllLevelKeysAsSet();
    // "<level key>-<object id>".
    static std::string GetCollectableId(const std::string& levelKey, const std::string& objectId) {
        return levelKey + "-" + objectId;
    }
    // Year x 365 + day of year of the current date.
    static int DailySeed();
};

}  // namespace qw
