/*
 * Reads and updates the player's progress in the DataStore dictionaries, which are keyed by level
 * key. Single values go through Stored and StoreBest, which pick a dictionary by member pointer
 * and handle a missing record or empty key in one place. The totals are worked out afresh on each
 * call, either by walking a whole dictionary or by building the Normal key of each level number in
 * a range. Collectable counts combine the id lists of a LevelMetadataList with the ids marked as
 * found in the record. Changes here touch the record in memory only; writing it out is left to the
 * caller.
 */
#include "level/LevelProgress.h"

#include <bitset>
#include <cmath>

#include "level/LevelCatalogue.h"
#include "level/LevelCompletion.h"
#include "level/LevelMetadataList.h"
#include "persist/DataStore.h"

namespace qw {

namespace {

template <class Dictionary, class Value>
Value Stored(const Dictionary DataStore::*store, const std::string& key, Value none) {
    // The return type is taken from none, so a float dictionary must be given 0.0f: a plain 0
    // would cut a stored 12.7 down to 12.
    const DataStore* data = DataStore::Instance();
    if (data == nullptr || key.empty()) {
        return none;
    }
    const auto* found = (data->*store).Find(key);
    return found != nullptr ? *found : none;
}

// Stores value when the key is new or better(value, stored).
template <class Dictionary, class Value, class Better>
bool StoreBest(Dictionary DataStore::*store, const std::string& key, Value value, Better better) {
    DataStore* data = DataStore::Instance();
    if (data == nullptr || key.empty()) {
        return false;
    }
    auto& dictionary = data->*store;
    if (auto* stored = dictionary.Find(key)) {
        // Callers pass strict comparisons, so equalling a best changes nothing and returns false:
        // with 12 jumps stored, 9 replaces it and another 12 does not.
        if (!better(value, *stored)) {
            return false;
        }
        *stored = value;
        return true;
    }
    // The first value for a key has nothing to beat and is stored whatever it is.
    dictionary.Add(key, value);
    return true;
}

int NormalFlags(int levelNumber) {
    return LevelProgress::GetLevelCompletion(LevelCatalogue::GetLevelKey(levelNumber, GameMode::Normal));
}

int CountFound(const std::vector<std::string>& ids) {
    const DataStore* data = DataStore::Instance();
    if (data == nullptr) {
        return 0;
    }
    int found = 0;
    for (const std::string& id : ids) {
        // Counts entries of ids, not distinct ids, so an id listed twice and found adds 2.
        found += data->CollectablesFound.ContainsKey(id) ? 1 : 0;
    }
    return found;
}

}  // namespace

int LevelProgress::GetLevelComplete(bool solved, bool timeSolved, bool shapeSolved) {
    return (solved ? LevelCompletion::Solved : 0) | (timeSolved ? LevelCompletion::TimeSolved : 0) |
           (shapeSolved ? LevelCompletion::ShapeSolved : 0);
}

// One star for each completion flag set. The mask drops bits outside Complete and bitset<3> sees
// only the lowest three, so the result is 0 to 3; solved and shape solved without the time gives
// 2.
int LevelProgress::GetLevelStars(int completion) {
    return static_cast<int>(std::bitset<3>(static_cast<unsigned>(completion & LevelCompletion::Complete)).count());
}

void LevelProgress::SetLevelCompletion(const std::string& key, int completion) {
    DataStore* data = DataStore::Instance();
    if (data == nullptr || key.empty()) {
        return;
    }
    auto& store = LevelCatalogue::IsDailyKey(key) ? data->ChallengesSolved : data->LevelsSolved;
    // Flags are merged into the stored ones, so a later, weaker run never takes a star away:
    // Solved after TimeSolved leaves both set.
    if (int* stored = store.Find(key)) {
        *stored |= completion;
    } else {
        store.Add(key, completion);
    }
}

int LevelProgress::GetLevelCompletion(const std::string& key) { return Stored(&DataStore::LevelsSolved, key, 0); }

bool LevelProgress::SetMinJumps(const std::string& key, int count) {
    return StoreBest(&DataStore::LevelsMinJumps, key, count, [](int a, int b) { return a < b; });
}

bool LevelProgress::SetMinTime(const std::string& key, float playTime) {
    return StoreBest(&DataStore::LevelsMinTime, key, playTime, [](float a, float b) { return a < b; });
}

int LevelProgress::GetMinJumpCount(const std::string& key) { return Stored(&DataStore::LevelsMinJumps, key, 0); }

float LevelProgress::GetMinTime(const std::string& key) { return Stored(&DataStore::LevelsMinTime, key, 0.0f); }

void LevelProgress::SetLevelMaxHeight(const std::string& key, float height) {
    // The store is chosen by the mode being played, not by the form of the key, so this has to be
    // called while that mode is still current.
    const GameMode mode = LevelCatalogue::CurrentMode();
    if (mode != GameMode::DailyChallenge && mode != GameMode::Normal) {
        return;
    }
    StoreBest(mode == GameMode::DailyChallenge ? &DataStore::ChallengesMaxHeight : &DataStore::LevelsMaxHeight, key,
              height, [](float a, float b) { return a > b; });
}

float LevelProgress::GetLevelMaxHeight(const std::string& key) {
    const DataStore* data = DataStore::Instance();
    if (data == nullptr || key.empty()) {
        return 0.0f;
    }
    // No mode is asked for here: the level store is tried first, and the challenge store only when
    // the key is missing there.
    if (const float* level = data->LevelsMaxHeight.Find(key)) {
        return *level;
    }
    const float* challenge = data->ChallengesMaxHeight.Find(key);
    return challenge != nullptr ? *challenge : 0.0f;
}

// 2.5 gives 2 and 3.5 gives 4, where std::round would give 3 and 4.
int LevelProgress::RoundHalfEven(double value) {
    // The default rounding mode takes a half to the even neighbour.
    return static_cast<int>(std::nearbyint(value));
}

int LevelProgress::GetTotalHeight() {
    const DataStore* data = DataStore::Instance();
    if (data == nullptr) {
        return 0;
    }
    // Summed as double and rounded once at the end: two heights of 1.4 make 2.8 and so 3, while
    // rounding each one first would give 2.
    double total = 0.0;
    for (const auto& [key, height] : data->LevelsMaxHeight) total += height;
    for (const auto& [key, height] : data->ChallengesMaxHeight) total += height;
    return RoundHalfEven(total);
}

bool LevelProgress::IsTutorialLevel(int levelNumber) { return levelNumber < LevelCatalogue::s_tutorialLevels; }

// The end of the range is inclusive, hence the - 1.
bool LevelProgress::HasCompletedTutorial() { return HasCompletedLevels(0, LevelCatalogue::s_tutorialLevels - 1); }

bool LevelProgress::HasCompletedLevels(int startLevel, int endLevel) {
    for (int level = startLevel; level <= endLevel; ++level) {
        // Any flag is enough, not Solved in particular. A range whose start lies after its end
        // skips the loop and counts as completed.
        if (NormalFlags(level) == 0) {
            return false;
        }
    }
    return true;
}

int LevelProgress::GetSolvedCount() {
    const DataStore* data = DataStore::Instance();
    if (data == nullptr) {
        return 0;
    }
    int count = 0;
    // An entry may hold 0, because SetLevelCompletion adds a new key with whatever flags it is
    // given, so the entries are tested and not just counted.
    for (const auto& [key, flags] : data->LevelsSolved) count += flags != 0 ? 1 : 0;
    return count;
}

int LevelProgress::GetTotalStarsEarned() {
    int stars = 0;
    // Goes by level number, so keys in the store that belong to no catalogued level add no stars.
    for (int level = 0; level < LevelCatalogue::LevelCount; ++level) {
        stars += GetLevelStars(NormalFlags(level));
    }
    return stars;
}

int LevelProgress::GetDailyChallengesInARow() {
    const DataStore* store = DataStore::Instance();
    if (store == nullptr) {
        return 0;
    }
    const auto& solved = store->ChallengesSolved;
    int streak = 0;
    // Walks back from yesterday until a day is missing. The streak cannot be longer than the
    // number of stored entries, which bounds the loop. With the last two days solved but not the
    // one before, the result is 2, or 3 once today's is solved as well.
    for (int day = 1; day <= static_cast<int>(solved.Count()) &&
                      solved.ContainsKey(LevelCatalogue::GetDailyLevelKey(-static_cast<double>(day)));
         ++day) {
        ++streak;
    }
    if (solved.ContainsKey(LevelCatalogue::GetDailyLevelKey(0.0))) {
        ++streak;
    }
    return streak;
}

int LevelProgress::GetTotalTime(int startLevel, int endLevel) {
    double total = 0.0;
    for (int level = startLevel; level <= endLevel; ++level) {
        // A level without a best time adds 0. The fractions are kept until the end, so 10.4 and
        // 20.3 give 31.
        total += GetMinTime(LevelCatalogue::GetLevelKey(level, GameMode::Normal));
    }
    return RoundHalfEven(total);
}

int LevelProgress::GetTotalJumps(int startLevel, int endLevel) {
    int total = 0;
    for (int level = startLevel; level <= endLevel; ++level) {
        total += GetMinJumpCount(LevelCatalogue::GetLevelKey(level, GameMode::Normal));
    }
    return total;
}

int LevelProgress::GetCollectablesRemaining(const LevelMetadataList& list, int levelNumber, GameMode mode) {
    // Has to come before the cast below, which would turn a negative number into a huge index.
    if (levelNumber < 0) {
        return 0;
    }
    const auto index = static_cast<size_t>(levelNumber);
    if (mode == GameMode::Normal || mode == GameMode::None) {
        // Both counts come from the same id list and are 0 for a level beyond it, so an unknown
        // level has nothing remaining. Five ids with two found give 3.
        return GetCollectableCount(list, levelNumber) - GetCollectablesFound(list, levelNumber);
    }
    if (mode == GameMode::Sandbox && index < list.SandboxLevelData.size()) {
        const auto& ids = list.SandboxLevelData[index].CollectableIds;
        return static_cast<int>(ids.size()) - CountFound(ids);
    }
    return 0;
}

int LevelProgress::GetCollectablesFound(const LevelMetadataList& list, int levelNumber) {
    if (levelNumber < 0 || static_cast<size_t>(levelNumber) >= list.MetaData.size()) {
        return 0;
    }
    // Found ids are looked up in the whole record, whichever level or mode they were picked up in.
    return CountFound(list.MetaData[static_cast<size_t>(levelNumber)].CollectableIds);
}

int LevelProgress::GetCollectableCount(const LevelMetadataList& list, int levelNumber) {
    if (levelNumber < 0 || static_cast<size_t>(levelNumber) >= list.MetaData.size()) {
        return 0;
    }
    return static_cast<int>(list.MetaData[static_cast<size_t>(levelNumber)].CollectableIds.size());
}

}  // namespace qw
