/*
 * Loads or starts the saved-game record when the component awakes.
 */
#include "persist/DataStoreInitializer.h"

#include "persist/DataStore.h"

namespace qw {

void DataStoreInitializer::Awake() { DataStore::Create(); }

}  // namespace qw
