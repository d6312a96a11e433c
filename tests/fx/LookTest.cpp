/*
 * Plays a few effects in a headless window and saves one picture of each, while checking that
 * something was drawn. A case names a function that places objects and asks the manager for
 * effects; the test then steps the scene, renders it, applies the grey pass with the manager's
 * current amount and presents before taking the picture. The grey case also samples the saved
 * frame for leftover colour.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screenshot.h"
#include "fx/EffectsScene.h"
#include "fx/GreyScalePass.h"

namespace qw::test {

namespace {

// Frames of each effect written to fx_looks/ beside the tests, to look at;
// each is also checked to show something other than the background.
struct LookCase {
    // Serves as both the test's suffix and the picture's file name, so it must be unique and made
    // of letters and digits.
    const char* name;
    int frames;  // 0.02 s each after the request
    bool grey;
    void (*request)(EffectsScene&);
};

void Fireworks(EffectsScene& s) {
    s.effects->ShowFireworksParticles({-4, 2, 0}, 1.0f);
    s.effects->ShowFireworksParticles({4, 3, 0}, ColorGradient(Color(0.6f, 1, 0.6f, 1), Color(0.1f, 0.6f, 1, 0)), 1.2f);
    s.effects->ShowSparkParticles({0, -4, 0}, s.effects->Tuning.Spark.TrailGradient, 1.0f, 0.3f);
}

void Ring(EffectsScene& s) {
    TouchIt& hazard = s.Block("hazard", {0, 0}, "Stone");
    s.effects->ImpactRing(hazard.gameObject(), {0.6f, 0.4f, 0}, {1, 1, 1}, {10, 10, 1}, 1.5f, false, {});
}

// Shows both kinds of crack: the last argument is true for the glass star and false for the
// chippable rock.
void Crack(EffectsScene& s) {
    TouchIt& glass = s.Make("glass", EffectsScene::Star(5, 5.0f, 2.5f), {-4.5f, 0}, s.Material("Glass"), false);
    s.effects->ImpactCrack(glass.gameObject(), {-3.5f, 0.8f, 0}, 4.0f, Color(1, 1, 1, 0.9f), true);
    TouchIt& rock = s.Make("rock", EffectsScene::Box(6, 6), {5, 0}, s.Material("ChippableRock"), false);
    s.effects->ImpactCrack(rock.gameObject(), {6.5f, 1.5f, 0}, 3.5f, Color(0.15f, 0.1f, 0.05f, 0.9f), false);
}

void Explosion(EffectsScene& s) {
    TouchIt& block = s.Make("bomb", EffectsScene::Star(6, 2.0f, 1.2f), {3, 0}, s.Material("Wood"), false);
    s.effects->PolyExplosion(block.Collider->GetPath(0), block.transform(), {1, 1, 1}, {3, 3, 3}, 0.8f, {}, {});
    s.effects->Explosion({-5, 1, 0}, {1, 1, 1}, {8, 8, 1}, 0.8f, {}, {});
    const TouchItMaterial& rock = *s.Material("Rock");
    s.effects->ImpactParticles({-5, 1, 0}, {14, 0, 0}, rock.BorderColor, rock.MoveableBorderColor, rock.GravityScale * 0.5f);
}

// Only sets the amount on the manager. The frame turns grey when the test passes GreyScaleAmount()
// to the GreyScalePass.
void Grey(EffectsScene& s) {
    s.Block("a", {-5, 0}, "Glass");
    s.Block("b", {0, 0}, "Wood");
    s.Block("c", {5, 0}, "ChippableRock");
    s.effects->GreyScale(1.0f);
}

class EffectLookTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(EffectLookTest, DrawsSomethingAndIsSaved) {
    const LookCase& c = GetParam();
    auto target = RenderTarget::OpenHeadless(640, 400);
    ASSERT_NE(target, nullptr);
    {
        // The inner block destroys the renderer and the scene before the target they draw to.
        EffectsScene s;
        RenderSystem render(*target);
        s.camera->SetBackgroundColor({0.16f, 0.2f, 0.3f, 1});
        s.camera->SetOrthographicSize(8.0f);
        c.request(s);
        s.Step(c.frames);
        ASSERT_TRUE(render.Render(s.scene));
        GreyScalePass pass;
        ASSERT_TRUE(pass.Apply(*target, s.effects->GreyScaleAmount()));
        target->Present();
        // Two triangles make a single quad, so a frame holding no more than that fails.
        EXPECT_GT(render.lastFrame().triangles, 2) << "the effect is drawn";
        std::filesystem::create_directories("fx_looks");
        EXPECT_TRUE(Screenshot::Save(target->renderer(), std::string("fx_looks/") + c.name + ".png"));
        if (c.grey) {
            const auto shot = Screenshot::Capture(target->renderer());
            ASSERT_TRUE(shot);
            // Samples a grid instead of every pixel: a 640 by 400 shot gives 50 columns by 24
            // rows, 1200 points. The steps 13 and 17 share no factor with each other, and ASSERT
            // stops at the first coloured point rather than reporting them all.
            for (int y = 0; y < shot->height(); y += 17) {
                for (int x = 0; x < shot->width(); x += 13) {
                    const Color p = shot->GetPixel(x, y);
                    ASSERT_NEAR(p.r, p.g, 0.02f);
                    ASSERT_NEAR(p.g, p.b, 0.02f);
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectLookTest,
                         ::testing::Values(LookCase{"Fireworks", 12, false, Fireworks}, LookCase{"Ring", 18, false, Ring},
                                           LookCase{"Crack", 1, false, Crack},
                                           LookCase{"Explosion", 14, false, Explosion},
                                           LookCase{"GreyScale", 1, true, Grey}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace qw::test
