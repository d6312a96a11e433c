#include <box2d/b2_world.h>

#include "LevelFixture.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "flow/PhysicsTime.h"

namespace qw::test {
namespace {

// Sections stacked by the level manager.
class HingeStack : public LevelFixture {};

// A paddle turning on a hinge on the world high over each section's floor,
// in every section of a stack of four: placed sections take their hinges
// along, so the top paddle turns as the bottom one does and touches nothing.
TEST_F(HingeStack, AHingeInAStackedSectionTurnsAsItDoesAlone) {
    const std::vector<int> ids = {900, 901, 902, 903};
    for (size_t i = 0; i < ids.size(); ++i) {
        std::vector<LevelConnectionObject> c;
        if (i > 0) c.push_back({T::BOTTOMLEFT, {-7, 0}});
        if (i + 1 < ids.size()) c.push_back({T::TOPRIGHT, {7, 20}});
        TouchItLevel& s = Section(ids[i], c);
        TouchItObject paddle = Box("Wood", {0, 10}, {6, 0.5f}, 2);
        paddle.HasJoint = true;
        paddle.JointObject = -1;
        paddle.UseMotor = true;
        paddle.MotorSpeed = 90;
        paddle.MotorTorque = 10000;
        s.Objects.push_back(paddle);
    }
    WriteSections();
    const auto sections = LevelManager::LoadLevelSections(*levels->LevelParent, materials, ids, "Debug");
    ASSERT_EQ(sections.size(), 4u);
    PhysicsTime::Enable(true);
    auto paddle = [&](size_t i) { return sections[i]->Objects[1].ObjRef.get(); };
    const Vector2 topStart = paddle(3)->transform().position2D();
    Frames(30, 0.02f);

    const float bottom = paddle(0)->transform().rotation();
    EXPECT_GT(std::fabs(bottom), 20.0f) << "the bottom paddle turns";
    for (size_t i = 1; i < sections.size(); ++i) {
        EXPECT_NEAR(paddle(i)->transform().rotation(), bottom, 0.5f) << "section " << i;
    }
    EXPECT_LT(Vector2::Distance(paddle(3)->transform().position2D(), topStart), 0.01f) << "held where it was placed";
    // Four floors and four paddles that touch nothing: no contacts at all.
    EXPECT_EQ(PhysicsWorld::Of(scene).box2d().GetContactCount(), 0);
}

// Level objects time their trigger window from the level's load: the flow's
// setup, frames later, does not start it again.
TEST_F(HingeStack, TheTriggerWindowStartsAtTheLoad) {
    ChainSections({900, 901});
    Frames(30);
    ASSERT_TRUE(levels->LoadSectionStack({900, 901}, true));
    const float loaded = levels->LoadTime();
    Frames(30);
    TouchIt::Setup();
    EXPECT_FLOAT_EQ(TouchIt::s_levelLoadTime, loaded);
    EXPECT_GT(Time::unscaledTime() - loaded, 0.4f);
}

}  // namespace
}  // namespace qw::test
