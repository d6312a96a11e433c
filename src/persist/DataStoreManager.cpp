/*
 * Brings the saved-game record to life and then serves it to the game flow. Each call asks for the
 * live record again, so none is held here across a reload. Setters touch memory only, and Save
 * asks for the write.
 */
#include "persist/DataStoreManager.h"

#include "flow/GameStateManager.h"
#include "persist/DataStore.h"

namespace qw {

void DataStoreManager::SetLastLevelSolved(bool solved) {
    if (DataStore* store = DataStore::Instance()) {
        store->MarketingSettings.LastLevelSolved = solved;
    }
}

void DataStoreManager::SetLastLevelHadAd(bool hadAd) {
    if (DataStore* store = DataStore::Instance()) {
        store->MarketingSettings.LastLevelHadAd = hadAd;
    }
}

int DataStoreManager::LevelsCompleted() const {
    const DataStore* store = DataStore::Instance();
    return store != nullptr ? store->MarketingSettings.LevelsCompleted : 0;
}

void DataStoreManager::SetLevelsCompleted(int count) {
    if (DataStore* store = DataStore::Instance()) {
        store->MarketingSettings.LevelsCompleted = count;
    }
}

bool DataStoreManager::TutorialCompleted() const {
    const DataStore* store = DataStore::Instance();
    // No record reads as a tutorial not yet completed.
    return store != nullptr && store->TutorialCompleted;
}

void DataStoreManager::SetTutorialCompleted(bool completed) {
    if (DataStore* store = DataStore::Instance()) {
        store->TutorialCompleted = completed;
    }
}

void DataStoreManager::Save() {
    if (DataStore::Instance() != nullptr) {
        DataStore::Save();
    }
}

void DataStoreManager::Awake() {
    DataStore::Create();
    // Connected after Create, so the flow finds a loaded record from its first call.
    GameStateManager::Connect<FlowStore>(&FlowSeams::Store, this);
}

// Only the connection ends here; the record stays live, since Shutdown is not called.
void DataStoreManager::OnDestroy() { GameStateManager::Disconnect<FlowStore>(&FlowSeams::Store, this); }

}  // namespace qw
