/*
 * Builds a layered backdrop of gradient planes, clouds, mountains and meteor showers, and sets up
 * a camera to see it. EnsureShared makes the textures and meshes once, and later backdrops reuse
 * them; the scene objects are made anew on each CreateBackground call. The layers hang under one
 * root at falling z, from the sky at 0 to the foreground at -43, and the root is scaled after they
 * are placed. The fog is then mixed into the pieces behind it, which needs their final positions.
 * Drifting clouds and showers share one random stream.
 */
#include "level/TouchItLevelBackground.h"

#include "engine/GameObject.h"
#include "engine/Logger.h"
#include "engine/RandomStream.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "flow/BackgroundData.h"
#include "flow/DataManager.h"
#include "fx/CloudMovement.h"
#include "fx/FogColor.h"
#include "fx/ProcBackground.h"
#include "objects/MeteorShower.h"

namespace qw {

namespace {

ProcMaterial Gradient(ProcShader shader, int size, Color start, Color end) {
    return ProcBackground::CreateMaterial(
        shader, ProcBackground::CreateGradientTexture(size, size, ProcBackground::ToColor32(start),
                                                      ProcBackground::ToColor32(end)));
}

// The result can be shorter than the outlines, even empty, since failed ones are skipped; do not
// pair the two lists by index.
std::vector<PolyCreate::Mesh> Meshes(const std::vector<BackgroundData::Outline>& outlines) {
    std::vector<PolyCreate::Mesh> meshes;
    for (const BackgroundData::Outline& outline : outlines) {
        PolyCreate::Mesh mesh = ProcBackground::CreateShapeMesh(outline);
        if (mesh.indices.empty()) {
            Logger::LogError("Background: an outline that is not a simple polygon is left out");
            continue;
        }
        meshes.push_back(std::move(mesh));
    }
    return meshes;
}

GameObject* Plane(GameObject& root, float width, float height, const ProcMaterial& material, Vector3 at,
                  bool flipped, int layer) {
    // Turned over through its mesh, not a scale of -1: SDL's software
    // renderer draws a textured rectangle mirrored that way as a white one.
    GameObject* plane = ProcBackground::CreateBackgroundPlane(root.scene(), width, height, material, flipped);
    plane->transform().SetParent(&root, false);
    plane->transform().SetLocalPosition(at);
    plane->SetLayer(layer);
    return plane;
}

// The speed and range must arrive already multiplied by the backdrop's scale: a half range of 1250
// at scale 0.5 is passed as 625 and gives -625 to 625.
void Drift(GameObject& clouds, float maxSpeed, float halfRange, const std::shared_ptr<RandomStream>& randomness) {
    auto* drift = clouds.AddComponent<CloudMovement>();
    drift->XSpeed = {0.0f, maxSpeed};
    drift->XPositionRange = {-halfRange, halfRange};
    drift->Randomness = randomness;
}

// The fog's see-through colour mixed into the flat facets of every piece
// behind it, as blending the plane over them would show it, so no frame has
// to blend a plane as large as the screen. The plane itself stays, hidden.
void SeeThroughFog(GameObject& root, GameObject& fog, const ProcMaterial& material, float height) {
    auto* plane = fog.GetComponent<MeshRenderer>();
    const auto* tint = fog.GetComponent<FogColor>();
    // Returns before the plane is hidden, so a fog lacking either component is left as it was.
    if (plane == nullptr || tint == nullptr) {
        return;
    }
    plane->SetVisible(false);
    const Transform& at = fog.transform();
    const float depth = at.position().z;
    for (MeshRenderer* piece : root.GetComponentsInChildren<MeshRenderer>()) {
        // Behind means a larger z. Relative to the root the fog is at -29, so the far mountains at
        // -20 are behind it and the near clouds at -33 are not. A piece without vertex colours has
        // nothing to mix into and is skipped.
        if (piece == plane || !(piece->transform().position().z > depth) || piece->colors().empty()) {
            continue;
        }
        std::vector<Color> colors = piece->colors();
        const auto& vertices = piece->vertices();
        // Adding 2 to v, rather than subtracting it from the unsigned sizes, keeps an empty list
        // from wrapping round. With 7 vertices the facets at 0 and 3 are done and the odd last
        // corner is left alone.
        for (size_t v = 0; v + 2 < vertices.size() && v + 2 < colors.size(); v += 3) {
            // Each facet has its three corners to itself, all of one colour.
            const Vector2 middle = (vertices[v] + vertices[v + 1] + vertices[v + 2]) * (1.0f / 3.0f);
            // Goes through world space into the fog plane's own space, where the root's scale is
            // cancelled and the unscaled height fits.
            const float y = at.InverseTransformPoint(piece->transform().TransformPoint(middle)).y;
            const Color f = ProcBackground::SampleAt(material, {0.5f, ProcBackground::PlaneTextureRow(y, height)});
            const Color haze{f.r * tint->color().r, f.g * tint->color().g, f.b * tint->color().b, 1.0f};
            // The fog's alpha is the weight: a red of 0.8 with a haze of 0.4 and alpha 0.25 gives
            // 0.7. The facet then takes back its own alpha, so a see-through piece stays as
            // see-through as before.
            Color mixed = Color::Lerp(colors[v], haze, f.a);
            mixed.a = colors[v].a;
            colors[v] = colors[v + 1] = colors[v + 2] = mixed;
        }
        piece->SetMesh(vertices, piece->indices(), piece->uvs(), std::move(colors));
    }
}

// Filled by position in CreateBackground, so the order of the fields matters.
struct ShowerLook {
    const char* name;
    int count;
    float z;
    const char* layer;
    float size, sizeVariance, speed, speedVariance;  // multiples of the scale
};

void Shower(GameObject& root, const ShowerLook& look, float scale, const BackgroundData& data,
            const std::shared_ptr<RandomStream>& randomness) {
    GameObject* object = root.scene().CreateObject(look.name, &root);
    auto* shower = object->AddComponent<MeteorShower>();
    shower->Count = look.count;
    shower->PositionZ = look.z;
    shower->Layer = PhysicsLayers::NameToLayer(look.layer);
    // At scale 0.5 a size of 3 with variance 1.5 becomes 1.5 with variance 0.75; the count and z
    // are not scaled.
    shower->Size = look.size * scale;
    shower->SizeVariance = look.sizeVariance * scale;
    shower->SpeedBase = look.speed * scale;
    shower->SpeedVariance = look.speedVariance * scale;
    shower->PositionBounds = {-1250.0f * scale, -350.0f * scale, 2500.0f * scale, 700.0f * scale};
    shower->Direction = {-1.0f, -1.0f};
    shower->DirectionVariance = 0.3f;
    shower->ColorStart = data.MeteorStartColor;
    shower->ColorEnd = data.MeteorEndColor;
    shower->Randomness = randomness;
}

}  // namespace

const TouchItLevelBackground::Shared& TouchItLevelBackground::EnsureShared(const BackgroundData& data) {
    // The first call's data decides: later calls get the same materials and meshes whatever data
    // they pass.
    if (s_shared) {
        return *s_shared;
    }
    // Built aside and stored last, so an exception on the way leaves s_shared empty and the next
    // call starts afresh.
    auto shared = std::make_unique<Shared>();
    const int plane = s_planeTextureSize, cloud = s_cloudTextureSize;
    shared->BG1 = Gradient(ProcShader::UnlitTextured, plane, data.BackgroundPlaneStartColor,
                           data.BackgroundPlaneMiddleColor);
    // Starts on the colour BG1 ends on, as M3 does with M2, so neighbouring planes can run on
    // without a step in colour.
    shared->BG2 = Gradient(ProcShader::UnlitTextured, plane, data.BackgroundPlaneMiddleColor,
                           data.BackgroundPlaneEndColor);
    shared->M1 = Gradient(ProcShader::UnlitTextured, plane, data.Parallax2StartColor, data.Parallax2EndColor);
    shared->M2 = Gradient(ProcShader::UnlitTextured, plane, data.ForegroundStartColor, data.ForegroundMidColor);
    shared->M3 = Gradient(ProcShader::UnlitTextured, plane, data.ForegroundMidColor, data.ForegroundEndColor);
    shared->Fog = Gradient(ProcShader::Sprite, plane, data.FogStartColor, data.FogEndColor);
    shared->Cloud1 = Gradient(ProcShader::UnlitTransparent, cloud, data.Cloud1StartColor, data.Cloud1EndColor);
    shared->Cloud2 = Gradient(ProcShader::UnlitTransparent, cloud, data.Cloud2StartColor, data.Cloud2EndColor);
    shared->Mountains = Meshes(data.MountainMeshes);
    shared->Clouds = Meshes(data.CloudMeshes);
    s_shared = std::move(shared);
    return *s_shared;
}

GameObject* TouchItLevelBackground::CreateBackground(GameObject* parent, Vector3 offset, float scale) {
    const DataManager* manager = DataManager::Instance();
    Scene* scene = parent != nullptr ? &parent->scene() : Scene::Active();
    if (manager == nullptr || scene == nullptr) {
        Logger::LogError("CreateBackground: no background data");
        return nullptr;
    }
    const BackgroundData& data = manager->BackgroundData();
    const Shared& shared = EnsureShared(data);
    const int parallax1 = PhysicsLayers::NameToLayer("Parallax1");
    const int parallax2 = PhysicsLayers::NameToLayer("Parallax2");
    const int parallax3 = PhysicsLayers::NameToLayer("Parallax3");
    const int parallax4 = PhysicsLayers::NameToLayer("Parallax4");
    const float w = s_planeWidth, h = s_planeHeight;

    // The clouds and showers keep a share in this stream, so it outlives the call. The guard on
    // the next line lasts until the function returns and so covers the pieces made below.
    auto randomness = std::make_shared<RandomStream>(RandomStream::Branch());
    RandomStream::Use use(*randomness);

    GameObject* root = ProcBackground::CreateBackgroundPlane(*scene, w, h, shared.BG1);
    if (parent != nullptr) {
        root->transform().SetParent(parent, true);
    }
    // Set after parenting, so the offset has the last word on where the root stands.
    root->transform().SetPosition(offset);
    root->SetLayer(parallax1);

    Plane(*root, w, h, shared.BG2, {0, 200, 0}, false, parallax1);
    Plane(*root, w, h, shared.BG1, {0, -200, 0}, true, parallax1);

    GameObject* farClouds = ProcBackground::CreateClouds(root, shared.Cloud1, shared.Clouds, parallax1, 150,
                                                         {0, 100, 0}, 0.3f, 0.7f, w, 200.0f);
    farClouds->transform().SetLocalPosition(Vector3(0, 0, -2));
    Drift(*farClouds, 0.5f * scale, 1250.0f * scale, randomness);

    GameObject* farRange = ProcBackground::CreateMountains(root, shared.M1, shared.Mountains, parallax2, 25, {},
                                                           45.0f, 90.0f, 400.0f, 250.0f);
    farRange->transform().SetLocalPosition(Vector3(0, 25, -20));
    Plane(*root, w, h, shared.M1, {0, -198, -25}, true, parallax2);

    GameObject* fog = Plane(*root, w, 600.0f, shared.Fog, {0, 0, -29}, false, parallax2);
    fog->SetName("Fog");
    fog->AddComponent<FogColor>();

    GameObject* nearClouds = ProcBackground::CreateClouds(root, shared.Cloud2, shared.Clouds, parallax3, 100,
                                                          {0, 100, 0}, 0.5f, 1.1f, w, 300.0f);
    nearClouds->transform().SetLocalPosition(Vector3(0, 0, -33));
    Drift(*nearClouds, 2.0f * scale, 1250.0f * scale, randomness);

    GameObject* nearRange = ProcBackground::CreateMountains(root, shared.M2, shared.Mountains, parallax4, 70, {},
                                                            30.0f, 150.0f, 1200.0f, 200.0f);
    nearRange->transform().SetLocalPosition(Vector3(0, 0, -40));
    // Both planes are 400 high and their y positions, -298 and -698, are 400 apart, so they meet
    // edge to edge.
    Plane(*root, w, 400.0f, shared.M2, {0, -298, -43}, true, parallax4);
    Plane(*root, w, 400.0f, shared.M3, {0, -698, -43}, true, parallax4);

    // Scales the children's places too: a local y of 200 lies 100 above the root at scale 0.5. It
    // has to come before SeeThroughFog, which works with world positions.
    root->transform().SetLocalScale({scale, scale});
    SeeThroughFog(*root, *fog, shared.Fog, 600.0f);

    // Made after the fog step, so the showers are not among the pieces it tints.
    Shower(*root, {"MeteorShower3", 3, 25.0f, "Parallax3", 3.0f, 1.5f, 0.5f, 0.4f}, scale, data, randomness);
    Shower(*root, {"MeteorShower1", 4, 35.0f, "Parallax1", 1.5f, 1.0f, 0.2f, 0.1f}, scale, data, randomness);
    return root;
}

void TouchItLevelBackground::ViewThrough(Camera& camera) {
    const DataManager* manager = DataManager::Instance();
    if (manager == nullptr) {
        return;
    }
    const BackgroundData& data = manager->BackgroundData();
    camera.SetPerspective(PhysicsLayers::GetMask({"Parallax1", "Parallax2", "Parallax3", "Parallax4"}),
                          data.EyeDistance);
    // Also the colour BG2 ends on, so a view past the planes can carry on in the same tone.
    camera.SetBackgroundColor(data.BackgroundPlaneEndColor);
}

}  // namespace qw
