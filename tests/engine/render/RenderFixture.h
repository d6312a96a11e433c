#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"

namespace qw {

// A small headless frame: 160x120 pixels showing 16x12 world units around
// the origin, so one world unit is ten pixels and (0, 0) is pixel (80, 60).
class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;
    static constexpr Color kBackground{0.0f, 0.0f, 0.0f, 1.0f};

    void SetUp() override {
        target = RenderTarget::OpenHeadless(kWidth, kHeight);
        ASSERT_NE(target, nullptr);
        system = std::make_unique<RenderSystem>(*target);
        // These frames check the raster itself, pixel by pixel and call by
        // call; the smoothing strips have their own tests.
        system->SetSmoothEdges(false);
        ResetScene();
    }

    // An empty scene with only the camera, for the next row of a table.
    void ResetScene() {
        scene.Clear();
        camera = scene.CreateObject("camera")->AddComponent<Camera>();
        camera->SetOrthographicSize(6.0f);
        camera->SetBackgroundColor(kBackground);
    }

    void Render() {
        ASSERT_TRUE(system->Render(scene));
        target->Present();
    }

    // The colour of a pixel of the last frame, 0..255 per channel.
    SDL_Color Pixel(int x, int y) const {
        SDL_Surface* s = target->surface();
        const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        SDL_Color c{0, 0, 0, 255};
        SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], s->format, &c.r, &c.g, &c.b);
        return c;
    }
    SDL_Color PixelAt(Vector2 world) const {
        const Vector2 p = camera->WorldToScreenPoint(world);
        return Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    static bool Near(SDL_Color c, Color want, int tolerance = 8) {
        auto close = [tolerance](uint8_t got, float w) { return std::abs(got - static_cast<int>(w * 255.0f + 0.5f)) <= tolerance; };
        return close(c.r, want.r) && close(c.g, want.g) && close(c.b, want.b);
    }

    // A solid axis-aligned rectangle centred on `centre`.
    MeshRenderer* AddRect(Vector2 centre, Vector2 size, Color color, float z = 0.0f, int order = 0) {
        GameObject* o = scene.CreateObject("rect");
        o->transform().SetLocalPosition(Vector3(centre, z));
        auto* mesh = o->AddComponent<MeshRenderer>();
        const Vector2 h = size * 0.5f;
        mesh->SetMesh({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}, {0, 1, 2, 0, 2, 3});
        mesh->SetColor(color);
        mesh->SetSortingOrder(order);
        return mesh;
    }

    // Declared so that the scene (and the textures it holds) goes first,
    // then the render system, then the renderer.
    std::unique_ptr<RenderTarget> target;
    std::unique_ptr<RenderSystem> system;
    Scene scene;
    Camera* camera = nullptr;
};

}  // namespace qw
