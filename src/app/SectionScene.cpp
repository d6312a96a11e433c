/*
 * Builds a viewable scene from one section record: it restores the section's objects, measures
 * them, fits a camera around the result and adds the pointer disc. The fragment parent and
 * TouchIt::Setup come before the restore, and the bounds are taken after it because they depend on
 * the restored objects.
 */
#include "app/SectionScene.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "app/PointerPusher.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "level/TouchItLevel.h"
#include "level/TouchItLevelBackground.h"
#include "level/TouchItLevelRestore.h"
#include "objects/PolyCreate.h"
#include "objects/PolyShatter.h"
#include "objects/TouchIt.h"
#include "objects/TouchItMaterialList.h"

namespace qw {

void SectionScene::Build(Scene& scene, int sectionId, int width, int height) {
    const std::unique_ptr<TouchItLevel> level = TouchItLevel::Load(sectionId);
    if (!level) {
        throw std::runtime_error("section " + std::to_string(sectionId) + " could not be loaded");
    }
    Build(scene, *level, TouchItMaterialList::Load(), width, height);
}

void SectionScene::Build(Scene& scene, TouchItLevel& level, const TouchItMaterialList& materials, int width,
                         int height) {
    if (!PolyShatter::IsInitialised()) {
        PolyShatter::Init();
    }
    GameObject* root = scene.CreateObject("Section" + std::to_string(level.Id));
    TouchIt::s_fragmentParent = scene.CreateObject("Fragments")->ref();
    TouchIt::Setup();
    TouchItLevelRestore::RestoreLevel(level, materials, root, false);

    const Rect box = TouchIt::GetBoundsAll();
    // A height of 0 is raised to 1 so the division stays defined.
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    // The orthographic size is half the view's height, so the box's width is converted through the
    // aspect. A 20 by 10 box at 1280x720 needs 5 for its height and 10 / 1.78 = 5.63 for its
    // width; the larger wins and the margin makes it about 6.08.
    const float halfHeight = std::max(box.height / 2.0f, box.width / 2.0f / aspect) * (1.0f + s_margin);
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->transform().SetLocalPosition(
        Vector3(box.x + box.width / 2.0f, box.y + box.height / 2.0f, -10.0f));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(std::max(halfHeight, 1.0f));
    TouchItLevelBackground::ViewThrough(*camera);

    GameObject* pointer = scene.CreateObject("Pointer");
    pointer->transform().SetLocalPosition(Vector3(0, 0, -1));
    auto* look = pointer->AddComponent<MeshRenderer>();
    // The mesh takes its radius from PointerPusher, so the visible disc matches the collider.
    PolyCreate::ApplyMesh(*look, PolyCreate::CreateMesh(PolyCreate::GetCirclePoints(32, PointerPusher::s_radius), 1.0f, {}));
    look->SetColor({1, 1, 1, 0.35f});
    pointer->AddComponent<PointerPusher>();
}

}  // namespace qw
