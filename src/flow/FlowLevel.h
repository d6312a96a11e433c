#pragma once

#include <string>

namespace qw {

// What the game flow needs of the level manager: clearing and reloading the
// level, and the loaded level's goals, completion flags and bests.
// Completion values are the level-completion bit flags (solved 1, time 2,
// jumps 4).
class FlowLevel {
public:
    virtual ~FlowLevel() = default;

    // Prepares every live level object for a fresh run.
    virtual void SetupLevelObjects() = 0;

    virtual void ClearFragments() = 0;
    // Reloads the level; true starts again from the bottom, false from the
    // last checkpoint. False when the level could not be loaded again.
    virtual bool RetryLevel(bool fromStart) = 0;
    virtual void ClearLevel() = 0;
    // The catalogue number of the loaded level, -1 for generated, sandbox and
    // debug levels.
    virtual int LevelNumber() const = 0;
    virtual int GetJumpGoal() const = 0;
    virtual float GetTimeGoal() const = 0;
    virtual int GetLevelComplete(bool solved, bool timeGoalMet, bool jumpGoalMet) const = 0;
    virtual void SetLevelCompletion(int completion) = 0;
    virtual int GetLevelCompletion() const = 0;
    virtual std::string GetLevelKey() const = 0;
    // Stored bests for a level key, 0 when none is stored.
    virtual int GetMinJumpCount(const std::string& key) const = 0;
    virtual float GetMinTime(const std::string& key) const = 0;
    virtual void SetMinJumps(int jumps) = 0;
    virtual void SetMinTime(float time) = 0;
    virtual bool HasCompletedTutorial() const = 0;
};

}  // namespace qw
