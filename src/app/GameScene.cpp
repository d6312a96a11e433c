#include "app/GameScene.h"

#include <random>

#include "app/DemoScene.h"
#include "app/LevelReturn.h"
#include "app/LevelScene.h"
#include "app/Options.h"
#include "app/SectionScene.h"
#include "engine/DataDirectory.h"
#include "engine/DataReader.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "flow/AnalyticsManager.h"
#include "flow/DataManager.h"
#include "flow/GameStateManager.h"
#include "fx/AudioLibrary.h"
#include "fx/AudioManager.h"
#include "persist/DataStore.h"
#include "persist/DateHelper.h"
#include "ui/InterfaceBuilder.h"
#include "ui/LinkOpener.h"
#include "ui/TextLibrary.h"

namespace qw {

void GameScene::AddAudio(GameObject& managers, const Options& options) {
    const nlohmann::json data = DataReader::LoadResource("data/audio.json");
    DataReader reader(data, "audio.json");
    DataReader library = reader.Object("Library", true);
    managers.AddComponent<AudioLibrary>()->Load(library);
    auto* audio = managers.AddComponent<AudioManager>();
    DataReader manager = reader.Object("Manager", true);
    audio->Configure(manager);
    reader.Finish();
    // A run given a seed hears the same playlist every time; a player a new one.
    audio->SetSeed(options.seed ? static_cast<uint32_t>(*options.seed) : std::random_device{}());
    audio->Switches = [] {
        const DataStore* store = DataStore::Instance();
        return store != nullptr ? AudioSwitches{store->GameSettings.MusicOn, store->GameSettings.SoundOn}
                                : AudioSwitches{};
    };
}

void GameScene::Build(Scene& scene, int width, int height, const Options& options) {
    PhysicsWorld::Of(scene);

    GameObject* managers = scene.CreateObject("Managers");
    auto* data = managers->AddComponent<DataManager>();
    if (options.mods) {
        data->OfferModPanel();
    }
    // A date given on the command line wins over the developer override.
    if (DateHelper::Override().empty() && !data->CheatInfo().DateTimeOverride.empty()) {
        DateHelper::SetOverride(data->CheatInfo().DateTimeOverride);
    }
    managers->AddComponent<AnalyticsManager>(DataDirectory::Get());
    // Links reach the system's browser and mail program only with a person at the window.
    LinkOpener::SetSystemOpening(!options.headless);
    // Selects the device language before anything asks for a text.
    managers->AddComponent<TextLibrary>();
    auto* flow = managers->AddComponent<GameStateManager>();
    AddAudio(*managers, options);

    // Loading reads the mode (level keys), so it is set first.
    flow->Mode = options.PlayMode();
    if (options.demo) {
        flow->ExpectsPlay = false;
        DemoScene::Build(scene);
    } else if (options.section && !options.mode) {
        flow->ExpectsPlay = false;
        SectionScene::Build(scene, *options.section, width, height);
    } else {
        LevelScene::Build(scene, *managers, options, width, height);
        if (!options.StartsAtMenu()) {
            managers->AddComponent<LevelReturn>(options);
        }
        InterfaceBuilder::Build(scene, width, height, options.StartsAtMenu());
    }
    ApplyLanguage(options);
    if (Camera* camera = Camera::Main()) {
        camera->SetPixelSize(width, height);
    }

    // At the menu, play starts when the player picks something.
    if (!options.StartsAtMenu()) {
        flow->SetState(GameState::Initialize);
    }
}

void GameScene::ApplyLanguage(const Options& options) {
    DataStore* store = DataStore::Instance();
    if (store == nullptr) {
        if (!options.language.empty()) {
            TextLibrary::LoadLanguage(options.language);
        }
        return;
    }
    // A language on the command line is a choice in the settings: it is kept.
    if (!options.language.empty() && store->GameSettings.Language != options.language) {
        store->GameSettings.Language = options.language;
        DataStore::Save();
    }
    if (!store->GameSettings.Language.empty()) {
        TextLibrary::LoadLanguage(store->GameSettings.Language);
    }
}

}  // namespace qw
