#include "app/GameScene.h"

#include <sstream>
#include <stdexcept>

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
#include "level/LevelManager.h"
#include "persist/DateHelper.h"

namespace qw {

void GameScene::StackSections(const std::vector<int>& sections) {
    LevelManager* levels = LevelManager::Instance();
    if (levels == nullptr) {
        throw std::runtime_error("no level manager to stack sections");
    }
    levels->LevelList.Ids = sections;
    levels->GenerateLevel(static_cast<int>(sections.size()), true);
    if (levels->LevelSectionIds() != sections) {
        std::ostringstream asked;
        for (size_t i = 0; i < sections.size(); ++i) {
            asked << (i > 0 ? "," : "") << sections[i];
        }
        throw std::runtime_error("sections " + asked.str() +
                                 " do not stack in this order: a start section, middles that join, an end section");
    }
}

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
    } else if (!options.sections.empty()) {
        // The level scene builds the debug level of the bottom section; the
        // stack then replaces it as a generated level whose pool is exactly
        // the stack, so a retry rebuilds the same sections.
        Options bottom = options;
        bottom.section = options.sections.front();
        LevelScene::Build(scene, *managers, bottom, width, height);
        StackSections(options.sections);
    } else {
        LevelScene::Build(scene, *managers, options, width, height);
    }
    if (Camera* camera = Camera::Main()) {
        camera->SetPixelSize(width, height);
    }

    flow->SetState(GameState::Initialize);
}

}  // namespace qw
