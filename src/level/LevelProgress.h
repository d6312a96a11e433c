#pragma once

#include <string>

#include "flow/GameMode.h"

namespace qw {

class LevelMetadataList;

// Per-level progress in the saved record: completion flags, stars, bests,
// heights and collectables found. Every read gives 0 without a record or a
// key; every write without one is dropped.
class LevelProgress {
public:
    static int GetLevelComplete(bool solved, bool timeSolved, bool shapeSolved);
    static int GetLevelStars(int completion);

    // ORs the flags into the stored ones: daily keys go to the challenge
    // store, every other key to the level store.
    static void SetLevelCompletion(const std::string& key, int completion);
    // Reads the level store only; daily flags are read from the challenge
    // store directly.
    static int GetLevelCompletion(const std::string& key);

    // A new best is stored only when smaller than the stored one; true when
    // stored.
    static bool SetMinJumps(const std::string& key, int count);
    static bool SetMinTime(const std::string& key, float playTime);
    static int GetMinJumpCount(const std::string& key);
    static float GetMinTime(const std::string& key);

    // Stored for the current mode's store (daily or numbered levels only);
    // only a strictly greater height replaces the stored one.
    static void SetLevelMaxHeight(const std::string& key, float height);
    static float GetLevelMaxHeight(const std::string& key);
    // All stored heights, rounded (halves to even, as every total is).
    static int GetTotalHeight();
    static int RoundHalfEven(double value);

    static bool IsTutorialLevel(int levelNumber);
    static bool HasCompletedTutorial();
    // Every numbered level from start to end inclusive has flags.
    static bool HasCompletedLevels(int startLevel, int endLevel);
    static int GetSolvedCount();
    static int GetTotalStarsEarned();
    // Daily challenges solved on the days before today without a gap, and
    // today's too once solved: a streak that ended yesterday still counts.
    static int GetDailyChallengesInARow();
    // Whole seconds of the best times of those numbered levels that have one.
    static int GetTotalTime(int startLevel, int endLevel);
    static int GetTotalJumps(int startLevel, int endLevel);

    // Collectables of a level not yet found: a numbered level in Normal (or
    // None) mode, a sandbox level in Sandbox mode, 0 otherwise.
    static int GetCollectablesRemaining(const LevelMetadataList& list, int levelNumber, GameMode mode);
    static int GetCollectablesFound(const LevelMetadataList& list, int levelNumber);
    static int GetCollectableCount(const LevelMetadataList& list, int levelNumber);
};

}  // namespace qw
