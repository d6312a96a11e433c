/*
 * Plays a hint in a small scene, frame by frame, and checks what is drawn at which moment, when
 * the drawing starts over and what closing it restores. The hint belongs to a section inside the
 * level, and the level's renderers are switched off while it shows. The tests read the sketch
 * through its child objects, whose number grows as the points of the hint fall due.
 */
#include <gtest/gtest.h>

#include "../engine/physics/PhysicsScene.h"
#include "engine/render/MeshRenderer.h"
#include "input/TouchDrawPhysics.h"
#include "level/TouchItLevel.h"
#include "objects/TouchItMaterialList.h"
#include "ui/HintManager.h"

namespace qw::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The drawing, the hint manager and a level of one visible object.
class HintManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::SetActive(&physics.scene);
        GameObject* managers = physics.scene.CreateObject("Managers");
        auto* draw = managers->AddComponent<TouchDrawPhysics>();
        draw->HintMaterial = materials.HintMaterial;
        hints = managers->AddComponent<HintManager>();
        hints->HintParent = physics.scene.CreateObject("Hints")->ref();
        level = physics.scene.CreateObject("Level");
        section.ParentObjRef = physics.scene.CreateObject("Section", level)->ref();
        // The offset tells section coordinates from world ones: the hint point (0, 0) has to
        // appear at y 40.
        section.ParentObjRef->transform().SetPosition(Vector2(0.0f, 40.0f));
        hints->LevelParent = level->ref();
        rock = physics.scene.CreateObject("Rock", section.ParentObjRef.get())->AddComponent<MeshRenderer>();
        hidden = physics.scene.CreateObject("Hidden", level)->AddComponent<MeshRenderer>();
        // Starts switched off so that closing the hint can be seen to switch it on.
        hidden->SetEnabled(false);
        section.Id = 7;
        // The times 0, 0.5 and 2 are the moments the drawing test looks just before and just
        // after.
        section.Hint.Points = {{{0, 0}, 0.0f, HintPointType::Start},
                               {{2, 0}, 0.5f, HintPointType::Point},
                               {{2, 2}, 2.0f, HintPointType::End}};
    }
    // The active scene and the time scale are shared by the whole process, so both are put back
    // for the next test. The scene is cleared while it is still the active one.
    void TearDown() override {
        physics.scene.Clear();
        Scene::SetActive(nullptr);
        Time::SetTimeScale(1.0f);
    }
    // Frames until `seconds` of unscaled time have passed since the hint was shown.
    void RunUntil(float seconds) {
        // The loop may overshoot by up to one frame, about 0.017 seconds, which is well inside the
        // 0.05 the tests keep from a point's time. A moment already past runs no frame.
        while (Time::unscaledTime() - shownAt < seconds) {
            physics.scene.Frame(kFrame);
        }
    }
    // Without a sketch the count is 0. In the test below it goes from 2 to 4 to 6 as the three
    // points are reached.
    size_t Drawn() const {
        GameObject* sketch = hints->CurrentSketch();
        return sketch != nullptr ? sketch->transform().children().size() : 0;
    }

    PhysicsScene physics;
    TouchItMaterialList materials = TouchItMaterialList::Load();
    HintManager* hints = nullptr;
    GameObject* level = nullptr;
    MeshRenderer* rock = nullptr;
    MeshRenderer* hidden = nullptr;
    TouchItLevel section;
    float shownAt = 0.0f;
};

TEST_F(HintManagerTest, TheSketchDrawsOnTimeAndRestartsASecondAfterItsLastPoint) {
    Time::SetTimeScale(0.0f);  // the game is paused behind the hint screen
    shownAt = Time::unscaledTime();
    hints->ShowHint(section);
    EXPECT_FALSE(rock->enabled());
    physics.scene.Frame(kFrame);
    EXPECT_EQ(Drawn(), 2u) << "the dot at once";
    const Vector2 dot = hints->CurrentSketch()->transform().children().front()->transform().position2D();
    EXPECT_NEAR(dot.y, 40.0f, 1e-4f) << "drawn where the section lies";
    RunUntil(0.45f);
    EXPECT_EQ(Drawn(), 2u);
    RunUntil(0.55f);
    EXPECT_EQ(Drawn(), 4u);
    RunUntil(1.95f);
    EXPECT_EQ(Drawn(), 4u);
    // Progress is measured against the last point at 2 seconds, so it is still short of full at
    // 1.95 and full at 2.05.
    EXPECT_LT(hints->Progress(), 1.0f);
    RunUntil(2.05f);
    EXPECT_EQ(Drawn(), 6u);
    EXPECT_FLOAT_EQ(hints->Progress(), 1.0f);
    // The finished stroke greys out.
    RunUntil(2.9f);
    EXPECT_FLOAT_EQ(hints->Progress(), 1.0f) << "full through the pause";
    const auto* first = hints->CurrentSketch()->transform().children().front()->GetComponent<MeshRenderer>();
    EXPECT_LT(first->color().r, 0.6f);
    // Kept so that the restart can be told from a redraw: the same object must live on as the
    // previous sketch.
    GameObject* firstSketch = hints->CurrentSketch();
    EXPECT_EQ(hints->Playbacks(), 0);
    // The last point at 2 seconds plus a pause of one second puts the restart at 3, between the
    // looks at 2.9 and 3.1.
    RunUntil(3.1f);
    EXPECT_EQ(hints->Playbacks(), 1);
    EXPECT_EQ(hints->PreviousSketch(), firstSketch);
    EXPECT_FLOAT_EQ(firstSketch->transform().localPosition().z, 0.5f) << "the old sketch behind the new";
    EXPECT_NE(hints->CurrentSketch(), firstSketch);
    EXPECT_EQ(Time::time(), 0.0f) << "all of it on unscaled time";
}

TEST_F(HintManagerTest, ClosingUndoesEverything) {
    hints->ShowHint(section);
    RunUntil(0.6f);
    GameObject* sketch = hints->CurrentSketch();
    // There must be something drawn, or finding the parent empty after the close would prove
    // nothing.
    ASSERT_NE(sketch, nullptr);
    hints->ClearHint();
    // A frame runs before the check so that removed objects have had time to leave the parent.
    physics.scene.Frame(kFrame);
    EXPECT_FALSE(hints->IsRunning());
    EXPECT_TRUE(hints->HintParent->transform().children().empty());
    EXPECT_TRUE(rock->enabled());
    EXPECT_TRUE(hidden->enabled()) << "every renderer under the level comes back";
}

TEST_F(HintManagerTest, AHintWithoutPointsHidesTheLevelAndDrawsNothing) {
    section.Hint.Points.clear();
    hints->ShowHint(section);
    // Long enough for a restart to have happened if there were points. With no last point to count
    // towards, progress must stay at 0 rather than read as finished.
    RunUntil(5.0f);
    EXPECT_TRUE(hints->IsRunning());
    EXPECT_FALSE(hints->HasPoints());
    EXPECT_EQ(Drawn(), 0u);
    EXPECT_FLOAT_EQ(hints->Progress(), 0.0f);
    EXPECT_FALSE(rock->enabled());
}

}  // namespace
}  // namespace qw::test
