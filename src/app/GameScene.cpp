#include "app/GameScene.h"

#include "app/LevelScene.h"
#include "app/Options.h"
#include "app/SectionScene.h"
#include "engine/DataDirectory.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "flow/AnalyticsManager.h"
#include "flow/DataManager.h"
#include "flow/GameStateManager.h"
#include "persist/DateHelper.h"

namespace qw {

void GameScene::Build(Scene& scene, int width, int height, const Options& options) {
    PhysicsWorld::Of(scene);

    GameObject* managers = scene.CreateObject("Managers");
    auto* data = managers->AddComponent<DataManager>();
    // A date given on the command line wins over the developer override.
    if (DateHelper::Override().empty() && !data->CheatInfo().DateTimeOverride.empty()) {
        DateHelper::SetOverride(data->CheatInfo().DateTimeOverride);
    }
    managers->AddComponent<AnalyticsManager>(DataDirectory::Get());
    auto* flow = managers->AddComponent<GameStateManager>();

    // Loading reads the mode (level keys), so it is set first.
    flow->Mode = options.PlayMode();
    if (options.section && !options.mode) {
        SectionScene::Build(scene, *options.section, width, height);
    } else {
        LevelScene::Build(scene, *managers, options, width, height);
    }
    if (Camera* camera = Camera::Main()) {
        camera->SetPixelSize(width, height);
    }

    flow->SetState(GameState::Initialize);
}

}  // namespace qw
