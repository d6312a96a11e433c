/*
 * Assembles what a playable level needs and loads the level itself. Build creates the camera, the
 * managers and the parent objects, and hands the same parents and materials to the parts that
 * share them. It then either attaches the drawing demonstration, for a start at the menu, or calls
 * LoadLevel. LoadLevel relies on those managers being there and can be called again later without
 * another Build.
 */
#include "app/LevelScene.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/Options.h"
#include "engine/DataReader.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "flow/DataManager.h"
#include "flow/UserInterfaceData.h"
#include "fx/EffectsManager.h"
#include "input/CameraRig.h"
#include "input/CameraTargeter.h"
#include "input/PinchInput.h"
#include "input/TouchDrawPhysics.h"
#include "input/TouchDrawRecorder.h"
#include "level/LevelCharacter.h"
#include "level/LevelManager.h"
#include "level/TouchItLevelBackground.h"
#include "objects/TouchIt.h"
#include "persist/DataStoreManager.h"
#include "player/ModManager.h"
#include "player/PlayerDeadzone.h"
#include "player/PlayerGoalIndicator.h"
#include "player/PlayerHeightLine.h"
#include "player/PlayerManager.h"
#include "progress/TutorialManager.h"
#include "ui/HintManager.h"
#include "ui/MenuDrawingDemo.h"

