#include "level/LevelCatalogue.h"

#include <cmath>

#include "flow/GameStateManager.h"
#include "persist/DateHelper.h"

namespace qw {

// Number, key, sections bottom to top, time goal, jump goal. Section 47 is
// the common bottom and 46 the common top; 79 recurs between sections.
const std::array<LevelInfo, LevelCatalogue::LevelCount> LevelCatalogue::s_levels = {{
    {1, {41}, 12.0f, 5},  // 0
    {1002, {100}, 20.0f, 4},  // 1
    {3, {43}, 18.0f, 8},  // 2
    {2, {42}, 15.0f, 6},  // 3
    {37, {124}, 25.0f, 8},  // 4
    {38, {125}, 20.0f, 9},  // 5
    {4, {47, 44, 46}, 20.0f, 9},  // 6
    {1001, {47, 45, 46}, 25.0f, 9},  // 7
    {5, {47, 48, 49, 46}, 20.0f, 7},  // 8
    {6, {47, 51, 52, 53, 46}, 50.0f, 12},  // 9
    {26, {47, 99, 101, 46}, 20.0f, 9},  // 10
    {27, {47, 102, 103, 46}, 35.0f, 12},  // 11
    {7, {47, 54, 55, 56, 46}, 35.0f, 14},  // 12
    {8, {47, 57, 58, 46}, 50.0f, 12},  // 13
    {9, {47, 59, 61, 60, 46}, 50.0f, 12},  // 14
    {10, {47, 62, 63, 46}, 80.0f, 20},  // 15
    {11, {47, 64, 66, 65, 46}, 120.0f, 25},  // 16
    {12, {47, 67, 68, 46}, 60.0f, 20},  // 17
    {13, {47, 69, 70, 46}, 45.0f, 15},  // 18
    {14, {47, 71, 72, 46}, 70.0f, 16},  // 19
    {15, {47, 74, 73, 46}, 120.0f, 50},  // 20
    {16, {47, 75, 76, 46}, 90.0f, 20},  // 21
    {17, {47, 78, 79, 77, 46}, 100.0f, 34},  // 22
    {18, {47, 81, 79, 82, 46}, 90.0f, 20},  // 23
    {19, {47, 83, 79, 80, 84, 46}, 50.0f, 15},  // 24
    {20, {47, 85, 79, 86, 79, 87, 46}, 40.0f, 18},  // 25
    {21, {47, 89, 88, 46}, 45.0f, 15},  // 26
    {22, {47, 90, 79, 92, 46}, 45.0f, 20},  // 27
    {23, {47, 93, 79, 94, 79, 95, 46}, 45.0f, 20},  // 28
    {24, {47, 96, 79, 97, 46}, 25.0f, 10},  // 29
    {25, {47, 98, 46}, 35.0f, 12},  // 30
    {28, {47, 104, 79, 105, 46}, 35.0f, 12},  // 31
    {29, {47, 107, 79, 108, 79, 109, 46}, 40.0f, 18},  // 32
    {30, {47, 110, 79, 111, 46}, 50.0f, 14},  // 33
    {31, {47, 112, 79, 113, 46}, 45.0f, 18},  // 34
    {32, {47, 114, 46}, 35.0f, 14},  // 35
    {33, {47, 115, 79, 116, 79, 117, 46}, 52.0f, 20},  // 36
    {34, {118, 46}, 20.0f, 8},  // 37
    {35, {120, 79, 121, 46}, 40.0f, 15},  // 38
    {36, {47, 122, 79, 123, 46}, 25.0f, 12},  // 39
    {39, {47, 126, 46}, 45.0f, 13},  // 40
    {40, {47, 127, 79, 128, 46}, 45.0f, 18},  // 41
    {41, {47, 129, 79, 130, 46}, 30.0f, 13},  // 42
    {42, {47, 131, 79, 132, 46}, 45.0f, 16},  // 43
    {43, {47, 133, 79, 134, 46}, 45.0f, 12},  // 44
}};

const std::array<SectionInfo, LevelCatalogue::SectionCount> LevelCatalogue::s_sections = {{
    {0.0f, 0}, {0.0f, 0}, {5.0f, 3}, {5.0f, 3}, {10.0f, 5}, {8.0f, 5}, {5.0f, 3}, {8.0f, 3},  // 0
    {7.0f, 2}, {12.0f, 7}, {20.0f, 6}, {20.0f, 6}, {12.0f, 3}, {12.0f, 4}, {12.0f, 4}, {14.0f, 4},  // 8
    {15.0f, 2}, {4.0f, 2}, {13.0f, 5}, {17.0f, 9}, {10.0f, 3}, {10.0f, 3}, {15.0f, 3}, {7.0f, 2},  // 16
    {14.0f, 6}, {7.0f, 2}, {6.0f, 3}, {14.0f, 4}, {15.0f, 6}, {22.0f, 9}, {16.0f, 4}, {13.0f, 3},  // 24
    {45.0f, 15}, {20.0f, 3}, {8.0f, 2}, {12.0f, 3}, {7.0f, 2}, {30.0f, 5}, {10.0f, 2}, {10.0f, 4},  // 32
    {10.0f, 0}, {10.0f, 0}, {10.0f, 0}, {18.0f, 8}, {15.0f, 5}, {25.0f, 7}, {3.0f, 1}, {3.0f, 1},  // 40
    {10.0f, 2}, {16.0f, 4}, {13.0f, 3}, {13.0f, 3}, {15.0f, 3}, {15.0f, 3}, {11.0f, 4}, {14.0f, 2},  // 48
    {14.0f, 6}, {15.0f, 4}, {34.0f, 5}, {18.0f, 4}, {16.0f, 3}, {11.0f, 3}, {24.0f, 6}, {35.0f, 10},  // 56
    {26.0f, 9}, {23.0f, 5}, {20.0f, 5}, {25.0f, 7}, {25.0f, 10}, {25.0f, 7}, {12.0f, 3}, {30.0f, 6},  // 64
    {38.0f, 8}, {45.0f, 12}, {40.0f, 12}, {15.0f, 3}, {41.0f, 12}, {55.0f, 17}, {19.0f, 9}, {5.0f, 1},  // 72
    {12.0f, 2}, {15.0f, 5}, {45.0f, 8}, {21.0f, 3}, {15.0f, 4}, {13.0f, 4}, {11.0f, 3}, {12.0f, 4},  // 80
    {25.0f, 5}, {8.0f, 1}, {16.0f, 5}, {17.0f, 6}, {21.0f, 5}, {10.0f, 3}, {6.0f, 1}, {7.0f, 2},  // 88
    {12.0f, 2}, {13.0f, 3}, {20.0f, 8}, {12.0f, 4}, {15.0f, 3}, {8.0f, 4}, {15.0f, 5}, {13.0f, 5},  // 96
    {10.0f, 4}, {12.0f, 5}, {5.0f, 2}, {12.0f, 5}, {12.0f, 5}, {14.0f, 5}, {10.0f, 5}, {32.0f, 10},  // 104
    {18.0f, 8}, {15.0f, 6}, {35.0f, 14}, {24.0f, 8}, {16.0f, 7}, {14.0f, 6}, {20.0f, 8}, {15.0f, 6},  // 112
    {22.0f, 6}, {19.0f, 9}, {15.0f, 6}, {10.0f, 5}, {25.0f, 8}, {20.0f, 9}, {45.0f, 13}, {20.0f, 7},  // 120
    {23.0f, 11}, {10.0f, 5}, {15.0f, 5}, {13.0f, 6}, {25.0f, 10}, {12.0f, 4}, {30.0f, 7}, {10.0f, 5},  // 128
    {18.0f, 6}, {10.0f, 4}, {12.0f, 5}, {5.0f, 1}, {6.0f, 2}, {10.0f, 4}, {10.0f, 3}, {8.0f, 3},  // 136
    {4.0f, 1}, {5.0f, 2}, {9.0f, 3}, {12.0f, 4},  // 144
}};

const std::array<LevelInfo, 1> LevelCatalogue::s_sandboxLevels = {{{1, {0}, 0.0f, 0}}};

GameMode LevelCatalogue::CurrentMode() {
    const GameStateManager* flow = GameStateManager::Instance();
    return flow != nullptr && flow->Mode != GameMode::None ? flow->Mode : GameMode::Normal;
}

std::string LevelCatalogue::GetLevelKey(int levelNumber, GameMode mode) {
    if (mode == GameMode::None) {
        mode = CurrentMode();
    }
    switch (mode) {
        case GameMode::DailyChallenge:
            return GetDailyLevelKey(0.0);
        case GameMode::Sandbox:
            return "Sandbox";
        case GameMode::Debug:
            return "Debug";
        default:
            return IsCatalogued(levelNumber) ? std::to_string(s_levels[static_cast<size_t>(levelNumber)].Key)
                                             : std::string();
    }
}

std::string LevelCatalogue::GetDailyLevelKey(double dayOffset) {
    const DateTime now = DateHelper::GetCurrentDateTime();
    // A fractional offset moves the clock, which may cross midnight.
    const double whole = std::floor(dayOffset);
    const double secondsOfDay = now.Hour * 3600.0 + now.Minute * 60.0 + now.Second + (dayOffset - whole) * 86400.0;
    const int extraDay = secondsOfDay >= 86400.0 ? 1 : 0;
    return now.AddDays(static_cast<int>(whole) + extraDay).ToDateString();
}

std::set<std::string> LevelCatalogue::GetAllLevelKeysAsSet() {
    std::set<std::string> keys;
    for (const LevelInfo& level : s_levels) {
        keys.insert(std::to_string(level.Key));
    }
    return keys;
}

int LevelCatalogue::DailySeed() {
    const DateTime now = DateHelper::GetCurrentDateTime();
    return now.Year * 365 + now.DayOfYear();
}

}  // namespace qw
