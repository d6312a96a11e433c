/*
 * Fills a scene with one example of each kind of drawing, for tests that want a full, repeatable
 * picture. The objects are built in turn with fixed numbers and a fixed noise seed, so the result
 * is the same on each run. Building also advances the scene by 40 frames, because the trail gets
 * its shape from movement over time. The caller keeps the scene and renders it afterwards.
 */
#pragma once

#include <cmath>
#include <vector>

#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"

namespace qw {

// Named constants because tests compare rendered pixels with them; a change here moves the
// expected values along.
inline constexpr Color kSky{0.55f, 0.75f, 0.95f, 1.0f};
inline constexpr Color kSun{1.0f, 0.85f, 0.2f, 1.0f};

// A bit of everything the game draws: a tiled, shaded ground mesh with an
// outline, a solid block, a dotted aiming line, a trail, a face sprite, a
// label in the world and one on the overlay.
inline void BuildShowcase(Scene& scene) {
    auto* camera = scene.CreateObject("camera")->AddComponent<Camera>();
    camera->SetOrthographicSize(5.0f);
    camera->SetBackgroundColor(kSky);

    GameObject* ground = scene.CreateObject("ground");
    ground->transform().SetLocalPosition(Vector3(0, -3.5f, 1));
    auto* groundMesh = ground->AddComponent<MeshRenderer>();
    std::vector<Vector2> outline;
    // 17 points from x = -9 to 9, 1.125 units apart. Their heights stay between -0.1 and 1.1.
    for (int i = 0; i <= 16; ++i) {
        const float x = -9.0f + i * 18.0f / 16;
        outline.push_back({x, 0.6f * std::sin(x * 0.8f) + 0.5f});
    }
    std::vector<Vector2> vertices;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<int> indices;
    for (size_t i = 0; i < outline.size(); ++i) {
        // Each outline point gives two vertices, the surface one at index 2i and the one below it,
        // at y = -2, at 2i + 1. The triangle indices rely on this order.
        for (const Vector2 v : {outline[i], Vector2{outline[i].x, -2.0f}}) {
            vertices.push_back(v);
            uvs.push_back(v * 0.5f);  // world-space coordinates: the texture repeats every 2 units
            // Outline points lie well above -1 and the lower ones at -2, so the test tells them
            // apart: white on top, shading to grey below.
            colors.push_back(v.y > -1 ? Color::White() : Color(0.6f, 0.6f, 0.6f));
        }
        // The first point has no column to its left to join. For i = 1, a is 0 and the strip
        // between the two columns is the triangles 0, 2, 1 and 1, 2, 3.
        if (i > 0) {
            const int a = static_cast<int>(2 * i - 2);
            indices.insert(indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
        }
    }
    groundMesh->SetMesh(vertices, indices, uvs, colors);
    auto soil = Texture::Create(PixelBuffer::Noise(32, 32, Color(0.35f, 0.6f, 0.25f), Color(0.45f, 0.7f, 0.3f), 3));
    soil->SetWrap(TextureWrap::Repeat);
    groundMesh->SetTexture(soil);
    // As a child of the ground, the line can use the mesh's own outline points and still lie on
    // its surface.
    auto* edge = scene.CreateObject("edge", ground)->AddComponent<LineRenderer>();
    edge->SetPoints(outline);
    edge->SetWidth(0.15f);
    edge->SetColors(Color(0.2f, 0.35f, 0.15f), Color(0.2f, 0.35f, 0.15f));

    GameObject* block = scene.CreateObject("block");
    block->transform().SetLocalPosition(Vector3(4, 0.5f, 0));
    block->transform().SetLocalRotation(15.0f);
    auto* blockMesh = block->AddComponent<MeshRenderer>();
    blockMesh->SetMesh({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, {0, 1, 2, 0, 2, 3});
    blockMesh->SetColor(kSun);
    auto* blockEdge = scene.CreateObject("blockEdge", block)->AddComponent<LineRenderer>();
    blockEdge->SetPoints({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    blockEdge->SetLoop(true);
    blockEdge->SetWidth(0.12f);
    blockEdge->SetColors(Color(0.5f, 0.35f, 0.05f), Color(0.5f, 0.35f, 0.05f));
    blockEdge->SetSortingOrder(1);

    auto* aim = scene.CreateObject("aim")->AddComponent<LineRenderer>();
    aim->SetUseWorldSpace(true);
    std::vector<Vector2> arc;
    // 21 points for t from 0 to 2: the arc starts at (-6, -1), peaks near y = 1.84 at t = 1.14 and
    // ends at (2, 0.2).
    for (int i = 0; i <= 20; ++i) {
        const float t = i * 0.1f;
        arc.push_back({-6.0f + 4.0f * t, -1.0f + 5.0f * t - 2.2f * t * t});
    }
    aim->SetPoints(arc);
    aim->SetWidth(0.3f);
    // One round dot and a gap of the same size, repeated every 0.6 units.
    const PixelBuffer round = PixelBuffer::SoftCircle(16, Color::White(), 0.3f);
    PixelBuffer dotAndGap(32, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The dot goes into columns 8 to 23, leaving 8 untouched on each side; where two
            // repeats meet, these make a gap of 16, as wide as the dot.
            dotAndGap.SetPixel(x + 8, y, round.GetPixel(x, y));
        }
    }
    auto dot = Texture::Create(std::move(dotAndGap));
    dot->SetWrap(TextureWrap::Repeat);
    aim->SetTexture(dot);
    aim->SetTextureScale(1.0f / 0.6f);
    aim->SetColors(Color::White(), Color::White().WithAlpha(0.3f));

    GameObject* hero = scene.CreateObject("hero");
    auto* trail = hero->AddComponent<TrailRenderer>();
    trail->SetTime(2.0f);
    trail->SetWidth(0.5f, 0.05f);
    trail->SetColors(Color(1, 0.4f, 0.6f, 0.9f), Color(1, 0.4f, 0.6f, 0.0f));
    // The trail samples the object as frames pass, so each move needs its own Frame. 40 frames of
    // 1/30 s take 1.33 s, less than the trail's 2 s, so the whole path is still there at the end.
    for (int frame = 0; frame < 40; ++frame) {
        const float t = frame / 40.0f;
        hero->transform().SetPosition(Vector2{-2.0f + 4.0f * t, 1.5f + std::sin(t * 6.0f)});
        scene.Frame(1.0f / 30.0f);
    }
    auto* face = hero->AddComponent<SpriteRenderer>();
    PixelBuffer facePixels = PixelBuffer::SoftCircle(32, Color(0.95f, 0.6f, 0.3f), 0.1f);
    for (const int eyeX : {11, 20}) {
        for (int y = 10; y < 15; ++y) {
            facePixels.SetPixel(eyeX, y, Color::Black());
            facePixels.SetPixel(eyeX + 1, y, Color::Black());
        }
    }
    // Rows count downwards, so subtracting at the sides lifts the corners into a smile: row 24 at
    // x = 16, but 24 - 36 / 12 = 21 at x = 10 and x = 22.
    for (int x = 10; x < 23; ++x) {
        facePixels.SetPixel(x, 24 - (x - 16) * (x - 16) / 12, Color(0.4f, 0.1f, 0.1f));
    }
    face->SetTexture(Texture::Create(std::move(facePixels)));
    face->SetSize({1.2f, 1.2f});
    face->SetSortingOrder(2);

    GameObject* label = scene.CreateObject("label");
    label->transform().SetPosition(Vector2{4, 2.2f});
    auto* text = label->AddComponent<TextRenderer>();
    text->SetText("Summit 42 m");
    text->SetHeight(0.6f);
    text->SetColor(Color(0.15f, 0.15f, 0.3f));

    GameObject* hud = scene.CreateObject("hud");
    // In screen space, position and text height are in pixels, unlike the label above, which is
    // 0.6 world units high.
    hud->transform().SetPosition(Vector2{12, 20});
    auto* score = hud->AddComponent<TextRenderer>();
    score->SetScreenSpace(true);
    score->SetText("Score 1280");
    score->SetHeight(24);
    score->SetAlignment(TextAlignment::Left);
    score->SetColor(Color::White());
}

}  // namespace qw
