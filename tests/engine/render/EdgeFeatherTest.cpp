#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/EdgeFeather.h"

namespace qw {
namespace {

using EdgeFeatherTest = RenderFixture;


class Smoothing : public EdgeFeatherTest {
protected:
    // A white quad with a slanted right side, drawn as two triangles that
    // share the diagonal; with `welded` false they share no vertex, only
    // corners at the same places.
    void AddSlantedQuad(bool welded) {
        GameObject* o = scene.CreateObject("slanted");
        auto* mesh = o->AddComponent<MeshRenderer>();
        const Vector2 a{-5, -4}, b{3, -4}, c{5, 4}, d{-5, 4};
        if (welded) {
            mesh->SetMesh({a, b, c, d}, {0, 1, 2, 0, 2, 3});
        } else {
            mesh->SetMesh({a, b, c, a, c, d}, {0, 1, 2, 3, 4, 5});
        }
        mesh->SetColor(Color::White());
    }
    std::vector<SDL_Color> Frame() {
        Render();
        std::vector<SDL_Color> px;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                px.push_back(Pixel(x, y));
            }
        }
        return px;
    }
    static bool Grey(SDL_Color c) { return c.r > 8 && c.r < 247; }
};

TEST_F(Smoothing, SlantedEdgesFadeOutsideAndTheInsideIsUntouched) {
    for (const bool welded : {true, false}) {
        SCOPED_TRACE(welded ? "shared corners" : "corners apart");
        ResetScene();
        AddSlantedQuad(welded);
        system->SetSmoothEdges(false);
        const std::vector<SDL_Color> hard = Frame();
        system->SetSmoothEdges(true);
        const std::vector<SDL_Color> smooth = Frame();
        int greyHard = 0, greySmooth = 0, insideChanged = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const size_t i = static_cast<size_t>(y * kWidth + x);
                greyHard += Grey(hard[i]);
                greySmooth += Grey(smooth[i]);
                // Well inside the quad, the shared diagonal included.
                const Vector2 w = camera->ScreenToWorldPoint({x + 0.5f, y + 0.5f});
                const bool inside = w.x > -4.5f && w.y > -3.5f && w.y < 3.5f && w.x < 3.0f + (w.y + 4.0f) / 4.0f - 0.5f;
                insideChanged += inside && std::abs(hard[i].r - smooth[i].r) > 0;
            }
        }
        EXPECT_EQ(greyHard, 0) << "without smoothing every pixel is the fill or the background";
        // The slanted side is 8 units (80 pixels) tall: most of its rows get a grey pixel.
        EXPECT_GT(greySmooth, 60);
        EXPECT_EQ(insideChanged, 0) << "no strip inside the shape, along its shared diagonal neither";
    }
}

// The strips lie outside the shape: they fade from its colour at its edge to
// nothing two pixels further out. Level and plumb edges have no steps and get none.
TEST(EdgeFeather, StripsRunAlongTheSlantedOuterEdgesOnlyAndFadeOutwards) {
    const auto corner = [](float x, float y) { return RenderVertex{{x, y}, Color::White(), {}}; };
    const std::vector<int> two = {0, 1, 2, 0, 2, 3};
    EdgeFeather feather;
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    // A diamond: four slanted sides, and a plumb diagonal inside.
    feather.Build(std::vector<RenderVertex>{corner(5, 0), corner(10, 5), corner(5, 10), corner(0, 5)}, two, vertices,
                  indices);
    EXPECT_EQ(indices.size(), 4u * 6u) << "four outer sides, two triangles each; not the diagonal";
    for (const RenderVertex& v : vertices) {
        const float reach = std::fabs(v.position.x - 5.0f) + std::fabs(v.position.y - 5.0f);
        if (v.color.a > 0.0f) {
            EXPECT_NEAR(reach, 5.0f, 1e-4f) << "a faded-in corner off the edge";
        } else {
            EXPECT_GT(reach, 6.0f) << "a faded-out corner not outside";
        }
    }
    vertices.clear();
    indices.clear();
    feather.Build(std::vector<RenderVertex>{corner(0, 0), corner(10, 0), corner(10, 10), corner(0, 10)}, two, vertices,
                  indices);
    EXPECT_TRUE(indices.empty()) << "an upright square has nothing to smooth";
}

}  // namespace
}  // namespace qw
