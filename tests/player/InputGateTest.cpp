#include <gtest/gtest.h>

#include <functional>

#include "../engine/input/BlockedRegion.h"
#include "GroundedCharacter.h"
#include "engine/physics/Rigidbody.h"

namespace qw {
namespace {

// A character on flat ground and a widget over the left half of the screen
// (the hit test the interface would register).
struct Gate : test::GroundedCharacter {
    Gate() {
        flow->SetState(GameState::WaitForPlayerStart);
        slingshot = character->Slingshot();
    }

    // A still press held for `seconds`.
    void Press(Vector2 at, float seconds) {
        Down(at);
        Frames(1);
        Wait(seconds);
        Up(at);
        Frames(1);
    }
    // A drag far enough to aim, then the release.
    void Fling(Vector2 from) {
        Drag(from, from + Vector2(0, -8));
        aimed = slingshot->TrajectoryVisible();
        Up(from + Vector2(0, -8));
        Frames(1);
    }

    const test::BlockedRegion widget{[](Vector2 screen) { return screen.x < 640.0f; }};
    SlingshotProjectile* slingshot = nullptr;
    bool aimed = false;
};

// Off the widget and above the bottom band; on the widget; in the bottom band.
constexpr Vector2 kPlay{6, 6};
constexpr Vector2 kOnWidget{-6, 6};

Vector2 InBottomBand(const Gate& s) { return s.camera->ScreenToWorldPoint({960, 700}); }

TEST(InputGate, TapsHoldsAndAimsAreIgnoredTogetherOnAWidgetAndInTheBottomBand) {
    struct Case {
        const char* name;
        std::function<Vector2(const Gate&)> where;
        bool play;
    } const cases[] = {
        {"a press in play", [](const Gate&) { return kPlay; }, true},
        {"a press on a widget", [](const Gate&) { return kOnWidget; }, false},
        {"a press in the bottom band", InBottomBand, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            Gate s;
            s.Press(c.where(s), 0.1f);
            EXPECT_EQ(!s.character->IsSticky(), c.play) << "a tap unsticks";
        }
        {
            Gate s;
            s.Press(c.where(s), 0.5f);
            EXPECT_EQ(s.character->Resize()->ActivatedCount() > 0, c.play) << "a hold grows";
        }
        {
            Gate s;
            s.Fling(c.where(s));
            EXPECT_EQ(s.aimed, c.play);
            EXPECT_EQ(s.slingshot->LaunchCount(), c.play ? 1 : 0);
        }
    }
}

TEST(InputGate, AGestureBelongsToWhereItsPressBegan) {
    Gate s;
    // Begun in play, the aim goes on over the widget and launches.
    s.Drag(kPlay, kPlay + Vector2(-14, -8));
    EXPECT_TRUE(s.slingshot->TrajectoryVisible());
    s.Up(kPlay + Vector2(-14, -8));
    s.Frames(1);
    EXPECT_EQ(s.slingshot->LaunchCount(), 1);
}

TEST(InputGate, ASecondFingerCancelsTheHoldAndTheAimUntilTheRelease) {
    Gate s;
    s.Drag(kPlay, kPlay + Vector2(0, -8));
    ASSERT_TRUE(s.slingshot->TrajectoryVisible());
    s.Down({12, 3}, 1);
    s.Frames(1);
    EXPECT_FALSE(s.slingshot->TrajectoryVisible());
    s.Up({12, 3}, 1);
    s.Frames(1);
    s.Move(kPlay + Vector2(0, -9));
    s.Frames(1);
    EXPECT_FALSE(s.slingshot->TrajectoryVisible()) << "the cancelled gesture stays cancelled";
    s.Up(kPlay + Vector2(0, -9));
    s.Frames(1);
    EXPECT_EQ(s.slingshot->LaunchCount(), 0);
    EXPECT_TRUE(s.character->IsSticky()) << "nor was it a tap";
}

}  // namespace
}  // namespace qw
