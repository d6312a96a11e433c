/*
 * Restores small level records, runs frames, and checks what the level's behaviours do: figures
 * animate while the character is in range, camera targets make their requests to the camera rig,
 * and an observer ends play once nothing is left to clear. One further test draws figure frames
 * directly, without a scene. The camera and the countdown are connected through static calls, so
 * the fixtures that use them disconnect in TearDown, before the scene goes.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "BehaviourFixture.h"
#include "HandCountdown.h"
#include "fx/FigureAnimator.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Texture.h"
#include "level/LevelCamera.h"
#include "level/LevelAnimation.h"
#include "level/LevelCameraTarget.h"
#include "level/TouchItObserver.h"

namespace qw::test {
namespace {

class Figures : public BehaviourFixture {
protected:
    // Returns the component made for a record with a single figure. Restore moves the record into
    // the fixture, which keeps it for the whole test, so the Ref read here outlives the local
    // level.
    LevelAnimation* Figure(int index, float radius) {
        TouchItLevel level;
        level.Id = 930;
        level.Animations.push_back({{0, 0}, index, radius, {0, 0}});
        return Restore(std::move(level)).Animations[0].Ref.get();
    }
    // Whether the figure's frame changes over a second of play.
    static bool Animates(Figures& test, const LevelAnimation& figure) {
        // Takes ten samples 0.1 s apart (five frames each) and compares them all with the first.
        // Comparing only the start with the end would miss a loop that had come back to the same
        // frame. The figure must have an animator, since the pointer is used unchecked.
        const FigureAnimator* animator = figure.Animator;
        std::vector<int> frames;
        for (int i = 0; i < 10; ++i) {
            test.Run(0.1f);
            frames.push_back(animator->CurrentFrame());
        }
        return std::any_of(frames.begin(), frames.end(), [&](int f) { return f != frames.front(); });
    }
};

struct FigureCase {
    const char* name;
    // With 0 there is no area to be in: the figure animates even with the character at (50, 50).
    float radius;
    Vector2 character;
    bool animates;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// output instead of the struct's raw bytes.
void PrintTo(const FigureCase& c, std::ostream* os) { *os << c.name; }

class FigureAreas : public Figures, public ::testing::WithParamInterface<FigureCase> {};

TEST_P(FigureAreas, AnimateOnlyWhileTheCharacterIsInTheirSquare) {
    const FigureCase& c = GetParam();
    Character(c.character);
    LevelAnimation* figure = Figure(0, c.radius);
    Frames(1, kFrame);
    // Fatal, because the checks below and Animates dereference the animator.
    ASSERT_NE(figure->Animator, nullptr);
    EXPECT_EQ(figure->Animator->CurrentState(), "Idle");
    EXPECT_EQ(figure->Animator->transform().localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(figure->transform().position().z, -5.0f);
    EXPECT_EQ(figure->IsActive, c.animates);
    EXPECT_EQ(Animates(*this, *figure), c.animates);
}

// A radius of 3 is a 6 x 6 square: its corner region counts, a circle's would not.
INSTANTIATE_TEST_SUITE_P(Radius, FigureAreas,
                         ::testing::Values(FigureCase{"NoneAlwaysOn", 0, {50, 50}, true},
                                           FigureCase{"InsideNearACorner", 3, {2.7f, -2.7f}, true},
                                           FigureCase{"Outside", 3, {5, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Figures, StartAndStopAsTheCharacterComesAndGoes) {
    // With a radius of 3 around the origin the square spans -3 to 3 on both axes, so the character
    // starts outside at x = 10, enters at (0, 1) and leaves on the opposite side at x = -10.
    GameObject* character = Character({10, 0});
    LevelAnimation* figure = Figure(1, 3);
    Frames(1, kFrame);
    EXPECT_FALSE(Animates(*this, *figure));
    Move(character, {0, 1});
    // Move sets the body's position, not the transform's; the frames after it let the change reach
    // the figure before it is checked.
    Frames(2, kFrame);
    EXPECT_TRUE(figure->IsActive);
    EXPECT_TRUE(Animates(*this, *figure));
    Move(character, {-10, 0});
    Frames(2, kFrame);
    EXPECT_FALSE(figure->IsActive);
    EXPECT_FALSE(Animates(*this, *figure));
}

TEST_F(Figures, UnknownTemplateLeavesAFigureWithoutAnimator) {
    // An index without a template must not make the restore fail: the figure component is still
    // made, but with a null Animator and no child object.
    LevelAnimation* figure = Figure(99, 0);
    Frames(2, kFrame);
    EXPECT_EQ(figure->Animator, nullptr);
    EXPECT_TRUE(figure->transform().children().empty());
}

TEST(FigureArt, EveryTemplateDrawsDistinctFramesWithPaintAndClearPixels) {
    GameplayData::FigureTemplate figure;
    for (GameplayData::FigureArt art : {GameplayData::FigureArt::Bird, GameplayData::FigureArt::Flag}) {
        figure.Art = art;
        // The frames come out at 40 pixels per unit, so 1.5 by 1.0 becomes 60 by 40 pixels.
        figure.Size = {1.5f, 1.0f};
        figure.FrameCount = 4;
        const auto frames = FigureAnimator::DrawFrames(figure);
        ASSERT_EQ(frames.size(), 4u);
        EXPECT_EQ(frames[0]->width(), 60);
        EXPECT_EQ(frames[0]->height(), 40);
        // Counts the pixels that are not fully transparent. Of the 60 * 40 = 2400, more than 240
        // and fewer than 2400 must be painted, which rules out both an almost empty frame and a
        // solid block.
        int painted = 0;
        const PixelBuffer& first = frames[0]->pixels();
        for (int y = 0; y < first.height(); ++y)
            for (int x = 0; x < first.width(); ++x) painted += first.GetPixel(x, y).a > 0;
        EXPECT_GT(painted, first.width() * first.height() / 10);
        EXPECT_LT(painted, first.width() * first.height());
        // Copies both buffers into vectors so that their bytes are compared, not their addresses.
        // Frames 0 and 2 of 4 are half a cycle apart.
        EXPECT_NE(std::vector<uint8_t>(first.data(), first.data() + first.pitch() * first.height()),
                  std::vector<uint8_t>(frames[2]->pixels().data(),
                                       frames[2]->pixels().data() + first.pitch() * first.height()))
            << "the figure moves between frames";
    }
}

// Records what the camera rig is asked for.
struct RecordingZones : LevelCamera {
    struct Call {
        // Tells the two kinds of request apart: true for a framed area, false for an influence
        // zone. Fields the kind does not have are recorded as zero or null.
        bool area;
        Transform* parent;
        float radius;
        Vector2 offset;
        Transform* target;
        float strength;
        Vector2 size;
    };
    void AddInfluenceZone(Transform& parent, float radius, Vector2 offset, Transform* target, float strength) override {
        calls.push_back({false, &parent, radius, offset, target, strength, {}});
    }
    void AddFramedArea(Transform& parent, Vector2 offset, Vector2 size) override {
        calls.push_back({true, &parent, 0, offset, nullptr, 0, size});
    }
    // Jumps are not recorded, so they cannot disturb the number of calls the test counts.
    void JumpTo(Vector2) override {}
    std::vector<Call> calls;
};

class CameraTargets : public BehaviourFixture {
protected:
    void TearDown() override {
        // Takes back whichever camera is connected, so that the next test does not start with this
        // one's.
        LevelCamera::Disconnect(LevelCamera::Connected());
        BehaviourFixture::TearDown();
    }
};

TEST_F(CameraTargets, AskTheRigForAnInfluenceOnTheCharacterOrAFramedSquare) {
    RecordingZones zones;
    // Connected before the first frame, because the targets make their requests on that frame and
    // do not repeat them.
    LevelCamera::Connect(&zones);
    GameObject* character = Character({0, 0});
    TouchItLevel level;
    level.CameraTargets.push_back({{4, 6}, {1, -1}, 2.5f, CameraTargetType::Influence});
    level.CameraTargets.push_back({{-3, 9}, {0, 2}, 4.0f, CameraTargetType::AreaZoom});
    TouchItLevel& restored = Restore(std::move(level));
    Frames(1, kFrame);
    ASSERT_EQ(zones.calls.size(), 2u);
    // The calls arrive in the order of the records, so index 0 is the influence and index 1 the
    // area.
    const auto& influence = zones.calls[0];
    EXPECT_FALSE(influence.area);
    EXPECT_EQ(influence.parent, &restored.CameraTargets[0].Ref->transform());
    EXPECT_EQ(influence.parent->position2D(), Vector2(4, 6));
    EXPECT_EQ(influence.radius, 2.5f);
    EXPECT_EQ(influence.offset, Vector2(1, -1));
    EXPECT_EQ(influence.target, &character->transform());
    // The record carries no strength. The value equals the InfluenceStrength that the camera
    // tuning test reads from the game file.
    EXPECT_FLOAT_EQ(influence.strength, 0.9f);
    const auto& area = zones.calls[1];
    EXPECT_TRUE(area.area);
    EXPECT_EQ(area.parent, &restored.CameraTargets[1].Ref->transform());
    EXPECT_EQ(area.offset, Vector2(0, 2));
    // The record's radius is half the side of the square: 4 gives 8 by 8.
    EXPECT_EQ(area.size, Vector2(8, 8));
    Frames(5, kFrame);
    EXPECT_EQ(zones.calls.size(), 2u) << "once, on the first frame";
}

struct ObserverCase {
    const char* name;
    bool countdown;
    bool objectComesBack;  // something to clear reappears while counting down
    bool stateChanges;     // play ends while counting down
    // Whether the level must have ended as solved once the case has played out.
    bool solved;
};

void PrintTo(const ObserverCase& c, std::ostream* os) { *os << c.name; }

class Observer : public BehaviourFixture, public ::testing::WithParamInterface<ObserverCase> {
protected:
    void TearDown() override {
        SolveCountdown::Disconnect(SolveCountdown::Connected());
        BehaviourFixture::TearDown();
    }
};

TEST_P(Observer, SolvesTheLevelWhenNothingIsLeftToClear) {
    const ObserverCase& c = GetParam();
    // Connected only in the cases that ask for it. In the others its start count stays at 0 and
    // the observer must solve the level by itself.
    HandCountdown countdown;
    if (c.countdown) SolveCountdown::Connect(&countdown);
    TouchItLevel level;
    level.Objects.push_back(Box("Glass", {0, 0}, {1, 1}, 1));
    TouchItLevel& restored = Restore(std::move(level));
    scene.Find("Managers")->AddComponent<TouchItObserver>();
    flow->SetState(GameState::Playing);
    Frames(3, kFrame);
    EXPECT_EQ(flow->State(), GameState::Playing) << "an object is left";
    EXPECT_EQ(countdown.starts, 0);

    // Clears the only object, so the very next frame must either start the countdown or, without
    // one, solve the level.
    restored.Objects[0].TouchItRef->Cleanup();
    Frames(1, kFrame);
    if (c.countdown) {
        EXPECT_EQ(countdown.starts, 1);
        EXPECT_EQ(flow->State(), GameState::Playing) << "not before the countdown ends";
        Frames(3, kFrame);
        EXPECT_EQ(countdown.starts, 1) << "one countdown at a time";
        // The record is built in a lambda so that it can be passed as a temporary. Its object has
        // id 2, apart from the cleared object's id 1.
        if (c.objectComesBack) Restore([&] {
                TouchItLevel again;
                again.Objects.push_back(Box("Glass", {3, 0}, {1, 1}, 2));
                return again;
            }());
        if (c.stateChanges) flow->SetState(GameState::Failed);
        // Ends the countdown by hand after the changes above. The observer has to check again at
        // this moment that nothing is left and that play is still on; what held when the countdown
        // started is not enough.
        countdown.Finish();
    }
    EXPECT_EQ(flow->State() == GameState::Solved, c.solved) << GameStateName(flow->State());
}

INSTANTIATE_TEST_SUITE_P(
    Countdown, Observer,
    ::testing::Values(ObserverCase{"WithoutCountdownAtOnce", false, false, false, true},
                      ObserverCase{"AfterTheCountdown", true, false, false, true},
                      ObserverCase{"NotWhenSomethingCameBack", true, true, false, false},
                      ObserverCase{"NotWhenPlayEnded", true, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BehaviourFixture, ObserverWaitsForPlayToStart) {
    scene.Find("Managers")->AddComponent<TouchItObserver>();
    flow->SetState(GameState::WaitForPlayerStart);
    Frames(3, kFrame);
    // Nothing was restored, so the level already counts as solved. This proves that the game state
    // alone holds the observer back.
    ASSERT_TRUE(TouchIt::IsSolved());
    EXPECT_EQ(flow->State(), GameState::WaitForPlayerStart);
}

}  // namespace
}  // namespace qw::test
