#pragma once

#include "engine/Component.h"
#include "flow/FlowStore.h"

namespace qw {

// The saved-game record in the main scene: creates it when the scene starts
// (added before any component that reads DataStore::Instance() when it is
// created) and is the game flow's store, reading and writing the live
// record's fields (nothing happens while there is none).
class DataStoreManager : public Component, public FlowStore {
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
