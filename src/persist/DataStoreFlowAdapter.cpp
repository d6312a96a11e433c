/*
 * Passes the game flow's reads and writes on to the saved-game record. The record is looked up
 * afresh on each call and no pointer to it is kept, so a record dropped or replaced between calls
 * does no harm. Setters change memory only; the values go to disk when Save is called.
 */
#include "persist/DataStoreFlowAdapter.h"

#include "flow/GameStateManager.h"
#include "persist/DataStore.h"

namespace qw {

void DataStoreFlowAdapter::SetLastLevelSolved(bool solved) {
    if (DataStore* store = DataStore::Instance()) {
        store->MarketingSettings.LastLevelSolved = solved;
    }
}

void DataStoreFlowAdapter::SetLastLevelHadAd(bool hadAd) {
    if (DataStore* store = DataStore::Instance()) {
        store->MarketingSettings.LastLevelHadAd = hadAd;
    }
}

int DataStoreFlowAdapter::LevelsCompleted() const {
    const DataStore* store = DataStore::Instance();
    // Without a record the count reads as 0, the same as for a new player.
    return store != nullptr ? store->MarketingSettings.LevelsCompleted : 0;
}

void DataStoreFlowAdapter::SetLevelsCompleted(int count) {
    if (DataStore* store = DataStore::Instance()) {
        store->MarketingSettings.LevelsCompleted = count;
    }
}

bool DataStoreFlowAdapter::TutorialCompleted() const {
    const DataStore* store = DataStore::Instance();
    return store != nullptr && store->TutorialCompleted;
}

void DataStoreFlowAdapter::SetTutorialCompleted(bool completed) {
    if (DataStore* store = DataStore::Instance()) {
        store->TutorialCompleted = completed;
    }
}

void DataStoreFlowAdapter::Save() {
    if (DataStore::Instance() != nullptr) {
        DataStore::Save();
    }
}

// Hands over the bare this pointer, so OnDestroy has to withdraw the same one.
void DataStoreFlowAdapter::Awake() { GameStateManager::Connect<FlowDataStore>(&FlowSeams::DataStore, this); }

void DataStoreFlowAdapter::OnDestroy() { GameStateManager::Disconnect<FlowDataStore>(&FlowSeams::DataStore, this); }

}  // namespace qw