namespace qw {

namespace {

// A material of the table named by a field of userinterface.json.
std::shared_ptr<const TouchItMaterial> MaterialNamed(const TouchItMaterialList& materials, const std::string& name,
                                                     const char* field) {
    std::shared_ptr<const TouchItMaterial> material = materials.Find(name);
    // A misspelt name stops the build with the field and the name in the message, so the caller
    // never receives a null material.
    if (!material) {
        throw DataError(std::string("userinterface.json: ") + field + ": no material \"" + name + "\" in materials.json");
    }
    return material;
}

}  // namespace

// Gives the half view height from the aspect, width over height. At 0.56 it is 39; a narrower
// screen moves towards 48, with the aspect clamped at 0.45, so 1080x2400 gives 39 + 9 * 0.11 /
// 0.15 = 45.6. Above 0.56 it shrinks in proportion: 1280x720 gives 39 * 0.56 / 1.78, about 12.3. A
// height of 0 counts as 1, which avoids a division by zero.
float LevelScene::PlayZoom(int width, int height) {
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    // Phones: tall screens see a little more height.
    const float portrait = Lerp(s_zoomPortrait, s_zoomTall, (s_aspectPortrait - Clamp(aspect, 0.45f, s_aspectPortrait)) / 0.15f);
    // Wider screens keep the width a phone shows rather than its height.
    return aspect > s_aspectPortrait ? portrait * s_aspectPortrait / aspect : portrait;
}

void LevelScene::Build(Scene& scene, GameObject& managers, const Options& options, int width, int height) {
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->transform().SetLocalPosition(Vector3(0, 0, -10));
    auto* camera = cameraObject->AddComponent<Camera>();
    TouchItLevelBackground::ViewThrough(*camera);
    cameraObject->AddComponent<CameraRig>();

    managers.AddComponent<DataStoreManager>();
    auto* effects = managers.AddComponent<EffectsManager>();
    // Has to be set before LoadLevel, which reads this value back as the starting view size.
    effects->Tuning.CameraZoomDefault = PlayZoom(width, height);
    managers.AddComponent<CameraTargeter>();
    managers.AddComponent<PinchInput>();
    // After the physics world exists, so it remembers the real gravity.
    managers.AddComponent<ModManager>();
    auto* players = managers.AddComponent<PlayerManager>();
    auto* levels = managers.AddComponent<LevelManager>();
    levels->MaterialList = TouchItMaterialList::Load();
    levels->LevelParent = scene.CreateObject("Level")->ref();
    levels->FragmentParent = scene.CreateObject("Fragments")->ref();
    // This one is static, so it outlives the scene and must be pointed at the new parent on each
    // build.
    TouchIt::s_fragmentParent = levels->FragmentParent;
    // The DataManager is used without a null check from here on, so it must exist before Build is
    // called.
    players->PlayerMaterial = PlayerManager::MaterialFor(DataManager::Instance()->GameplayData(), levels->MaterialList);
    // The aids exist before the level places the character, which resets the dead zone.
    const GameplayData::EasingCurve& aidsCurve = DataManager::Instance()->GameplayData().MovementPathLerp;
    PlayerHeightLine::AddTo(managers).MovementCurve = aidsCurve;
    managers.AddComponent<PlayerDeadzone>()->MovementCurve = aidsCurve;
    PlayerGoalIndicator::AddTo(managers);

    // The pen: off until the sandbox's pen button turns it on, so in
    // catalogued and daily levels every drag is an aim. It also draws the hints.
    auto* pen = managers.AddComponent<TouchDrawPhysics>();
    pen->ShapeMaterial = levels->MaterialList.PenMaterial;
    pen->OutlineMaterial = levels->MaterialList.PenOutlineMaterial;
    pen->HintMaterial = levels->MaterialList.HintMaterial;
    pen->ShapesParent = scene.CreateObject("DrawnShapes")->ref();
    pen->TouchEnabled = false;
    auto* hints = managers.AddComponent<HintManager>();
    hints->HintParent = scene.CreateObject("Hints")->ref();
    // The hints get the same level, shape and fragment parents as the level manager and the pen,
    // so these have to be created first.
    hints->LevelParent = levels->LevelParent;
    hints->ShapeParent = pen->ShapesParent;
    hints->FragmentParent = levels->FragmentParent;
    // Before the first load, so the first level's figures are watched too.
    managers.AddComponent<TutorialManager>();
    if (options.StartsAtMenu()) {
        AddDrawingDemo(scene, *pen, levels->MaterialList);
    }

    // The load comes last, because it uses the managers, materials and parents set up above.
    if (!options.StartsAtMenu()) {
        LoadLevel(*levels, options);
    }
}

// Puts a recorder on the level's own pen instead of making a second one. Unlike the demo scene it
// leaves AutoPlayback alone and hands the recorder to MenuDrawingDemo, together with the pen scale
// and materials for the menu. Throws DataError when a material name is not in the table.
void LevelScene::AddDrawingDemo(Scene& scene, TouchDrawPhysics& pen, const TouchItMaterialList& materials) {
    GameObject* object = scene.CreateObject("DrawingDemo");
    auto* recorder = object->AddComponent<TouchDrawRecorder>();
    recorder->DrawPhysics = RefTo(&pen);
    recorder->Loop = true;
    auto* demo = object->AddComponent<MenuDrawingDemo>();
    demo->Recorder = RefTo(recorder);
    const UserInterfaceData& looks = DataManager::Instance()->UserInterfaceData();
    demo->PenScale = looks.MenuPenScale;
    demo->PenMaterial = MaterialNamed(materials, looks.MenuPenMaterial, "MenuPenMaterial");
    demo->OutlineMaterial = MaterialNamed(materials, looks.MenuPenOutlineMaterial, "MenuPenOutlineMaterial");
}

// Picks the loader by play mode, then places the camera. A debug level is either a stack of
// sections or, when no stack is given, a single section loaded the same way as a sandbox.
void LevelScene::LoadLevel(LevelManager& levels, const Options& options) {
    switch (options.PlayMode()) {
        case GameMode::DailyChallenge:
            levels.GenerateLevel(s_dailyLevelLength, true);
            break;
        case GameMode::Debug:
            if (!options.sections.empty()) {
                if (!levels.LoadSectionStack(options.sections, true)) {
                    throw std::runtime_error("the sections could not be stacked");
                }
                break;
            }
            [[fallthrough]];
        case GameMode::Sandbox:
            // The section is read without a check: Options::Parse refuses sandbox or debug when
            // neither a section nor a stack is given, and a stack has left the switch above.
            if (!levels.LoadDebugLevel(*options.section, true)) {
                throw std::runtime_error("section " + std::to_string(*options.section) + " could not be loaded");
            }
            break;
        default:
            if (!levels.LoadRegularLevel(options.level.value_or(0), true)) {
                throw std::runtime_error("level " + std::to_string(options.level.value_or(0)) + " could not be built");
            }
            break;
    }

    // Play starts at the zoomed-out size, on the character the level placed.
    CameraTargeter::UpdateScreenSize(EffectsManager::Instance()->Tuning.CameraZoomDefault);
    // When the level placed no character, the camera keeps its position.
    if (const GameObject* character = LevelCharacter::Current()) {
        CameraTargeter::MoveCameraInstantlyToPosition(character->transform().position2D());
    }
}

}  // namespace qw
