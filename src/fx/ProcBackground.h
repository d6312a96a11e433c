#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "fx/ProcMaterial.h"
#include "objects/PolyCreate.h"

namespace qw {

class GameObject;
class MeshRenderer;
class Scene;
class Texture;

// The generated scenery's building blocks: vertical gradient textures,
// materials over them, large flat planes, and ranges of mountains and
// fields of clouds scattered from a few shared meshes. Sizes are in the
// units of the parent the pieces end up under. Random draws come from the
// global generator.
class ProcBackground {
public:
    // Four 8-bit channels, r g b a.
    using Color32 = std::array<uint8_t, 4>;
    static Color32 ToColor32(Color color);

    // Cells of a plane's mesh, across and up: its gradient is drawn in
    // s_planeRows bands.
    static constexpr int s_planeColumns = 4;
    static constexpr int s_planeRows = 32;
    static constexpr float s_faintestAlpha = 4.0f / 255.0f;

    // Row i from the bottom is lerp(start, end, 1 - i / height) in 8-bit
    // steps (truncated): the bottom row is end, the top one step short of start.
    static std::shared_ptr<Texture> CreateGradientTexture(int width, int height, Color32 startColor, Color32 endColor);
    // An opaque shader makes the texture's pixels opaque.
    static ProcMaterial CreateMaterial(ProcShader shader, std::shared_ptr<Texture> texture,
                                       Vector2 scale = {1.0f, 1.0f});

    // "Background": a width x height rectangle centred on its origin whose
    // texture runs once from its bottom edge to its top (upside down: from
    // its top edge to its bottom, as the plane turned over would show it).
    // Planes of one size share one mesh.
    static GameObject* CreateBackgroundPlane(Scene& scene, float width, float height, const ProcMaterial& material,
                                             bool upsideDown = false);
    // The mesh of such a plane (texture coordinates as in a mirrored repeat).
    static const PolyCreate::Mesh& PlaneMesh(float width, float height, bool upsideDown = false);

    // "Mountains" under parent on layer, with count "Mountain" children of
    // random width and height standing on its line y = -height / 2.
    static GameObject* CreateMountains(GameObject* parent, const ProcMaterial& material,
                                       const std::vector<PolyCreate::Mesh>& meshes, int layer, int count,
                                       Vector3 offset, float minWidth, float maxWidth, float width, float height);
    // "Clouds" under parent on layer, with count "Cloud" children spread
    // evenly over a width x height rectangle around offset.
    static GameObject* CreateClouds(GameObject* parent, const ProcMaterial& material,
                                    const std::vector<PolyCreate::Mesh>& meshes, int layer, int count,
                                    Vector3 offset, float minScale, float maxScale, float width, float height);

    // Draws mesh on the renderer in flat facets of the material's texture
    // colours; facets fainter than s_faintestAlpha are left out.
    static void ApplyMaterial(MeshRenderer& renderer, const PolyCreate::Mesh& mesh, const ProcMaterial& material);
    // The material's texture colour at a texture coordinate (mirrored past 0..1).
    static Color SampleAt(const ProcMaterial& material, Vector2 uv);
    // The texture row (0 top, 1 bottom) a plane of this height shows at local y.
    static float PlaneTextureRow(float y, float height, bool upsideDown = false);
    // A unit outline as a mesh whose texture runs from its bottom to its top.
    static PolyCreate::Mesh CreateShapeMesh(const PolyCreate::Points& outline);
};

}  // namespace qw
