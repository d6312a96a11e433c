/*
 * Looks up the level tables and builds the string keys for levels and days. The tables sit behind
 * a function-local static, and the game mode decides which kind of key a level gets.
 */
#include "level/LevelCatalogue.h"

#include <cmath>

#include "engine/DataReader.h"
#include "flow/GameStateManager.h"
#include "persist/DateHelper.h"

namespace qw {

const CatalogueTables& LevelCatalogue::Tables() {
    // Runs once, on the first call, even with several threads; if loading throws, the next call
    // tries again.
    static const CatalogueTables tables = [] {
        const nlohmann::json json = DataReader::LoadResource(CatalogueTables::s_resourceName);
        DataReader reader(json, CatalogueTables::s_resourceName);
        return CatalogueTables::FromData(reader, LevelCount, SectionCount);
    }();
    return tables;
}

GameMode LevelCatalogue::CurrentMode() {
    const GameStateManager* flow = GameStateManager::Instance();
    return flow != nullptr && flow->Mode != GameMode::None ? flow->Mode : GameMode::Normal;
}

std::string LevelCatalogue::GetLevelKey(int levelNumber, GameMode mode) {
    if (mode == GameMode::None) {
        mode = CurrentMode();
    }
    // levelNumber matters only in the default case, where the range check must come before the
    // indexing.
    switch (mode) {
        case GameMode::DailyChallenge:
            return GetDailyLevelKey(0.0);
        case GameMode::Sandbox:
            return "Sandbox";
        case GameMode::Debug:
            return "Debug";
        default:
            return IsCatalogued(levelNumber) ? std::to_string(Levels()[static_cast<size_t>(levelNumber)].Key)
                                             : std::string();
    }
}

std::string LevelCatalogue::GetDailyLevelKey(double dayOffset) {
    const DateTime now = DateHelper::GetCurrentDateTime();
    // A fractional offset moves the clock, which may cross midnight.
    const double whole = std::floor(dayOffset);
    // Rounding down keeps the fraction positive: at 18:00 an offset of 0.5 gives 64800 + 43200 =
    // 108000 seconds, so tomorrow; at 03:00 an offset of -0.25 gives -1 day and 10800 + 64800 =
    // 75600, so yesterday.
    const double secondsOfDay = now.Hour * 3600.0 + now.Minute * 60.0 + now.Second + (dayOffset - whole) * 86400.0;
    const int extraDay = secondsOfDay >= 86400.0 ? 1 : 0;
    return now.AddDays(static_cast<int>(whole) + extraDay).ToDateString();
}

std::set<std::string> LevelCatalogue::GetAllLevelKeysAsSet() {
    std::set<std::string> keys;
    for (const LevelInfo& level : Levels()) {
        keys.insert(std::to_string(level.Key));
    }
    return keys;
}

int LevelCatalogue::DailySeed() {
    const DateTime now = DateHelper::GetCurrentDateTime();
    return now.Year * 365 + now.DayOfYear();
}

}  // namespace qw
