#pragma once

#include "engine/Component.h"
#include "flow/FlowDataStore.h"

namespace qw {

// What the game flow reads and writes of the saved-game record, passed on to
// the live record (nothing happens while there is none). Registers itself
// with the game flow while it lives.
class DataStoreFlowAdapter : public Component, public FlowDataStore {
public:
    void SetLastLevelSolved(bool solved) override;
    void SetLastLevelHadAd(bool hadAd) override;
    int LevelsCompleted() const override;
    void SetLevelsCompleted(int count) override;
    bool TutorialCompleted() const override;
    void SetTutorialCompleted(bool completed) override;
    void Save() override;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace qw
