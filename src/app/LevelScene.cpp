#include "app/LevelScene.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "app/Options.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "flow/DataManager.h"
#include "fx/EffectsManager.h"
#include "level/LevelManager.h"
#include "objects/TouchIt.h"
#include "persist/DataStoreInitializer.h"
#include "player/ModManager.h"
#include "player/PlayerManager.h"

namespace qw {

void LevelScene::Build(Scene& scene, GameObject& managers, const Options& options, int width, int height) {
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->transform().SetLocalPosition(Vector3(0, 0, -10));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetBackgroundColor({0.62f, 0.78f, 0.9f, 1});

    managers.AddComponent<DataStoreInitializer>();
    managers.AddComponent<EffectsManager>();
    // After the physics world exists, so it remembers the real gravity.
    managers.AddComponent<ModManager>();
    auto* players = managers.AddComponent<PlayerManager>();
    auto* levels = managers.AddComponent<LevelManager>();
    levels->MaterialList = TouchItMaterialList::Load();
    levels->LevelList = DataManager::Instance()->LevelMetadata();
    levels->LevelParent = scene.CreateObject("Level")->ref();
    levels->FragmentParent = scene.CreateObject("Fragments")->ref();
    TouchIt::s_fragmentParent = levels->FragmentParent;
    players->PlayerMaterial = levels->MaterialList.NormalMaterial;

    switch (options.PlayMode()) {
        case GameMode::DailyChallenge:
            levels->GenerateLevel(s_dailyLevelLength, true);
            break;
        case GameMode::Sandbox:
        case GameMode::Debug:
            if (!levels->LoadDebugLevel(*options.section, true)) {
                throw std::runtime_error("section " + std::to_string(*options.section) + " could not be loaded");
            }
            break;
        default:
            if (!levels->LoadRegularLevel(options.level.value_or(0), true)) {
                throw std::runtime_error("level " + std::to_string(options.level.value_or(0)) + " could not be built");
            }
            break;
    }

    const Vector2 low = levels->LevelExtentMin()->position2D();
    const Vector2 high = levels->LevelExtentMax()->position2D();
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    const float halfHeight = std::max((high.y - low.y) / 2.0f, (high.x - low.x) / 2.0f / aspect) * (1.0f + s_margin);
    cameraObject->transform().SetPosition(Vector3((low + high) / 2.0f, -10.0f));
    camera->SetOrthographicSize(std::max(halfHeight, 1.0f));
}

}  // namespace qw
