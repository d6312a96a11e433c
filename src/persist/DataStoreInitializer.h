#pragma once

#include "engine/Component.h"

namespace qw {

// Creates the saved-game record when the main scene starts. Added before any
// component that reads DataStore::Instance() when it is created.
class DataStoreInitializer : public Component {
public:
    void Awake() override;
};

}  // namespace qw
