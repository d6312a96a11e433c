/*
 * Checks how a face shifts towards a direction and returns to the centre. MoveFace offsets it by
 * 0.35 units at once; the offset holds for one second of scaled time, then shrinks by a tenth each
 * frame and snaps to zero once it is short enough. Each new call starts the hold again. On a
 * turned character the shift still follows the world's axes.
 */
#include <gtest/gtest.h>

#include "FaceFixture.h"

namespace qw {
namespace {

using FaceLookTest = FaceFixture;

// The position is local to the face's parent, so where the character stands does not matter.
Vector3 FacePosition(const PlayerFace& face) { return face.Face->transform().localPosition(); }

TEST_F(FaceLookTest, LookMovesAtOnceHoldsForASecondThenEasesBackAndSnapsToTheCentre) {
    struct Case {
        float timeScale;
        Vector2 direction;
    };
    // The directions all have length 1, so each look is 0.35 long and takes the same number of
    // frames to return.
    const Case cases[] = {{1.0f, {1, 0}}, {2.0f, Vector2{-1, 1}.Normalized()}, {1.0f, {0, -1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        TearDown();
        SetUp();
        Time::SetTimeScale(c.timeScale);
        PlayerFace* face = MakeFace();
        scene.Frame(kFrame);
        face->MoveFace(c.direction);
        const Vector2 look = c.direction * 0.35f;
        EXPECT_EQ(face->faceMoveOffset(), look);
        EXPECT_EQ(FacePosition(*face), Vector3(look, PlayerFace::s_faceDepth)) << "moved at once, depth kept";

        // Held for one second of game time ...
        const float looked = Time::time();
        // Stops about a frame and a half before the second is up, so rounding cannot let an easing
        // frame into the hold. The delta is scaled time, so the margin fits both time scales.
        while (Time::time() + Time::deltaTime() * 1.5f < looked + 1.0f) {
            scene.Frame(kFrame);
            ASSERT_EQ(face->faceMoveOffset(), look);
        }
        // ... then 0.9 of itself each frame until shorter than 0.05.
        while (Time::time() - looked < 1.0f) {
            scene.Frame(kFrame);
        }
        // The frame that reached the full second has already eased once, which is why the count
        // below starts at 1.
        Vector2 expected = look * 0.9f;
        EXPECT_NEAR(face->faceMoveOffset().x, expected.x, 1e-5f);
        EXPECT_NEAR(face->faceMoveOffset().y, expected.y, 1e-5f);
        int frames = 1;
        // The limit of 100 ends the loop if the offset never reaches zero; the count check then
        // fails.
        while (face->faceMoveOffset() != Vector2{} && frames < 100) {
            scene.Frame(kFrame);
            ++frames;
            expected = expected * 0.9f;
            const Vector3 at = FacePosition(*face);
            EXPECT_EQ(at.z, PlayerFace::s_faceDepth);
            // Below 0.05 the face has snapped to zero while expected goes on shrinking, so the two
            // are no longer compared. The 18th length is about 0.0525 and the 19th about 0.0473.
            if (expected.Magnitude() >= 0.05f) {
                EXPECT_NEAR(at.x, expected.x, 1e-5f);
                EXPECT_NEAR(at.y, expected.y, 1e-5f);
            }
        }
        // 0.35 * 0.9^19 is the first length under 0.05.
        EXPECT_EQ(frames, 19);
        EXPECT_EQ(FacePosition(*face), Vector3(0, 0, PlayerFace::s_faceDepth));
    }
}

TEST_F(FaceLookTest, LookingEveryFrameKeepsTheLook) {
    PlayerFace* face = MakeFace();
    scene.Frame(kFrame);
    for (int i = 0; i < 180; ++i) {  // three seconds of aiming
        face->MoveFace({0, 1});
        scene.Frame(kFrame);
    }
    EXPECT_EQ(face->faceMoveOffset(), Vector2(0, 0.35f));
}

TEST_F(FaceLookTest, OnATurnedCharacterTheFaceLooksUprightAndEasesBackWithoutAJump) {
    character->transform().SetLocalRotation(90.0f);
    PlayerFace* face = MakeFace();
    scene.Frame(kFrame);
    face->MoveFace({1, 0});
    EXPECT_NEAR(face->transform().rotation(), 0.0f, 1e-4f) << "the face holder undoes the character's turn";
    const Vector2 centre = character->transform().position2D();
    // Measured in world space from the character's centre, because local axes would hide the
    // quarter turn.
    Vector2 before = face->Face->transform().position2D() - centre;
    EXPECT_NEAR(before.x, 0.35f, 1e-5f);
    EXPECT_NEAR(before.y, 0.0f, 1e-5f);
    // The 120 frames cover the one-second hold, the 19 easing frames and some rest at the centre.
    for (int i = 0; i < 120; ++i) {
        scene.Frame(kFrame);
        const Vector2 now = face->Face->transform().position2D() - centre;
        // Only ever straight back towards the centre, never sideways.
        EXPECT_NEAR(now.y, 0.0f, 1e-5f) << i;
        EXPECT_LE(now.x, before.x + 1e-6f) << i;
        before = now;
    }
}

}  // namespace
}  // namespace qw
