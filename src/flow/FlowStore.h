#pragma once

namespace qw {

// The parts of the saved-game record the game flow reads and writes.
class FlowStore {
public:
    virtual ~FlowStore() = default;

    virtual void SetLastLevelSolved(bool solved) = 0;
    virtual void SetLastLevelHadAd(bool hadAd) = 0;
    virtual int LevelsCompleted() const = 0;
    virtual void SetLevelsCompleted(int count) = 0;
    virtual bool TutorialCompleted() const = 0;
    virtual void SetTutorialCompleted(bool completed) = 0;
    virtual void Save() = 0;
};

}  // namespace qw
