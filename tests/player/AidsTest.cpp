/*
 * Steps a small scene frame by frame to check the dead zone, the best-height line and the goal
 * arrow, along with their effects on the camera, the character's death and the saved record.
 * Character tests build an Aids fixture; the arrow's visibility is tested in a level with its goal
 * far above the view. Data directory, record, death hook and input are shared by the process, so
 * the fixtures set up what they need anew. Setters such as ResetHeight can show at once, but
 * rises, kills and removals need Frames or Wait before they are checked. Label rounding and the
 * arrow's edge point are checked from tables without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "GroundedCharacter.h"
#include "engine/DataDirectory.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TextRenderer.h"
#include "input/CameraRig.h"
#include "level/LevelFixture.h"
#include "level/LevelProgress.h"
#include "level/LevelSavePoint.h"
#include "objects/TouchItCharacter.h"
#include "objects/TouchItEffects.h"
#include "player/CharacterPowerResize.h"
#include "player/PlayerDeadzone.h"
#include "player/DeathReplacement.h"
#include "player/PlayerDeath.h"
#include "player/PlayerFace.h"
#include "player/PlayerGoalIndicator.h"
#include "player/PlayerHeightLine.h"

namespace qw {
namespace {

// A grounded character with the three aids and a 20-unit-high view, over a
// fresh saved record of its own.
struct Aids : test::GroundedCharacter, DeathReplacement {
    Aids() {
        // The object's address goes into the folder name, so two fixtures alive at once cannot
        // share a record.
        m_saveDir = std::filesystem::temp_directory_path() /
                    ("qw_aids_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(m_saveDir);
        // The directory must be set before the record is created, or the record would belong to
        // whichever directory was set last.
        DataDirectory::Set(m_saveDir);
        DataStore::Create();
        flow->Mode = GameMode::Normal;
        camera->SetOrthographicSize(10.0f);
        GameObject* managers = scene.Find("Managers");
        line = &PlayerHeightLine::AddTo(*managers);
        deadzone = managers->AddComponent<PlayerDeadzone>();
        DeathReplacement::Connect(this);
        // Gives the components just added a frame to start before a test uses them.
        Frames(1);
    }
    // Runs before the base fixture's destructor, so the death hook no longer points here while the
    // rest is torn down.
    ~Aids() {
        DeathReplacement::Disconnect(this);
        DataStore::Shutdown();
        std::filesystem::remove_all(m_saveDir);
    }
    // Only counts. A character left beyond a limit can be reported again on a later frame, so
    // tests ask for at least one kill, not exactly one.
    void Killed(PlayerController&, const Collision*) override { ++kills; }
    static std::string Key() { return LevelCatalogue::GetLevelKey(LevelManager::CurrentLevelNumber(), GameMode::None); }

    PlayerHeightLine* line = nullptr;
    PlayerDeadzone* deadzone = nullptr;
    int kills = 0;

private:
    std::filesystem::path m_saveDir;
};

TEST(AidsDeadzone, KillsBelowSixTenthsOfTheScreenUnderTheSafeHeightOnlyWhilePlaying) {
    struct Case {
        const char* name;
        float lowest;  // the character's lowest point
        bool playing;
        bool active;
        bool killed;
    } const cases[] = {
        {"just above the kill line lives", 38.2f, true, true, false},
        {"just below the kill line dies", 37.8f, true, true, true},
        {"before the first move nothing dies", 30.0f, false, true, false},
        {"a dead zone switched off kills nobody", 30.0f, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Aids s;
        // Six tenths of the 20-unit view is 12. With the height reset to 50 the kill line lies at
        // 38, and the first two cases sit 0.2 to either side of it.
        EXPECT_FLOAT_EQ(s.deadzone->Offset(), 12.0f);
        s.deadzone->ResetHeight(50.0f);
        EXPECT_FLOAT_EQ(s.deadzone->Height(), 38.0f);
        s.deadzone->SetActive(c.active);
        s.flow->SetState(GameState::WaitForPlayerStart);
        if (c.playing) {
            s.flow->SetState(GameState::Playing);
        }
        // MoveTo places the centre, so adding the scaled radius puts the lowest point at the
        // height the case names.
        s.character->MoveTo({0.0f, c.lowest + s.character->ScaledRadius()});
        s.Frames(1);
        EXPECT_EQ(s.kills > 0, c.killed);
    }
}

TEST(AidsDeadzone, RisesEasedOnlyUpwardsAndHoldsTheCameraLimit) {
    Aids s;
    auto* rig = s.camera->gameObject().AddComponent<CameraRig>();
    s.Frames(1);
    // A deadzone that started before the rig finds it when it starts again.
    s.scene.DestroyComponent(s.deadzone);
    // Lets the removal take effect before a second dead zone is added to the same object.
    s.Frames(1);
    auto* deadzone = s.scene.Find("Managers")->AddComponent<PlayerDeadzone>();
    // The curve stays at zero through its first three samples, so a rise starts with a stretch of
    // no movement. That lets the check after 0.6 seconds tell an eased rise from a linear one.
    deadzone->MovementCurve.Samples = {0.0f, 0.0f, 0.0f, 1.0f};
    s.Frames(1);
    const float offset = deadzone->Offset();
    deadzone->SetActive(true);
    deadzone->ResetHeight(10.0f);
    EXPECT_TRUE(rig->NumericBoundaries().Enabled);
    // The camera's lower limit is the safe height less the offset, the same sum that gives the
    // kill line, so the view stops where the character would die.
    EXPECT_FLOAT_EQ(rig->NumericBoundaries().BottomBoundary, 10.0f - offset);

    deadzone->SetHeight(5.0f);
    s.Wait(0.5f);
    EXPECT_FLOAT_EQ(deadzone->SafeHeight(), 10.0f) << "a lower safe height changes nothing";
    deadzone->SetHeight(40.0f);
    s.Wait(0.6f);
    EXPECT_FLOAT_EQ(deadzone->SafeHeight(), 10.0f) << "the curve holds the first part of the rise back";
    s.Wait(1.0f);
    EXPECT_FLOAT_EQ(deadzone->SafeHeight(), 40.0f);
    EXPECT_FLOAT_EQ(rig->NumericBoundaries().BottomBoundary, 40.0f - offset);

    deadzone->SetCameraActive(false);
    s.Frames(2);
    EXPECT_FALSE(rig->NumericBoundaries().Enabled);
    // Releasing the camera also parks the boundary at a fixed value, so the last dead zone height
    // does not linger in the rig.
    EXPECT_FLOAT_EQ(rig->NumericBoundaries().BottomBoundary, PlayerDeadzone::s_releasedBoundary);
    // ResetHeight is the way down: SetHeight ignored the lower 5 earlier, while this goes from 40
    // to 0 without easing.
    deadzone->ResetHeight(0.0f);
    EXPECT_FLOAT_EQ(deadzone->SafeHeight(), 0.0f) << "a new character starts the line over, lower too";
}

TEST(AidsHeightLine, LabelsWholeMetresWithHalvesToEven) {
    // Ties go to the even neighbour: 12.5 gives 12 but 13.5 gives 14, and -1.5 gives -2. The -0.4
    // case also makes sure that no minus sign is left in front of a zero.
    struct Case {
        float height;
        const char* label;
    } const cases[] = {
        {12.5f, "12m"}, {13.5f, "14m"}, {12.49f, "12m"}, {12.51f, "13m"}, {0.5f, "0m"}, {-1.5f, "-2m"}, {-0.4f, "0m"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerHeightLine::MetresLabel(c.height), c.label) << c.height;
    }
}

TEST(AidsHeightLine, StartsAtTheRecordedBestAndShowsItOnTheLabel) {
    Aids s;
    LevelProgress::SetLevelMaxHeight(Aids::Key(), 12.5f);
    // The best was written after the fixture's first frame, so the line must read the record again
    // here to show 12.5. It jumps there without a rise, which is why IsMoving is false after one
    // frame.
    s.line->ResetHeight();
    s.Frames(1);
    EXPECT_FLOAT_EQ(s.line->Height(), 12.5f);
    EXPECT_FALSE(s.line->IsMoving());
    EXPECT_EQ(s.line->HeightText->text(), "12m");
    // The label sits on the line at the view's left edge; the line spans the view.
    EXPECT_NEAR(s.line->HeightTextContainer->transform().position().y, 12.5f, 0.01f);
    EXPECT_LT(s.camera->WorldToScreenPoint(s.line->HeightTextContainer->transform().position2D()).x, 40.0f);
    EXPECT_FLOAT_EQ(s.line->Line->transform().position2D().y, 12.5f);
}

// A save point records the height the line shows: the level's best is the
// height reached, not the one at the save point before.
TEST(AidsHeightLine, ASavePointRecordsTheHeightReached) {
    Aids s;
    s.line->ResetHeight();
    // With false as the second argument the new height is not saved, so the record still reads 0.
    // No frame runs before the save point, so the 12 is recorded before the rise has had time to
    // play.
    s.line->SetHeight(12.0f, false);
    EXPECT_FLOAT_EQ(LevelProgress::GetLevelMaxHeight(Aids::Key()), 0.0f);
    LevelSavePoint::SaveProgress();
    EXPECT_FLOAT_EQ(LevelProgress::GetLevelMaxHeight(Aids::Key()), 12.0f);
}

// Lost beyond 600 units, the character dies rather than vanishing, and so
// does it when what it rides goes there; any other object is removed.
TEST(AidsFarAway, TheCharacterOrItsCarrierOutThereKillsIt) {
    Aids s;
    s.Frames(1);
    ASSERT_TRUE(s.character->IsAttached());
    GameObject* ground = s.character->AttachedObject();
    ASSERT_NE(ground, nullptr);
    const TouchItCharacter* owner = TouchItCharacter::Connected();
    ASSERT_NE(owner, nullptr);
    EXPECT_TRUE(owner->IsCharacterOrCarrier(*ground));
    EXPECT_TRUE(owner->IsCharacterOrCarrier(s.character->gameObject()));
    // At x = 700 the ground is past the 600-unit limit. It is the object the character is attached
    // to, so the character must be killed and the ground kept.
    ground->transform().SetPosition(Vector2(700, -1));
    s.Frames(1);
    EXPECT_GE(s.kills, 1);
    EXPECT_FALSE(ground->isDestroyed()) << "what it rides is not removed from under it";
    // Brings the ground back and runs a frame before the count is taken, so that a later kill
    // could only be blamed on the crate.
    ground->transform().SetPosition(Vector2(0, -1));
    s.Frames(1);

    const int before = s.kills;
    TouchIt& crate = s.Make("crate", s.Box(1, 1), {0, 650}, s.Material("Wood"), true);
    EXPECT_FALSE(owner->IsCharacterOrCarrier(crate.gameObject()));
    // The reference tests false once the object is destroyed. The crate reference itself must not
    // be used after the frames below.
    const Ref<GameObject> crateObject = crate.gameObject().ref();
    s.Frames(2);
    EXPECT_EQ(s.kills, before) << "a crate out there is only removed";
    EXPECT_FALSE(crateObject);
}

// A level object that makes the character sad changes its face.
TEST(AidsFace, LevelObjectsMakeTheCharacterSad) {
    Aids s;
    s.Frames(5);
    // No character is passed in, so the call has to find the current one by itself.
    TouchItEffects::SadFace();
    ASSERT_NE(s.character->Face(), nullptr);
    EXPECT_EQ(s.character->Face()->expression(), PlayerFaceExpression::Sad);
}

TEST(AidsHeightLine, RisesEasedOnlyUpwardsAndAimsHigherWithoutRestarting) {
    Aids s;
    // A straight line from 0 to 1 makes the height proportional to elapsed time, which the check
    // during the rise relies on.
    s.line->MovementCurve.Samples = {0.0f, 1.0f};
    s.line->ResetHeight();
    s.Frames(1);
    const float start = Time::unscaledTime();
    s.line->SetHeight(10.0f, false);
    s.Wait(0.5f);
    s.line->SetHeight(20.0f, true);
    EXPECT_FLOAT_EQ(LevelProgress::GetLevelMaxHeight(Aids::Key()), 20.0f) << "a running rise saves its target";
    // Lower than the running target of 20, so it must change neither the aim nor the saved height.
    s.line->SetHeight(15.0f, true);
    s.Frames(1);
    // One rise from 0, started with the first call, now aiming at 20.
    const float t = (Time::unscaledTime() - start) / PlayerHeightLine::s_movementDuration;
    // Halfway through, at t = 0.5, the line should be near 10. A rise still aiming at the first
    // target would be at 5, and one restarted by the second call would lag behind. Time is
    // unscaled here because start was taken from that clock.
    EXPECT_NEAR(s.line->Height(), 20.0f * t, 0.6f);
    s.Wait(1.0f);
    EXPECT_FLOAT_EQ(s.line->Height(), 20.0f);
    EXPECT_FALSE(s.line->IsMoving());

    // Saved after the rise: the shown height.
    LevelProgress::SetLevelMaxHeight(Aids::Key(), 0.0f);
    // The record was just put back to 0, so the 20 read next can only come from this call.
    s.line->SaveHeight();
    EXPECT_FLOAT_EQ(LevelProgress::GetLevelMaxHeight(Aids::Key()), 20.0f);
    // A new character resets the dead zone, not the line: the line keeps the best.
    s.players->CreatePlayer(*s.level, {0, 1});
    s.Frames(1);
    EXPECT_FLOAT_EQ(s.line->Height(), 20.0f);
}

TEST(AidsFlow, SetupSwitchesTheAidsOffInTheSandboxOnly) {
    struct Case {
        GameMode mode;
        bool on;
    } const cases[] = {{GameMode::Normal, true}, {GameMode::DailyChallenge, true}, {GameMode::Sandbox, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Aids s;
        // Both aids start in the opposite state to the one expected, so a setup that leaves them
        // alone fails in every mode.
        s.line->SetActive(!c.on);
        s.deadzone->SetActive(!c.on);
        s.flow->Mode = c.mode;
        s.flow->SetState(GameState::Initialize);
        s.Frames(2);
        ASSERT_EQ(s.flow->State(), GameState::WaitForPlayerStart);
        EXPECT_EQ(s.deadzone->enabled(), c.on);
        EXPECT_EQ(s.line->Line->gameObject().activeSelf(), c.on);
        EXPECT_EQ(s.line->HeightTextContainer->activeSelf(), c.on);
    }
}

// A one-section level with its goal far above the save point, a camera on
// the character and the goal indicator.
class AidsGoalIndicator : public test::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        TouchItLevel& section = Section(910, {{test::T::BOTTOMLEFT, {-7, 0}}, {test::T::TOPRIGHT, {7, 20}}});
        // The goal sits at y = 60, well above the section's top corner at 20, so a view 20 units
        // high around the character cannot contain it.
        section.Objects.push_back(Box("Goal", {-7, 60}, {1, 1}, 2));
        Section(LevelManager::s_commonTopSection, {{test::T::BOTTOMLEFT, {-7, 0}}});
        Section(LevelManager::s_commonBottomSection, {{test::T::TOPRIGHT, {7, 20}}}, {{{0, 1}, 0}});
        WriteSections();
        flow->Mode = GameMode::Debug;
        levels->SetSpawnPointId(0);
        GameObject* cameraObject = scene.CreateObject("Main Camera");
        camera = cameraObject->AddComponent<Camera>();
        // With an orthographic size of 10, 360 pixels cover 20 units, or 18 pixels per unit.
        camera->SetPixelSize(640, 360);
        camera->SetOrthographicSize(10);
        GameObject* managers = scene.Find("Managers");
        indicator = &PlayerGoalIndicator::AddTo(*managers);
        ASSERT_TRUE(levels->LoadDebugLevel(910, true));
        ASSERT_NE(levels->GoalObject(), nullptr);
        ASSERT_NE(players->Controller(), nullptr);
        // Possible only after loading, since the character is created with the level.
        cameraObject->transform().SetPosition(Vector3(players->Player()->transform().position2D(), -10));
        indicator->SetActive(true);
        flow->SetState(GameState::WaitForPlayerStart);
        PhysicsTime::Enable(true);
        // Input is shared between tests, and a finger left down by another one would keep the
        // indicator hidden.
        Input::Reset();
    }
    void TearDown() override {
        Input::Reset();
        LevelFixture::TearDown();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Input advances before the scene, so an event fed between calls is there for the next
            // frame. Sixty frames make one second.
            Input::BeginFrame();
            scene.Frame(1.0f / 60.0f);
        }
    }
    // A finger at the bottom edge, where the character ignores presses.
    void Finger(PointerEvent::Type type) { Input::Feed({type, 0, {320, 359}}); }

    Camera* camera = nullptr;
    PlayerGoalIndicator* indicator = nullptr;
};

TEST_F(AidsGoalIndicator, ShowsOnlyForARestingCharacterWithTheGoalOutOfSightAndNoFingerDown) {
    // After 1.5 seconds the character has come to rest and the arrow is still fading in; the 70
    // frames further down let the fade finish at half opacity.
    Frames(90);
    ASSERT_TRUE(players->Controller()->IsAtRest());
    EXPECT_TRUE(indicator->IsShown());
    EXPECT_TRUE(indicator->IsFading());
    Frames(70);
    EXPECT_FALSE(indicator->IsFading());
    EXPECT_FLOAT_EQ(indicator->Alpha(), 0.5f);

    // It points up at the goal from the top of the panel, labelled with the distance.
    const GameObject& visual = *indicator->Visual;
    const Vector2 goal = levels->GoalObject()->transform().position2D();
    // For a goal straight up, atan2 gives 90 degrees and the expected rotation is -90, because the
    // overlay's y axis points down.
    const Vector2 toGoal = goal - players->Player()->transform().position2D();
    ASSERT_GT(toGoal.y, 0.0f);
    // Turned towards the goal (clockwise on the y-down overlay).
    EXPECT_NEAR(visual.transform().rotation(), -std::atan2(toGoal.y, toGoal.x) * 180.0f / 3.14159265f, 0.01f);
    // The label gives the distance from the arrow's own place in the world to the goal, not from
    // the character, so the arrow is converted back to world coordinates first.
    const Vector2 arrow = camera->ScreenToWorldPoint(visual.transform().position2D());
    EXPECT_NEAR(visual.transform().position2D().y, indicator->Panel.y * 360.0f, 1.0f) << "on the panel's top edge";
    const auto* text = visual.GetComponentsInChildren<TextRenderer>().front();
    EXPECT_EQ(text->text(), PlayerHeightLine::MetresLabel(Vector2::Distance(arrow, goal)));

    Finger(PointerEvent::Type::Down);
    Frames(1);
    EXPECT_FALSE(indicator->IsShown()) << "a finger on the screen hides it at once";
    Frames(60);
    EXPECT_FALSE(indicator->IsShown()) << "and it stays hidden while the finger is down";
    Finger(PointerEvent::Type::Up);
    Frames(2);
    EXPECT_TRUE(indicator->IsShown());

    camera->transform().SetPosition(Vector3(levels->GoalObject()->transform().position2D(), -10));
    Frames(1);
    EXPECT_FALSE(indicator->IsShown()) << "the goal in view";
    indicator->SetActive(false);
    // With the camera back on the character the goal is out of sight again, so only the switch can
    // be keeping the arrow hidden.
    camera->transform().SetPosition(Vector3(players->Player()->transform().position2D(), -10));
    Frames(30);
    EXPECT_FALSE(indicator->IsShown()) << "switched off";
}

TEST(AidsGoalArrow, SitsWhereTheLineTowardsTheGoalLeavesThePanel) {
    // Spans x from -10 to 10 and y from -5 to 5. Counting from 0 at the start to 1 at the goal,
    // the lines leave it at about 0.1, 0.29, 0.5, -0.75 and 1.25. The last lies past the goal, and
    // that case yields no point.
    const Rect box{-10, -5, 20, 10};
    struct Case {
        const char* name;
        Vector2 from, to;
        std::optional<Vector2> at;
    } const cases[] = {
        {"straight up", {0, 0}, {0, 50}, Vector2(0, 5)},
        {"to the left, off centre", {2, 1}, {-40, 1}, Vector2(-10, 1)},
        {"through a corner", {0, 0}, {20, 10}, Vector2(10, 5)},
        {"outside, goal beyond the box", {0, -20}, {0, -40}, Vector2(0, -5)},
        {"outside, box behind the goal", {0, -20}, {0, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Vector2> at = PlayerGoalIndicator::EdgePoint(c.from, c.to, box);
        ASSERT_EQ(at.has_value(), c.at.has_value());
        if (at) {
            EXPECT_NEAR(at->x, c.at->x, 1e-4f);
            EXPECT_NEAR(at->y, c.at->y, 1e-4f);
        }
    }
}

}  // namespace
}  // namespace qw

namespace qw {
namespace {

// The height is the climb: a character that grows where it sits lifts its
// centre by twice its radius but has climbed nothing.
TEST(AidsHeightLine, GrowingInPlaceNeverRaisesTheBestHeight) {
    Aids s;
    s.line->ResetHeight();
    // Time for the character to settle and for its height to be recorded, so best is a resting
    // value.
    s.Wait(2.5f);
    const float best = LevelProgress::GetLevelMaxHeight(Aids::Key());
    EXPECT_NEAR(best, s.character->transform().position2D().y, 1e-3f) << "resting at its own size counts its centre";
    const float centre = s.character->transform().position2D().y;
    s.character->Resize()->Activate();
    s.Wait(CharacterPowerResize::s_scaleDuration + 2.5f);
    ASSERT_FLOAT_EQ(s.character->Resize()->Scale(), 3.0f);
    // Growing from scale 1 to 3 should lift the centre by two radii. Asking for more than 1.5
    // proves the centre really moved, without which the unchanged heights below would show
    // nothing.
    ASSERT_GT(s.character->transform().position2D().y, centre + 1.5f * s.character->Radius()) << "it grew upwards";
    // The record, the character's own safe height and the line are checked apart, since growth
    // counted as climb could slip into any one of them.
    EXPECT_NEAR(LevelProgress::GetLevelMaxHeight(Aids::Key()), best, 1e-3f);
    EXPECT_NEAR(s.character->SafeHeight(), best, 1e-3f);
    EXPECT_NEAR(s.line->Height(), best, 1e-3f);
}

}  // namespace
}  // namespace qw
