/*
 * Checks an explosion effect that grows, recolours and outlines an object, and reports its
 * progress through two callbacks. Two clocks are involved: the callbacks and the end follow
 * unscaled time, while the blending of scale, colour and width follows scaled time. The fixture
 * numbers its frames, and the callbacks store the current number, so a test can tell exactly when
 * each one fired.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "fx/ExplosionEffect.h"

namespace qw {
namespace {

// An effect on an object of its own with a mesh to tint; frame lengths are
// binary fractions so that the clock lands exactly on the thresholds.
struct Explosion : ::testing::Test {
    void SetUp() override {
        Time::Reset();
        // Cleared here as well as at declaration, because the table test calls SetUp again for
        // each case.
        frame = before = end = 0;
        object = scene.CreateObject("Explosion");
        mesh = object->AddComponent<MeshRenderer>();
        effect = object->AddComponent<ExplosionEffect>();
    }
    void TearDown() override {
        scene.Clear();
        Time::Reset();
    }
    // Explodes for 0.5 s and records the frame of each callback (0 = never).
    void Start(float startWidth = 0.2f, float endWidth = 0.2f) {
        // The outline is a square of side 2. The scale runs from 1 to 3 and the colour from opaque
        // red to transparent blue, so the halfway values are easy to work out.
        effect->ExplodePoly({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, {1, 1}, {3, 3}, Color(1, 0, 0, 1),
                            Color(0, 0, 1, 0), startWidth, endWidth, nullptr, 0.5f, [this] { before = frame; },
                            [this] { end = frame; });
    }
    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) {
            // Counted before the frame runs, so a callback in the very first frame records 1 and 0
            // stays free to mean never.
            ++frame;
            scene.Frame(dt);
        }
    }

    Scene scene;
    GameObject* object = nullptr;
    MeshRenderer* mesh = nullptr;
    ExplosionEffect* effect = nullptr;
    int frame = 0;
    int before = 0;
    int end = 0;
};

TEST_F(Explosion, CallbacksFollowTheUnscaledClockWhateverTheTimeScale) {
    struct Case {
        const char* name;
        float dt;
        float timeScale;
        int before;  // frame of the before-callback, 0 when no frame falls in (0.45 s, 0.5 s)
        int end;
    } const cases[] = {
        {"1/32 s frames: 0.469 s is in the window", 1.0f / 32, 1.0f, 15, 16},
        {"3/64 s frames: 0.469 s, then 0.516 s", 3.0f / 64, 1.0f, 10, 11},
        {"1/8 s frames jump from 0.375 s to 0.5 s", 1.0f / 8, 1.0f, 0, 4},
        {"double speed changes nothing", 1.0f / 32, 2.0f, 15, 16},
        {"slow motion changes nothing", 1.0f / 32, 0.25f, 15, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Has to follow SetUp, whose Time::Reset would undo it.
        Time::SetTimeScale(c.timeScale);
        Start();
        // Twenty frames go beyond the latest expected end, frame 16. A callback that fired again
        // in a later frame would overwrite its number and fail the comparison.
        Frames(20, c.dt);
        EXPECT_EQ(before, c.before);
        EXPECT_EQ(end, c.end);
        EXPECT_FALSE(effect->IsExploding());
    }
}

TEST_F(Explosion, ScaleColourAndWidthBlendOnScaledTimeThenTheObjectHides) {
    effect->ScaleCurve = [](float t) { return t * t; };
    Time::SetTimeScale(2.0f);
    Start(0.2f, 0.6f);
    Frames(4, 1.0f / 32);  // 0.125 s unscaled, 0.25 s scaled: halfway
    // The curve turns 0.5 into 0.25, so the scale is 1 + 0.25 * 2 = 1.5. Colour and width do not
    // go through the curve: at plain 0.5 the width is halfway from 0.2 to 0.6, which is 0.4.
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 1.5f) << "the curve at 0.5 gives a quarter of the way";
    const Color half(0.5f, 0, 0.5f, 0.5f);
    EXPECT_EQ(mesh->color(), half);
    const LineRenderer* line = object->GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->loop());
    EXPECT_FALSE(line->useWorldSpace());
    EXPECT_EQ(line->startColor(), half);
    EXPECT_EQ(line->endColor(), half);
    EXPECT_FLOAT_EQ(line->startWidth(), 0.4f);
    EXPECT_FLOAT_EQ(line->endWidth(), 0.4f);

    Frames(12, 1.0f / 32);  // 0.5 s unscaled: the end
    EXPECT_EQ(end, 16);
    EXPECT_TRUE(object->activeSelf()) << "hidden only on the next frame";
    Frames(1, 1.0f / 32);
    EXPECT_FALSE(object->activeSelf());

    Start();
    EXPECT_TRUE(object->activeSelf()) << "exploding again shows it";
    EXPECT_EQ(object->transform().localScale().x, 1.0f);
}

TEST_F(Explosion, APauseFreezesItAndTheEndFiresRightAfterResuming) {
    Start();
    Frames(2, 1.0f / 32);
    const float scale = object->transform().localScale().x;
    effect->Pause(true);
    // The unscaled clock runs on during the pause. By frame 43 it is at about 1.34 s, beyond the
    // 0.5 s duration, so the end fires at once.
    Frames(40, 1.0f / 32);
    EXPECT_EQ(object->transform().localScale().x, scale);
    EXPECT_EQ(before, 0);
    EXPECT_EQ(end, 0);
    effect->Pause(false);
    Frames(1, 1.0f / 32);
    EXPECT_EQ(end, 43) << "past the whole duration at the first frame after the pause";
    EXPECT_EQ(before, 0) << "the window for the before-callback went by during the pause";
}

}  // namespace
}  // namespace qw
