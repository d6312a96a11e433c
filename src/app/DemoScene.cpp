/*
 * Builds a scene that draws by itself: one orthographic camera with no rig to move it, gravity
 * switched off, and one object that carries both the pen and the recorder driving it. Touch is off
 * on the pen, so the strokes come from the recorder's looping playback.
 */
#include "app/DemoScene.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "flow/DataManager.h"
#include "flow/UserInterfaceData.h"
#include "input/TouchDrawPhysics.h"
#include "input/TouchDrawRecorder.h"
#include "objects/TouchItMaterialList.h"

namespace qw {

void DemoScene::Build(Scene& scene) {
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->transform().SetLocalPosition(Vector3(0, 0, -10));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(s_viewHalfHeight);
    const DataManager* data = DataManager::Instance();
    // Without a DataManager the default looks stand in, so the scene still builds; the choice
    // yields a copy, not a reference into the manager.
    const UserInterfaceData looks = data != nullptr ? data->UserInterfaceData() : UserInterfaceData{};
    camera->SetBackgroundColor(looks.DemoBackgroundColor);
    // The drawings stay where they are drawn: nothing falls behind a menu.
    PhysicsWorld::Of(scene).SetGravity({0.0f, 0.0f});

    const TouchItMaterialList materials = TouchItMaterialList::Load();
    GameObject* demo = scene.CreateObject("DrawingDemo");
    auto* draw = demo->AddComponent<TouchDrawPhysics>();
    draw->SetShapeScale(looks.DemoPenScale);
    draw->ShapeMaterial = materials.PenMaterial;
    draw->OutlineMaterial = materials.PenOutlineMaterial;
    draw->TouchEnabled = false;
    draw->ShapesParent = scene.CreateObject("DemoShapes")->ref();
    auto* recorder = demo->AddComponent<TouchDrawRecorder>();
    // The recorder draws through this pen, so the pen has to be added first.
    recorder->DrawPhysics = RefTo(draw);
    recorder->AutoPlayback = true;
    recorder->Loop = true;
}

}  // namespace qw
