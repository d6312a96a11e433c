#pragma once

#include <set>
#include <string>

#include "flow/GameMode.h"
#include "level/CatalogueTables.h"

namespace qw {

// The numbered levels, the goal share of every section, and the keys under
// which progress is stored. The tables are data (data/catalogue.json, read
// once on first use); saved progress is keyed by LevelInfo::Key, so a key
// never changes once shipped.
class LevelCatalogue {
public:
    static constexpr int LevelCount = 45;
    static constexpr int SectionCount = 148;
    // Level numbers below this are the tutorial.
    static constexpr int s_tutorialLevels = 3;

    // LevelCount rows, indexed by level number.
    static const std::vector<LevelInfo>& Levels() { return Tables().Levels; }
    // SectionCount rows, indexed by section number.
    static const std::vector<SectionInfo>& Sections() { return Tables().Sections; }
    // Read only by the sandbox metadata gathering.
    static const std::vector<LevelInfo>& SandboxLevels() { return Tables().Sandbox; }
    // The game's tables; a broken file throws DataError naming the row.
    static const CatalogueTables& Tables();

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
