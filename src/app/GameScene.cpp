#include "app/GameScene.h"

#include "app/SectionScene.h"
#include "app/SmokeScene.h"
#include "engine/DataDirectory.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "flow/AnalyticsManager.h"
#include "flow/DataManager.h"
#include "flow/GameStateManager.h"
#include "persist/DateHelper.h"

namespace qw {

void GameScene::Build(Scene& scene, int width, int height, std::optional<int> section) {
    PhysicsWorld::Of(scene);

    GameObject* managers = scene.CreateObject("Managers");
    auto* data = managers->AddComponent<DataManager>();
    // A date given on the command line wins over the developer override.
    if (DateHelper::Override().empty() && !data->CheatInfo().DateTimeOverride.empty()) {
        DateHelper::SetOverride(data->CheatInfo().DateTimeOverride);
    }
    managers->AddComponent<AnalyticsManager>(DataDirectory::Get());
    auto* flow = managers->AddComponent<GameStateManager>();

    if (section) {
        SectionScene::Build(scene, *section, width, height);
    } else {
        SmokeScene::Build(scene);
    }
    if (Camera* camera = Camera::Main()) {
        camera->SetPixelSize(width, height);
    }

    flow->Mode = GameMode::Normal;
    flow->SetState(GameState::Initialize);
}

}  // namespace qw
