/*
 * Checks which expression a face shows over scaled time. A request through ChangeFace replaces the
 * current expression or is ignored, depending on what is showing; an accepted one runs for its own
 * duration and then gives way to Normal. A face left alone blinks after eight seconds, and that
 * wait starts again when an expression ends. The face takes requests only after its first scene
 * frame, so the tests run one frame before they ask for anything that should show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FaceFixture.h"
#include "engine/render/SpriteRenderer.h"

namespace qw {
namespace {

using E = PlayerFaceExpression;
using FaceExpressionTest = FaceFixture;

// The names are indexed by the enumerator's value, so their order has to match that of
// PlayerFaceExpression. They serve only for failure messages.
const char* NameOf(E e) {
    static const char* names[] = {"Normal", "Smile", "Hit", "Yell", "Blink", "Sad"};
    return names[static_cast<int>(e)];
}

TEST_F(FaceExpressionTest, ExpressionsReplaceKeepOrEndAsTheirRulesSay) {
    struct Step {
        float at;  // scaled seconds after the face started
        E change;  // asked for at `at` ...
        E shown;   // ... and what shows right after
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // In the last case the smile starts at 0.1 s and ends at 4.1 s, so the hit at 4.3 s shows. Had
    // the second request restarted it at 3.0 s, it would run until 7.0 s and the hit would be
    // ignored.
    const Case cases[] = {
        {"a hit during a smile is ignored", {{0.1f, E::Smile, E::Smile}, {1.0f, E::Hit, E::Smile}}},
        {"a smile during a hit replaces it", {{0.1f, E::Hit, E::Hit}, {0.5f, E::Smile, E::Smile}}},
        {"a yell during a sad face is ignored", {{0.1f, E::Sad, E::Sad}, {3.9f, E::Yell, E::Sad}}},
        {"a hit replaces a yell", {{0.1f, E::Yell, E::Yell}, {2.0f, E::Hit, E::Hit}}},
        {"a yell replaces a blink", {{0.1f, E::Blink, E::Blink}, {0.3f, E::Yell, E::Yell}}},
        {"after a smile has ended a hit shows", {{0.1f, E::Smile, E::Smile}, {4.2f, E::Hit, E::Hit}}},
        {"asking for the shown expression again does not restart it",
         {{0.1f, E::Smile, E::Smile}, {3.0f, E::Smile, E::Smile}, {4.3f, E::Hit, E::Hit}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        PlayerFace* face = MakeFace();
        scene.Frame(kFrame);  // the face starts
        const float start = Time::time();
        for (const Step& s : c.steps) {
            // Runs up to a time measured from the start, not from the previous step, so the extra
            // frame after each change does not push later steps back.
            RunScaled(start + s.at - Time::time());
            face->ChangeFace(s.change);
            scene.Frame(kFrame);
            EXPECT_EQ(face->expression(), s.shown) << "at " << s.at << " after asking for " << NameOf(s.change);
        }
    }
}

TEST_F(FaceExpressionTest, EachExpressionLastsItsTimeThenTheFaceIsNormal) {
    struct Case {
        E expression;
        float duration;
    };
    const Case cases[] = {{E::Smile, 4.0f}, {E::Hit, 1.5f}, {E::Yell, 2.5f}, {E::Blink, 0.5f}, {E::Sad, 4.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.expression));
        TearDown();
        SetUp();
        PlayerFace* face = MakeFace();
        scene.Frame(kFrame);
        face->ChangeFace(c.expression);
        const float changed = Time::time();
        const std::shared_ptr<Texture> shown = face->renderer()->texture();
        EXPECT_NE(shown, Data().PlayerFaceNormal.texture);
        // Stops two frames before the end to see the expression still showing, then goes on until
        // two frames after it. For a hit of 1.5 s, the checks fall at about 1.47 s and 1.53 s.
        RunScaled(c.duration - 2 * kFrame);
        EXPECT_EQ(face->expression(), c.expression);
        EXPECT_EQ(face->renderer()->texture(), shown);
        RunScaled(changed + c.duration + 2 * kFrame - Time::time());
        EXPECT_EQ(face->expression(), E::Normal);
        EXPECT_EQ(face->renderer()->texture(), Data().PlayerFaceNormal.texture);
    }
}

TEST_F(FaceExpressionTest, EachExpressionShowsItsOwnSprite) {
    PlayerFace* face = MakeFace();
    EXPECT_EQ(face->renderer(), nullptr) << "the sprite comes with the first frame";
    scene.Frame(kFrame);
    ASSERT_NE(face->renderer(), nullptr);
    EXPECT_EQ(face->renderer()->texture(), Data().PlayerFaceNormal.texture);
    EXPECT_EQ(&face->renderer()->gameObject(), face->Face.get());
    const struct {
        E expression;
        const FaceSprite& sprite;
    } cases[] = {{E::Hit, Data().PlayerFaceHit},     {E::Yell, Data().PlayerFaceYell},
                 {E::Blink, Data().PlayerFaceBlink}, {E::Smile, Data().PlayerFaceSmile},
                 {E::Normal, Data().PlayerFaceNormal}};
    for (const auto& c : cases) {
        // The longest expression lasts 4.0 s, so 4.1 s ends it and the next request cannot be
        // ignored. It is also short enough that no blink begins in between.
        RunScaled(4.1f);  // past any running change
        face->ChangeFace(c.expression);
        // No frame runs between the request and this check: the sprite has to change within
        // ChangeFace itself.
        EXPECT_EQ(face->renderer()->texture(), c.sprite.texture) << NameOf(c.expression);
    }
    RunScaled(0.1f);
    face->ChangeFace(E::Sad);
    EXPECT_EQ(face->renderer()->texture(), Data().PlayerFaceSad.texture);
}

TEST_F(FaceExpressionTest, ChangesBeforeTheFirstFrameAreIgnored) {
    PlayerFace* face = MakeFace();
    // This request is dropped and not kept for later: the face is still Normal after its first
    // frame. The later hit takes effect without waiting for another frame.
    face->ChangeFace(E::Sad);
    scene.Frame(kFrame);
    EXPECT_EQ(face->expression(), E::Normal);
    face->ChangeFace(E::Hit);
    EXPECT_EQ(face->expression(), E::Hit);
}

TEST_F(FaceExpressionTest, ALeftAloneFaceBlinksHalfASecondEveryEightSecondsOfScaledTime) {
    // The game runs faster than real time: the blink follows the game clock.
    Time::SetTimeScale(2.0f);
    PlayerFace* face = MakeFace();
    scene.Frame(kFrame);
    const float start = Time::time();
    std::vector<std::pair<float, E>> changes;
    E last = face->expression();
    // Records only the changes. Each blink starts 8 s after the previous one ended, at 8, 16.5 and
    // 25 s; the next would come at 33.5 s, so 26 s of scaled time holds exactly three blinks.
    while (Time::time() - start < 26.0f) {
        scene.Frame(kFrame);
        if (face->expression() != last) {
            last = face->expression();
            changes.emplace_back(Time::time() - start, last);
        }
    }
    const std::vector<std::pair<float, E>> want = {{8.0f, E::Blink},  {8.5f, E::Normal}, {16.5f, E::Blink},
                                                   {17.0f, E::Normal}, {25.0f, E::Blink}, {25.5f, E::Normal}};
    ASSERT_EQ(changes.size(), want.size());
    const float step = 2.0f * kFrame;  // one frame of scaled time
    // The allowed delay grows with each blink, since every wait starts from an end that was itself
    // noticed late. With a step of 1/30 s, it is about 0.07 s for the first pair of changes and
    // 0.2 s for the third.
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(changes[i].second, want[i].second) << i;
        // Each change lands within two frames of its time (each stage waits for a frame to notice).
        EXPECT_NEAR(changes[i].first, want[i].first, 2.0f * step * (1 + i / 2)) << i;
    }
}

TEST_F(FaceExpressionTest, AnExpressionPutsTheNextBlinkOff) {
    PlayerFace* face = MakeFace();
    scene.Frame(kFrame);
    RunScaled(6.0f);
    face->ChangeFace(E::Hit);  // over at 7.5 s: the wait for the blink starts again there
    // This reaches 8.2 s, past the 8 s at which an undisturbed face would have blinked. The new
    // wait runs from 7.5 s to 15.5 s, so the face is still Normal at 15.4 s and blinks by 15.65 s.
    RunScaled(2.2f);
    EXPECT_EQ(face->expression(), E::Normal);
    RunScaled(7.2f);  // 15.4 s
    EXPECT_EQ(face->expression(), E::Normal);
    RunScaled(0.25f);
    EXPECT_EQ(face->expression(), E::Blink);
}

}  // namespace
}  // namespace qw
