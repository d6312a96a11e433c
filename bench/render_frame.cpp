// One headless frame at 1280x720 with the software renderer: 5,000 mesh
// triangles (50 meshes of 100) and 100 outlines, submitted and rasterised.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

namespace {

using namespace qw;

constexpr int kMeshes = 50;
constexpr int kColumns = 10;  // 10 x 5 cells, two triangles each: 100 triangles
constexpr int kRows = 5;
constexpr int kLines = 100;
constexpr int kLinePoints = 12;

// Meshes of 4 x 3 units spread over the 35.5 x 20 unit view, overlapping a
// little as level pieces do (about 85% of the screen covered once).
enum class Look { Flat, Shaded, Textured };

void BuildScene(Scene& scene, Look look) {
    std::shared_ptr<Texture> texture;
    if (look == Look::Textured) {
        texture = Texture::Create(PixelBuffer::Noise(64, 64, Color(0.8f, 0.8f, 0.8f), Color::White(), 5));
        texture->SetWrap(TextureWrap::Repeat);
    }
    auto* camera = scene.CreateObject("camera")->AddComponent<Camera>();
    camera->SetOrthographicSize(10.0f);
    for (int m = 0; m < kMeshes; ++m) {
        GameObject* o = scene.CreateObject("piece");
        o->transform().SetLocalPosition(Vector3(-15.0f + (m % 10) * 3.3f, -8.0f + (m / 10) * 4.0f, m % 3));
        o->transform().SetLocalRotation(static_cast<float>(m * 7 % 30) - 15.0f);
        auto* mesh = o->AddComponent<MeshRenderer>();
        std::vector<Vector2> vertices;
        std::vector<Vector2> uvs;
        std::vector<Color> colors;
        std::vector<int> indices;
        for (int r = 0; r <= kRows; ++r) {
            for (int c = 0; c <= kColumns; ++c) {
                const Vector2 v{-2.0f + 4.0f * c / kColumns, -1.5f + 3.0f * r / kRows + 0.1f * std::sin(c * 1.3f)};
                vertices.push_back(v);
                uvs.push_back(v * 0.5f);  // world-style coordinates: two repeats per 4 units
                if (look == Look::Shaded) {
                    colors.push_back(Color(0.5f + 0.5f * r / kRows, 0.6f, 0.4f + 0.05f * c, 1.0f));
                }
            }
        }
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                const int a = r * (kColumns + 1) + c, b = a + 1, d = a + kColumns + 1, e = d + 1;
                indices.insert(indices.end(), {a, b, e, a, e, d});
            }
        }
        mesh->SetMesh(vertices, indices, uvs, colors);
        mesh->SetTexture(texture);
        mesh->SetColor(Color(0.5f + 0.01f * m, 0.6f, 0.4f));
    }
    for (int l = 0; l < kLines; ++l) {
        auto* line = scene.CreateObject("outline")->AddComponent<LineRenderer>();
        line->SetUseWorldSpace(true);
        line->SetLoop(true);
        std::vector<Vector2> points;
        const Vector2 centre{-16.0f + (l % 20) * 1.7f, -9.0f + (l / 20) * 4.5f};
        for (int p = 0; p < kLinePoints; ++p) {
            const float a = 2.0f * kPi * p / kLinePoints;
            points.push_back(centre + Vector2{std::cos(a), std::sin(a)} * 0.8f);
        }
        line->SetPoints(points);
        line->SetWidth(0.1f);
        line->SetColors(Color(0.1f, 0.1f, 0.1f), Color(0.1f, 0.1f, 0.1f));
        line->SetSortingOrder(1);
    }
}

// First arg 0: one opaque colour per mesh. 1: a colour per vertex. 2: a
// tinted, repeating texture, so cutting along tile edges is part of the cost.
// Second arg: threads filling the frame (0: as many as the machine has).
void BM_RenderFrame(benchmark::State& state) {
    auto target = RenderTarget::OpenHeadless(1280, 720, static_cast<int>(state.range(1)));
    if (target == nullptr) {
        state.SkipWithError("no headless target");
        return;
    }
    auto system = std::make_unique<RenderSystem>(*target);
    Scene scene;
    BuildScene(scene, static_cast<Look>(state.range(0)));
    for (auto _ : state) {
        system->Render(scene);
        target->Present();  // the software renderer rasterises here
    }
    state.counters["triangles"] = system->lastFrame().triangles;
    state.counters["batches"] = system->lastFrame().batches;
    scene.Clear();
}
BENCHMARK(BM_RenderFrame)
    ->ArgsProduct({{0, 1, 2}, {1, 2, 0}})
    ->ArgNames({"look", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
