#include "flow/UIBase.h"

#include "flow/GameStateManager.h"

namespace qw {

UIBase::~UIBase() {
    // The flow must never call an interface that no longer exists.
    if (GameStateManager* manager = GameStateManager::Instance(); manager != nullptr && manager->UserInterface == this) {
        manager->UserInterface = nullptr;
    }
}

void UIBase::SetActiveUI() {
    if (GameStateManager* manager = GameStateManager::Instance()) {
        manager->UserInterface = this;
    }
}

}  // namespace qw
