/*
 * Builds background scenery: textures and materials go in, and scene objects carrying a
 * MeshRenderer come out. Meshes come from the plane cache or the caller's list and pass through
 * ApplyMaterial, which bakes a texture's colours into flat triangles, so the texture is read there
 * and not at draw time. Mountains and clouds hang under a group object and take their layout from
 * the global generator, so the order of the draws matters.
 */
#include "fx/ProcBackground.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Texture.h"
#include "fx/Quasirandom.h"

namespace qw {

namespace {

// Texture coordinates past 0..1 folded back as a mirrored repeat does. SDL
// samples only inside the texture, and a plane spans exactly one repeat, so
// folding its corners is exact.
float Mirror(float v) {
    // Wraps v into one period of 2, then folds the upper half back: 1.25 becomes 0.75, while -0.25
    // wraps to 1.75 and becomes 0.25. Flooring, unlike truncation, keeps negative input in range.
    const float period = v - 2.0f * std::floor(v / 2.0f);
    return period <= 1.0f ? period : 2.0f - period;
}

GameObject* CreateGroup(GameObject* parent, const char* name, int layer) {
    Scene& scene = parent != nullptr ? parent->scene() : *Scene::Active();
    GameObject* group = scene.CreateObject(name);
    if (parent != nullptr) {
        group->transform().SetParent(parent, true);
    }
    group->SetLayer(layer);
    return group;
}

GameObject* CreatePiece(GameObject& group, const char* name, int layer, const PolyCreate::Mesh& mesh,
                        const ProcMaterial& material) {
    GameObject* piece = group.scene().CreateObject(name, &group);
    piece->SetLayer(layer);
    ProcBackground::ApplyMaterial(*piece->AddComponent<MeshRenderer>(), mesh, material);
    return piece;
}

Vector3 Sum(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

const PolyCreate::Mesh& PickMesh(const std::vector<PolyCreate::Mesh>& meshes) {
    return meshes[static_cast<size_t>(Random::Range(0, static_cast<int>(meshes.size())))];
}

}  // namespace

ProcBackground::Color32 ProcBackground::ToColor32(Color color) {
    // Clamping comes before the cast so that a channel outside 0..1 saturates instead of wrapping;
    // 0.5 gives 127.5, which rounds to 128.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

std::shared_ptr<Texture> ProcBackground::CreateGradientTexture(int width, int height, Color32 startColor,
                                                               Color32 endColor) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    PixelBuffer pixels(width, height);
    for (int i = 0; i < height; ++i) {
        // With height 4, t runs 1, 0.75, 0.5, 0.25 from the bottom up, so a channel going from 200
        // to 0 gets 0, 50, 100, 150.
        const float t = 1.0f - static_cast<float>(i) / static_cast<float>(height);
        uint8_t row[4];
        for (int c = 0; c < 4; ++c) {
            row[c] = static_cast<uint8_t>(startColor[c] + (endColor[c] - startColor[c]) * t);
        }
        // Buffer rows run top first; row i counts from the bottom.
        uint8_t* out = pixels.data() + static_cast<size_t>(height - 1 - i) * pixels.pitch();
        for (int x = 0; x < width; ++x) {
            std::copy(row, row + 4, out + 4 * x);
        }
    }
    return Texture::Create(std::move(pixels), "Gradient");
}

ProcMaterial ProcBackground::CreateMaterial(ProcShader shader, std::shared_ptr<Texture> texture, Vector2 scale) {
    // The alpha is overwritten in the shared texture itself, so whoever else holds it sees the
    // opaque pixels too. A texture that is opaque already is left untouched.
    if (shader == ProcShader::UnlitTextured && texture != nullptr && !texture->isOpaque()) {
        PixelBuffer pixels = texture->pixels();
        for (int i = 3; i < pixels.pitch() * pixels.height(); i += 4) {
            pixels.data()[i] = 255;
        }
        texture->SetPixels(std::move(pixels));
    }
    return {shader, std::move(texture), scale, Color::White()};
}

const PolyCreate::Mesh& ProcBackground::PlaneMesh(float width, float height, bool upsideDown) {
    // Entries are never erased and a std::map does not move its elements, so a returned reference
    // stays valid as later sizes are added. The key compares floats exactly: sizes that differ by
    // a rounding error get separate meshes.
    static std::map<std::tuple<float, float, bool>, PolyCreate::Mesh> s_planes;
    const auto key = std::make_tuple(width, height, upsideDown);
    auto found = s_planes.find(key);
    if (found != s_planes.end()) {
        return found->second;
    }
    // The outline's rectangle in a grid of cells: SDL's software renderer
    // samples the texture of a triangle thousands of pixels across wrongly.
    PolyCreate::Mesh mesh;
    mesh.bounds = {-width / 2, -height / 2, width, height};
    for (int j = 0; j <= s_planeRows; ++j) {
        const float y = -height / 2 + height * j / s_planeRows;
        const float v = PlaneTextureRow(y, height, upsideDown);
        for (int i = 0; i <= s_planeColumns; ++i) {
            const float x = -width / 2 + width * i / s_planeColumns;
            mesh.vertices.push_back({x, y});
            // Across, every column of a gradient is the same.
            mesh.uvs.push_back({static_cast<float>(i) / s_planeColumns, v});
        }
    }
    for (int j = 0; j < s_planeRows; ++j) {
        for (int i = 0; i < s_planeColumns; ++i) {
            // Vertices lie in rows of s_planeColumns + 1, which is 5, so the cell j = 1, i = 2 has
            // a = 7, b = 8, c = 12 and d = 13. Both triangles share the diagonal from a to d.
            const int a = j * (s_planeColumns + 1) + i, b = a + 1, c = a + s_planeColumns + 1, d = c + 1;
            mesh.indices.insert(mesh.indices.end(), {a, b, d, a, d, c});
        }
    }
    return s_planes.emplace(key, std::move(mesh)).first->second;
}

PolyCreate::Mesh ProcBackground::CreateShapeMesh(const PolyCreate::Points& outline) {
    PolyCreate::Mesh mesh = PolyCreate::CreateMesh(outline, 1.0f, Vector2());
    const Rect& b = mesh.bounds;
    // Replaces the coordinates from CreateMesh with the position inside the bounds: in a shape 2
    // high, a point 0.5 above the bottom gets v = 0.75. A side of zero length gives 0 instead of a
    // division by zero.
    for (size_t i = 0; i < mesh.uvs.size(); ++i) {
        const Vector2 p = mesh.vertices[i];
        // Bottom of the shape on the texture's bottom row (SDL rows run top first).
        mesh.uvs[i] = {b.width > 0 ? (p.x - b.x) / b.width : 0.0f, b.height > 0 ? 1.0f - (p.y - b.y) / b.height : 0.0f};
    }
    return mesh;
}

Color ProcBackground::SampleAt(const ProcMaterial& material, Vector2 uv) {
    if (material.MainTexture == nullptr) {
        return Color::White();
    }
    const PixelBuffer& pixels = material.MainTexture->pixels();
    // A coordinate of exactly 1 would land one texel past the edge (1 * 64 = 64), so the index is
    // clamped to the last one, 63.
    const int x = std::clamp(static_cast<int>(Mirror(uv.x) * pixels.width()), 0, pixels.width() - 1);
    const int y = std::clamp(static_cast<int>(Mirror(uv.y) * pixels.height()), 0, pixels.height() - 1);
    return pixels.GetPixel(x, y);
}

float ProcBackground::PlaneTextureRow(float y, float height, bool upsideDown) {
    // Bottom to top the coordinate runs -1 to 0, mirrored 1 to 0: the
    // texture's top row at the bottom edge. SDL's rows run top first.
    const float v = 1.0f - Mirror((y - height / 2) / height);
    // At y = -height / 4 the ratio is -0.75, Mirror gives 0.75 and v is 0.25, or 0.75 upside down.
    // The height must not be zero.
    return upsideDown ? 1.0f - v : v;
}

void ProcBackground::ApplyMaterial(MeshRenderer& renderer, const PolyCreate::Mesh& mesh, const ProcMaterial& material) {
    // Scaled on a copy, as the mesh may be the cached one that planes of its size share.
    std::vector<Vector2> uvs = mesh.uvs;
    for (Vector2& uv : uvs) {
        uv = {uv.x * material.TextureScale.x, uv.y * material.TextureScale.y};
    }
    renderer.SetColor(material.Shader == ProcShader::Sprite ? material.TintColor : Color::White());
    // Scenery is soft and far: feathering its facets' edges would blend a
    // strip along every one of them, and the overdraw skip cannot pass over
    // blended strips.
    renderer.SetSmoothEdges(false);
    if (material.MainTexture == nullptr) {
        renderer.SetMesh(mesh.vertices, mesh.indices, std::move(uvs));
        renderer.SetTexture(nullptr);
        return;
    }
    // Drawn in flat facets, each in the texture's colour at its middle: the
    // renderer fills a span of one opaque colour at the speed of memory, a
    // textured one texel by texel. Facets too faint to show are left out.
    std::vector<Vector2> vertices;
    std::vector<int> indices;
    std::vector<Color> colors;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        Vector2 uv;
        for (size_t k = 0; k < 3; ++k) {
            uv += uvs[static_cast<size_t>(mesh.indices[t + k])] * (1.0f / 3.0f);
        }
        Color color = SampleAt(material, uv);
        if (material.Shader == ProcShader::UnlitTextured) {
            color.a = 1.0f;
        } else if (color.a < s_faintestAlpha) {
            continue;
        }
        // Each facet gets three vertices of its own: a corner shared with a neighbour could hold
        // only one colour, and the facets would no longer be flat.
        for (size_t k = 0; k < 3; ++k) {
            indices.push_back(static_cast<int>(vertices.size()));
            vertices.push_back(mesh.vertices[static_cast<size_t>(mesh.indices[t + k])]);
            colors.push_back(color);
        }
    }
    renderer.SetMesh(std::move(vertices), std::move(indices), {}, std::move(colors));
    // The colours now sit in the vertices, so later changes to the texture's pixels show only
    // after another call.
    renderer.SetTexture(nullptr);
}

GameObject* ProcBackground::CreateBackgroundPlane(Scene& scene, float width, float height,
                                                  const ProcMaterial& material, bool upsideDown) {
    GameObject* plane = scene.CreateObject("Background");
    ApplyMaterial(*plane->AddComponent<MeshRenderer>(), PlaneMesh(width, height, upsideDown), material);
    return plane;
}

GameObject* ProcBackground::CreateMountains(GameObject* parent, const ProcMaterial& material,
                                            const std::vector<PolyCreate::Mesh>& meshes, int layer, int count,
                                            Vector3 offset, float minWidth, float maxWidth, float width,
                                            float height) {
    GameObject* group = CreateGroup(parent, "Mountains", layer);
    if (meshes.empty()) {
        return group;
    }
    for (int i = 0; i < count; ++i) {
        // The draws run width, height, x, z, then mesh; reordering them changes what a given seed
        // builds.
        const float w = Random::Range(minWidth, maxWidth);
        const float s = Random::Range(height * 0.25f, height);
        const float x = Random::Range(-width / 2, width / 2);
        const float z = Random::Range(-2.0f, -0.5f);
        GameObject* mountain = CreatePiece(*group, "Mountain", layer, PickMesh(meshes), material);
        Transform& t = mountain->transform();
        t.SetLocalScale({w, s});
        // Lifts a unit outline centred on its origin onto the base line: with height 8 and s = 4,
        // y is -2 and the foot lies at -2 - 2 = -4.
        t.SetLocalPosition(Sum(offset, Vector3(x, s * 0.5f - height * 0.5f, z)));
    }
    return group;
}

GameObject* ProcBackground::CreateClouds(GameObject* parent, const ProcMaterial& material,
                                         const std::vector<PolyCreate::Mesh>& meshes, int layer, int count,
                                         Vector3 offset, float minScale, float maxScale, float width, float height) {
    GameObject* group = CreateGroup(parent, "Clouds", layer);
    // Generated before the empty check, so its one draw from the global generator is taken even
    // when there are no meshes.
    const std::vector<Vector2> points = Quasirandom::GeneratePoints(count, {width, height});
    if (meshes.empty()) {
        return group;
    }
    const Vector3 origin = group->transform().position();
    for (const Vector2& p : points) {
        const float z = Random::Range(-2.0f, -0.5f);
        const float scale = Random::Range(minScale, maxScale);
        GameObject* cloud = CreatePiece(*group, "Cloud", layer, PickMesh(meshes), material);
        // Set in world space from the group's own position, where the mountains use local
        // positions. The points are already centred on zero, so offset marks the middle of the
        // field.
        cloud->transform().SetPosition(Sum(Sum(origin, offset), Vector3(p, z)));
        cloud->transform().SetLocalScale({scale, scale});
    }
    return group;
}

}  // namespace qw
