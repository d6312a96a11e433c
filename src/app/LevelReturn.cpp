/*
 * Polls the game flow and, once it is Finished with no menu present, reloads the starting level.
 */
#include "app/LevelReturn.h"

#include "app/LevelScene.h"
#include "engine/Trace.h"
#include "flow/GameStateManager.h"
#include "level/LevelManager.h"
#include "ui/MenuUIManager.h"

namespace qw {

void LevelReturn::Update() {
    GameStateManager* flow = GameStateManager::Instance();
    LevelManager* levels = LevelManager::Instance();
    if (flow == nullptr || levels == nullptr || flow->State() != GameState::Finished || MenuUIManager::Instance() != nullptr) {
        return;
    }
    Trace::Emit("return", {{"to", "start level"}});
    // Loaded before the state changes, so the flow enters Initialize with the level in place.
    LevelScene::LoadLevel(*levels, m_options);
    flow->SetState(GameState::Initialize);
}

}  // namespace qw
