/*
 * Checks the generated backdrop: gradient textures, materials and planes, evenly spread points,
 * drifting clouds and fog tints. Most tests inspect the objects directly; one renders planes to an
 * off-screen target and reads pixels back. Random numbers and time are global, so tests that
 * depend on them set a seed or reset the clock first. The random stream tests cover how decoration
 * can draw numbers without shifting the game's own sequence.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/RandomStream.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"
#include "fx/CloudMovement.h"
#include "fx/FogColor.h"
#include "fx/ProcBackground.h"
#include "fx/Quasirandom.h"

namespace qw::test {

namespace {

// Row i from the bottom is the end colour moved i/4 of the way to the start colour, with fractions
// cut off. For black to white, row 1 is 255 * 3/4 = 191.25, so 191. The bottom row is the pure end
// colour, and the pure start colour is never reached.
TEST(GradientTextureTest, RowsFromTheBottomStepInTruncatedEighths) {
    const struct {
        const char* name;
        ProcBackground::Color32 start, end;
        int rows[4][4];  // from the bottom up, r g b a
    } cases[] = {
        {"black_to_white", {0, 0, 0, 255}, {255, 255, 255, 255},
         {{255, 255, 255, 255}, {191, 191, 191, 255}, {127, 127, 127, 255}, {63, 63, 63, 255}}},
        {"white_to_black", {255, 255, 255, 255}, {0, 0, 0, 255},
         {{0, 0, 0, 255}, {63, 63, 63, 255}, {127, 127, 127, 255}, {191, 191, 191, 255}}},
        {"alpha_and_channels", {0, 100, 200, 0}, {200, 100, 0, 255},
         {{200, 100, 0, 255}, {150, 100, 50, 191}, {100, 100, 100, 127}, {50, 100, 150, 63}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto texture = ProcBackground::CreateGradientTexture(4, 4, c.start, c.end);
        ASSERT_EQ(texture->width(), 4);
        ASSERT_EQ(texture->height(), 4);
        const PixelBuffer& pixels = texture->pixels();
        for (int i = 0; i < 4; ++i) {
            // Rows are found through the pitch, since a row in the buffer may be longer than its
            // pixels.
            const uint8_t* row = pixels.data() + static_cast<size_t>(3 - i) * pixels.pitch();  // buffer rows top first
            for (int x = 0; x < 4; ++x) {
                for (int ch = 0; ch < 4; ++ch) {
                    EXPECT_EQ(row[4 * x + ch], c.rows[i][ch]) << "row " << i << " column " << x << " channel " << ch;
                }
            }
        }
    }
}

// The same see-through texture goes into both materials: the transparent shader keeps its alpha,
// while the textured one must end up with an opaque texture.
TEST(GradientTextureTest, AnOpaqueMaterialIgnoresTheTexturesAlpha) {
    const auto texture = ProcBackground::CreateGradientTexture(2, 8, {10, 20, 30, 0}, {10, 20, 30, 128});
    EXPECT_FALSE(texture->isOpaque());
    const ProcMaterial see = ProcBackground::CreateMaterial(ProcShader::UnlitTransparent, texture);
    EXPECT_FALSE(see.MainTexture->isOpaque());
    const ProcMaterial solid = ProcBackground::CreateMaterial(ProcShader::UnlitTextured, texture, {2, 3});
    EXPECT_TRUE(solid.MainTexture->isOpaque());
    EXPECT_EQ(solid.TextureScale.x, 2.0f);
    EXPECT_EQ(solid.TextureScale.y, 3.0f);
}

TEST(QuasirandomTest, PointsStayWithinHalfTheScaleAndSpreadOverIt) {
    Random::InitState(7);
    EXPECT_TRUE(Quasirandom::GeneratePoints(0, {10, 10}).empty());
    // A negative count is treated like zero and gives no points.
    EXPECT_TRUE(Quasirandom::GeneratePoints(-3, {10, 10}).empty());

    const Vector2 scale{2500, 200};
    const auto points = Quasirandom::GeneratePoints(400, scale);
    ASSERT_EQ(points.size(), 400u);
    int quadrant[4] = {};
    for (const Vector2& p : points) {
        EXPECT_LE(std::fabs(p.x), scale.x / 2);
        EXPECT_LE(std::fabs(p.y), scale.y / 2);
        // The index has 1 added for the right half and 2 for the upper half, so a point at the
        // lower right counts in quadrant 1.
        ++quadrant[(p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0)];
    }
    // Evenly spread: every quarter holds close to a quarter of the points.
    for (int q : quadrant) {
        // Tighter than chance: 400 independent random points would stray from 100 by about 9 per
        // quarter as a standard deviation, and would often miss this limit.
        EXPECT_NEAR(q, 100, 10);
    }
}

// GeneratePoints takes its random start before it looks at the count. Returning early for zero
// points would shift every later draw that uses the same sequence.
TEST(QuasirandomTest, AnEmptyCallStillDrawsItsStartSoLaterDrawsDoNotDependOnTheCount) {
    Random::InitState(3);
    Quasirandom::GeneratePoints(0, {1, 1});
    const float afterEmpty = Random::Value();
    Random::InitState(3);
    Quasirandom::GeneratePoints(25, {1, 1});
    EXPECT_EQ(Random::Value(), afterEmpty);
}

TEST(RandomStreamTest, DrawsInAStreamLeaveTheGameSequenceWhereItWas) {
    Random::InitState(11);
    const float first = Random::Value();
    const float second = Random::Value();

    Random::InitState(11);
    // Branching copies the current random state and draws nothing itself, so both sequences can
    // begin with the same value.
    RandomStream stream = RandomStream::Branch();
    {
        // While this object lives, Random::Value draws from the stream. Its destructor brings the
        // game's sequence back, so the braces around it matter.
        RandomStream::Use use(stream);
        EXPECT_EQ(Random::Value(), first) << "the stream continues from the global state";
        Random::Value();
    }
    EXPECT_EQ(Random::Value(), first) << "the game's sequence did not move";
    {
        RandomStream::Use use(stream);
        // The stream has used up its first two values, while the game's sequence has given one and
        // would give second next. Getting second here would mean the stream had picked up the
        // game's position.
        EXPECT_NE(Random::Value(), second) << "the stream carries on where it stopped";
    }
    EXPECT_EQ(Random::Value(), second);
}

// A group with one cloud under it. CloudMovement sits on the group and moves the child. The scene
// must be declared first, because the initializers of group and cloud call it.
struct CloudScene {
    Scene scene;
    GameObject* group = scene.CreateObject("Clouds");
    GameObject* cloud = scene.CreateObject("Cloud", group);
    CloudMovement* drift = nullptr;

    CloudScene(Vector3 at, float speed) {
        cloud->transform().SetLocalPosition(at);
        drift = group->AddComponent<CloudMovement>();
        // Equal ends make the random speed range a single value, so the distances in the tests are
        // exact.
        drift->XSpeed = {speed, speed};
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) {
            scene.Frame(dt);
        }
    }
};

// A cloud that passes the edge is set exactly on the opposite one and the overshoot is dropped:
// 999.5 + 1 = 1000.5 becomes -1000, not -999.5.
TEST(CloudMovementTest, ACloudPastTheRangeReappearsAtTheOtherEndWithItsHeightAndDepth) {
    const struct {
        const char* name;
        Vector3 start;
        float speed;
        float expectX;
    } cases[] = {
        {"right_edge", {999.5f, 12, -1.5f}, 60.0f, -1000.0f},
        {"left_edge", {-999.5f, -4, -0.7f}, -60.0f, 1000.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Time::Reset();
        CloudScene s(c.start, c.speed);
        s.Frames(1, 1.0f / 60.0f);  // one unit in the first frame: past the edge
        const Vector3 p = s.cloud->transform().position();
        EXPECT_FLOAT_EQ(p.x, c.expectX);
        EXPECT_FLOAT_EQ(p.y, c.start.y);
        EXPECT_FLOAT_EQ(p.z, c.start.z);
        EXPECT_EQ(s.drift->count(), 1);
    }
}

TEST(CloudMovementTest, CloudsDriftByTheirSpeedOnScaledTime) {
    Time::Reset();
    CloudScene s({0, 0, 0}, 3.0f);
    Time::SetTimeScale(2.0f);
    s.Frames(10, 0.05f);
    // 10 frames * 0.05 s * time scale 2 * speed 3 = 3 units.
    EXPECT_NEAR(s.cloud->transform().position().x, 3.0f, 1e-4f);
    Time::SetTimeScale(0.0f);
    s.Frames(10, 0.05f);
    EXPECT_NEAR(s.cloud->transform().position().x, 3.0f, 1e-4f) << "stopped time stops the clouds";
    // The time scale is global and outlives this scene, so it is put back for later tests.
    Time::SetTimeScale(1.0f);
}

TEST(BackgroundPlaneTest, PlanesOfOneMaterialAndSizeHaveIdenticalMeshes) {
    Scene scene;
    const ProcMaterial material = ProcBackground::CreateMaterial(
        ProcShader::UnlitTextured, ProcBackground::CreateGradientTexture(8, 8, {0, 0, 0, 255}, {255, 255, 255, 255}));
    const auto* a = ProcBackground::CreateBackgroundPlane(scene, 2500, 200, material)->GetComponent<MeshRenderer>();
    const auto* b = ProcBackground::CreateBackgroundPlane(scene, 2500, 200, material)->GetComponent<MeshRenderer>();
    const auto* other = ProcBackground::CreateBackgroundPlane(scene, 2500, 400, material)->GetComponent<MeshRenderer>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->gameObject().name(), "Background");
    EXPECT_EQ(a->vertices(), b->vertices());
    EXPECT_EQ(a->indices(), b->indices());
    EXPECT_EQ(a->uvs(), b->uvs());
    EXPECT_EQ(a->texture(), b->texture());
    EXPECT_NE(a->vertices(), other->vertices());
    // Each grid cell is two triangles, which take six indices.
    EXPECT_EQ(a->indices().size(), 6u * ProcBackground::s_planeColumns * ProcBackground::s_planeRows);
}

TEST(BackgroundPlaneTest, APlaneShowsItsTextureFromTheBottomEdgeToTheTop) {
    // The texture's top row (next to red) at the plane's bottom edge, its
    // bottom row (blue) at the top; a plane turned upside down the other way.
    const struct {
        const char* name;
        Vector2 scale;
        float width, height;
        bool upsideDown;
        ProcShader shader;
    } cases[] = {
        {"upright", {1, 1}, 40, 20, false, ProcShader::UnlitTextured},
        {"upside_down", {1, 1}, 40, 20, true, ProcShader::UnlitTextured},
        {"wide_and_scaled", {0.5f, 0.5f}, 2500, 40, true, ProcShader::UnlitTextured},
        {"blended", {1, 1}, 40, 20, false, ProcShader::Sprite},
    };
    // One target serves all the cases; each case draws a fresh scene on it.
    auto target = RenderTarget::OpenHeadless(64, 64);
    ASSERT_NE(target, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        auto* camera = scene.CreateObject("Main Camera")->AddComponent<Camera>();
        // Every plane is 20 units high once scaled, 20 * 1 or 40 * 0.5, which is twice this size,
        // so its edges meet the edges of the picture.
        camera->SetOrthographicSize(10.0f);
        // The end colour's alpha of 254 keeps the texture from being fully opaque, so the blended
        // case really draws a see-through texture while its colours stay almost unchanged.
        const ProcMaterial material = ProcBackground::CreateMaterial(
            c.shader, ProcBackground::CreateGradientTexture(16, 16, {255, 0, 0, 255}, {0, 0, 255, 254}));
        ProcBackground::CreateBackgroundPlane(scene, c.width, c.height, material, c.upsideDown)
            ->transform()
            .SetLocalScale(c.scale);
        RenderSystem render(*target);
        ASSERT_TRUE(render.Render(scene));
        target->Present();
        const auto shot = Screenshot::Capture(target->renderer());
        ASSERT_TRUE(shot);
        // Pixel rows count from the top, so 62 is near the bottom. Both samples lie one pixel
        // inside the picture, clear of the plane's outermost row.
        const Color bottom = shot->GetPixel(32, 62);
        const Color top = shot->GetPixel(32, 1);
        // The texture's top row is 15/16 red and 1/16 blue, about 0.94 and 0.06, which is why the
        // limits are 0.85 and 0.15 and not 1 and 0.
        EXPECT_GT((!c.upsideDown ? bottom : top).r, 0.85f);
        EXPECT_LT((!c.upsideDown ? bottom : top).b, 0.15f);
        EXPECT_GT((!c.upsideDown ? top : bottom).b, 0.85f);
        EXPECT_LT((!c.upsideDown ? top : bottom).r, 0.15f);
    }
}

TEST(FogColorTest, EachFogHasItsOwnRandomTintUnlessAskedForTheSharedOne) {
    Random::InitState(5);
    Scene scene;
    auto makeFog = [&](bool shared) {
        GameObject* plane = scene.CreateObject("Fog");
        // The renderer is added before the fog component, which passes its tint to it.
        plane->AddComponent<MeshRenderer>();
        auto* fog = plane->AddComponent<FogColor>();
        // Set before the first frame, in which the tint is applied to the renderer.
        fog->UseStaticColors = shared;
        return fog;
    };
    FogColor* a = makeFog(false);
    FogColor* b = makeFog(false);
    FogColor* c = makeFog(true);
    scene.Frame(0.02f);
    for (FogColor* fog : {a, b}) {
        EXPECT_EQ(fog->color().a, 1.0f);
        const Color drawn = fog->gameObject().GetComponent<MeshRenderer>()->color();
        EXPECT_EQ(drawn.r, fog->color().r);
        EXPECT_EQ(drawn.g, fog->color().g);
        EXPECT_EQ(drawn.b, fog->color().b);
    }
    // Two random tints could in principle match; the fixed seed makes the outcome the same on
    // every run.
    EXPECT_NE(a->color().r, b->color().r);
    const Color sharedDrawn = c->gameObject().GetComponent<MeshRenderer>()->color();
    EXPECT_EQ(sharedDrawn.r, FogColor::sharedColor().r);
    EXPECT_EQ(sharedDrawn.g, FogColor::sharedColor().g);
    EXPECT_EQ(sharedDrawn.b, FogColor::sharedColor().b);
}

}  // namespace

}  // namespace qw::test
