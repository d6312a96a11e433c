/*
 * Exercises level gadgets: timed zones, gears, shape spawners, magnets, contact pads and tap
 * buttons. Most tests describe a level as records, let Restore turn them into scene objects, run
 * some frames and read the behaviours through ObjRef. Links between records are indexes into
 * Objects, given in ConnectedObject or Children. Zones and gears report to the connected
 * countdown, which a test can finish by hand to see the level solved. The last tests pass plain
 * records to GadgetValidator without restoring them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BehaviourFixture.h"
#include "HandCountdown.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "level/DetectGearJam.h"
#include "level/GadgetValidator.h"
#include "level/LevelDrawnShapes.h"
#include "level/ShapeSpawner.h"
#include "level/TimedZoneTrigger.h"
#include "objects/ContactTrigger.h"
#include "objects/Magnet.h"
#include "objects/Magnetic.h"
#include "objects/PhysicsButton.h"

namespace qw::test {
namespace {

using BodyType = Rigidbody::BodyType;

// Connects a hand-run countdown for the length of a test and counts solved levels. The base SetUp
// runs first because it provides flow; TearDown goes the other way round, so the countdown is
// disconnected before the base takes the scene down.
class Gadgets : public BehaviourFixture {
protected:
    void SetUp() override {
        BehaviourFixture::SetUp();
        SolveCountdown::Connect(&countdown);
        flow->OnSolved = [this](float, int) { ++solves; };
    }
    void TearDown() override {
        SolveCountdown::Disconnect(&countdown);
        BehaviourFixture::TearDown();
    }
    // A body for a zone to count, of the given kind, at position.
    GameObject* Body(Vector2 at, BodyType type, bool trigger = false) {
        GameObject* o = scene.CreateObject("body", levels->LevelParent.get());
        o->transform().SetPosition(at);
        auto* body = o->AddComponent<Rigidbody>();
        body->SetBodyType(type);
        // Without gravity a body stays where it was put, so a zone's count depends only on the
        // positions the test chose.
        body->SetGravityScale(0);
        auto* c = o->AddComponent<CircleCollider>();
        c->SetRadius(0.3f);
        c->SetIsTrigger(trigger);
        return o;
    }
    // The index is the record's place in Objects. Call it only after Restore, which fills ObjRef,
    // and only for a record that became a timed zone.
    TimedZoneTrigger& Zone(TouchItLevel& section, size_t index) {
        return *section.Objects[index].ObjRef->GetComponent<TimedZoneTrigger>();
    }

    HandCountdown countdown;
    int solves = 0;
};

// The zone's goal: how many must be inside, compared how.
struct CountCase {
    const char* name;
    bool greater, less, equal;
    int goal;
    std::vector<bool> solvedAfterEach;  // after the 1st, 2nd, 3rd body enters
};

class TimedZoneCount : public Gadgets, public ::testing::WithParamInterface<CountCase> {};

TEST_P(TimedZoneCount, SolvedWhileTheCountMeetsTheGoal) {
    const CountCase& c = GetParam();
    // The lambda is called on the spot and its level handed to Restore; the reference that comes
    // back is the restored section, with its objects linked to the scene.
    TouchItLevel& section = Restore([&] {
        TouchItLevel level;
        level.Id = 960;
        level.Objects.push_back(Box("TimedZone", {0, 0}, {6, 2}, 1));
        return level;
    }());
    TimedZoneTrigger& zone = Zone(section, 0);
    zone.GoalCount = c.goal;
    zone.GreaterThanOrEqual = c.greater;
    zone.LessThanOrEqual = c.less;
    zone.EqualTo = c.equal;
    for (size_t i = 0; i < c.solvedAfterEach.size(); ++i) {
        // The bodies go to x = -2, 0 and 2. With a radius of 0.3 they do not touch, so none pushes
        // another out of the zone.
        Body({-2.0f + 2.0f * static_cast<float>(i), 0}, BodyType::Dynamic);
        Frames(2, kFrame);
        EXPECT_EQ(zone.countInside(), static_cast<int>(i) + 1);
        EXPECT_EQ(zone.InTriggerCondition(), c.solvedAfterEach[i]) << "after body " << i + 1;
        // The two conditions are opposites: a zone is in its initial condition exactly while its
        // goal is not met.
        EXPECT_NE(zone.inInitialCondition(), zone.InTriggerCondition());
    }
}

// With a goal of 2, the counts 1, 2, 3 give no, yes, no for equal; no, yes, yes for at least; yes,
// yes, no for at most. The greater and less flags include the goal itself, so EqualTo can stay off
// in those cases.
INSTANTIATE_TEST_SUITE_P(Gadgets, TimedZoneCount,
                         ::testing::Values(CountCase{"equal_two", false, false, true, 2, {false, true, false}},
                                           CountCase{"at_least_two", true, false, false, 2, {false, true, true}},
                                           CountCase{"at_most_two", false, true, false, 2, {true, true, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Trigger areas, kinematic and fixed bodies are not counted; with
// IgnoreKinematic off a kinematic body is.
TEST_F(Gadgets, TimedZoneFiltersWhatItCounts) {
    TouchItLevel& section = Restore([&] {
        TouchItLevel level;
        level.Id = 960;
        level.Objects.push_back(Box("TimedZone", {0, 0}, {8, 2}, 1));
        return level;
    }());
    TimedZoneTrigger& zone = Zone(section, 0);
    Body({-3, 0}, BodyType::Dynamic, true);
    Body({-1, 0}, BodyType::Kinematic);
    Body({1, 0}, BodyType::Static);
    Frames(3, kFrame);
    EXPECT_EQ(zone.countInside(), 0);

    // The filter acts when a body enters. The kinematic body at x = -1 came in while the flag was
    // on and stays uncounted, so the new one at x = 3 brings the count to 1, not 2.
    zone.IgnoreKinematic = false;
    Body({3, 0}, BodyType::Kinematic);
    Frames(3, kFrame);
    EXPECT_EQ(zone.countInside(), 1);

    // A shape the player draws is not counted.
    GameObject* drawn = Body({-2, 0.5f}, BodyType::Dynamic);
    // Claims a single object as drawn by the player, told apart by its address.
    struct OneShape : LevelDrawnShapes {
        const GameObject* shape;
        explicit OneShape(const GameObject* s) : shape(s) {}
        bool IsDrawnShape(const GameObject& o) const override { return &o == shape; }
    } drawing(drawn);
    // Connected before any frame runs with the new body, so the zone can already ask about it when
    // it enters. It is disconnected again before the local object goes out of scope.
    LevelDrawnShapes::Connect(&drawing);
    Frames(3, kFrame);
    LevelDrawnShapes::Disconnect(&drawing);
    EXPECT_EQ(zone.countInside(), 1);

    // The filter object stays far outside the zone. The new body at x = 2 would otherwise be
    // counted, so the unchanged 1 is still the kinematic body from before: setting a filter does
    // not drop what is already inside.
    GameObject* other = Body({20, 0}, BodyType::Dynamic);
    zone.SetFilterObject(other);
    zone.SetEqualTo();
    Body({2, 0.5f}, BodyType::Dynamic);
    Frames(3, kFrame);
    EXPECT_EQ(zone.countInside(), 1) << "only the filter object counts";
}

// The countdown starts while the zones of a group all hold and the game is
// in play; when one lets go the countdown it started stops; finishing it solves.
TEST_F(Gadgets, TimedZonesOfAGroupRunTheCountdownTogether) {
    TouchItLevel& section = Restore([&] {
        TouchItLevel level;
        level.Id = 960;
        level.Objects.push_back(Box("TimedZone", {0, 0}, {2, 2}, 1));
        level.Objects.push_back(Box("TimedZone", {10, 0}, {2, 2}, 2));
        // Only the second zone names a partner, yet the link works both ways: the last check finds
        // one dependent trigger on the first zone.
        level.Objects[1].ConnectedObject = 0;
        return level;
    }());
    flow->SetState(GameState::Playing);
    GameObject* first = Body({0, 0}, BodyType::Dynamic);
    Frames(3, kFrame);
    EXPECT_FALSE(countdown.IsEnabled()) << "the second zone is empty";
    Body({10, 0}, BodyType::Dynamic);
    Frames(3, kFrame);
    EXPECT_TRUE(countdown.IsEnabled());
    // HandCountdown counts a start only when none is pending, so 1 means that the countdown was
    // not stopped and started again during these frames.
    EXPECT_EQ(countdown.starts, 1);
    // x = 30 is clear of both zones, which stand at 0 and 10. Coming back to 0 later has to start
    // the countdown a second time.
    first->GetComponent<Rigidbody>()->SetPosition({30, 0});
    Frames(3, kFrame);
    EXPECT_FALSE(countdown.IsEnabled()) << "the zone that started it stops it";
    first->GetComponent<Rigidbody>()->SetPosition({0, 0});
    Frames(3, kFrame);
    ASSERT_TRUE(countdown.IsEnabled());
    // Runs the callback that was handed over at the start, which must reach flow's OnSolved once.
    countdown.Finish();
    EXPECT_EQ(solves, 1);
    EXPECT_EQ(Zone(section, 0).DependentTriggers.size(), 1u);
}

// Spins for a pair of linked gears and whether the countdown should run. It runs only when both
// are still, since one turning gear is enough to hold it back.
struct GearCase {
    const char* name;
    float spin;        // degrees per second of the first gear
    float otherSpin;   // of its dependent
    bool countdown;
};

class GearJams : public Gadgets, public ::testing::WithParamInterface<GearCase> {};

TEST_P(GearJams, StillGearsRunTheCountdownATurningOneStopsIt) {
    const GearCase& c = GetParam();
    TouchItLevel& section = Restore([&] {
        TouchItLevel level;
        level.Id = 961;
        for (int i = 0; i < 2; ++i) {
            TouchItObject gear = Box("Gear", {static_cast<float>(i) * 6, 5}, {2, 2}, i + 1);
            gear.HasJoint = true;
            // No partner object: the gear hangs on the world. The gears stand 6 apart and are 2
            // wide, so they do not touch and each keeps its own spin.
            gear.JointObject = -1;
            level.Objects.push_back(gear);
        }
        level.Objects[1].ConnectedObject = 0;
        return level;
    }());
    flow->SetState(GameState::Playing);
    // Gravity and angular drag are switched off so that the given speed lasts through the frames;
    // a gear slowed by drag could come to count as jammed.
    auto spin = [&](size_t i, float speed) {
        Rigidbody* body = section.Objects[i].ObjRef->GetComponent<Rigidbody>();
        body->SetGravityScale(0);
        body->SetAngularDrag(0);
        body->SetAngularVelocity(speed);
    };
    spin(0, c.spin);
    spin(1, c.otherSpin);
    Frames(3, kFrame);
    EXPECT_EQ(countdown.IsEnabled(), c.countdown);
    // isJammed speaks for this gear alone. With spins 0 and 90 the first gear is jammed, yet the
    // countdown stays off because its partner turns.
    EXPECT_EQ(section.Objects[0].ObjRef->GetComponent<DetectGearJam>()->isJammed(), c.spin == 0.0f);
    if (c.countdown) {
        spin(1, 90);
        Frames(2, kFrame);
        EXPECT_FALSE(countdown.IsEnabled()) << "a gear that turns stops the countdown";
    }
}

INSTANTIATE_TEST_SUITE_P(Gadgets, GearJams,
                         ::testing::Values(GearCase{"both_jammed", 0, 0, true}, GearCase{"one_turns", 0, 90, false},
                                           GearCase{"both_turn", 90, 90, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The gear is as still as in the both_jammed case and has no partner to wait for, so the game
// state is what keeps the countdown from starting.
TEST_F(Gadgets, AJammedGearWaitsForPlay) {
    TouchItLevel& section = Restore([&] {
        TouchItLevel level;
        level.Id = 961;
        TouchItObject gear = Box("Gear", {0, 5}, {2, 2}, 1);
        gear.HasJoint = true;
        level.Objects.push_back(gear);
        return level;
    }());
    section.Objects[0].ObjRef->GetComponent<Rigidbody>()->SetGravityScale(0);
    flow->SetState(GameState::WaitForPlayerStart);
    Frames(3, kFrame);
    EXPECT_FALSE(countdown.IsEnabled());
}

struct SpawnCase {
    const char* name;
    bool infinite;
    int count;
    float seconds;
    int spawned;
};

class ShapeSpawns : public Gadgets, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(ShapeSpawns, DropsCopiesAtItsIntervalUpToItsCount) {
    const SpawnCase& c = GetParam();
    TouchItLevel& section = Restore([&] {
        TouchItLevel level;
        level.Id = 962;
        level.Objects.push_back(Box("Ground", {0, -1}, {40, 1}, 1));
        // The template that the spawner copies, named below by its index 1. It stands far from the
        // spawner at (0, 8).
        level.Objects.push_back(Box("Wood", {30, 30}, {1, 1}, 2));
        TouchItObject spawner = Box("ShapeSpawner", {0, 8}, {1, 1}, 3);
        spawner.ConnectedObject = 1;
        level.Objects.push_back(spawner);
        return level;
    }());
    ShapeSpawner& spawner = *section.Objects[2].ObjRef->GetComponent<ShapeSpawner>();
    EXPECT_FALSE(section.Objects[1].ObjRef->activeSelf()) << "the template takes no part in play";
    // Set after Restore, directly on the behaviour, so these values replace whatever the restored
    // spawner came with.
    spawner.InfiniteShapes = c.infinite;
    spawner.SpawnCount = c.count;
    spawner.SpawnInterval = 1.0f;
    // Scaled time runs at the game's scale 2: a spawn every half second of real time.
    Run(c.seconds);
    EXPECT_EQ(spawner.spawnedCount(), c.spawned);
}

// Four real seconds are eight scaled ones. The endless spawner makes 7 copies in that time, so the
// 3 of the first case come from SpawnCount and not from the clock. A count of 0 means no copies at
// all, unless InfiniteShapes is on, which makes the count irrelevant.
INSTANTIATE_TEST_SUITE_P(Gadgets, ShapeSpawns,
                         ::testing::Values(SpawnCase{"stops_at_its_count", false, 3, 4.0f, 3},
                                           SpawnCase{"without_end", true, 0, 4.0f, 7},
                                           SpawnCase{"count_zero", false, 0, 2.0f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A section names its gadgets' partners through ConnectedObject and
// Children; restore gives each the behaviour and the links.
TEST_F(Gadgets, RestoreLinksGadgetsFromTheirRecords) {
    TouchItLevel& section = Restore([&] {
        TouchItLevel level;
        level.Id = 963;
        level.Objects.push_back(Box("MagnetCore", {0, 5}, {2, 1}, 1));
        level.Objects.push_back(Box("MagnetFieldSouth", {0, 5}, {6, 6}, 2));
        // Links use the index in Objects, not the number passed last to Box, which is one higher
        // here: 1 is the magnet field, and the button's 6 is the mill.
        level.Objects[0].Children = {1};
        level.Objects.push_back(Box("MagneticIron", {2, 5}, {1, 1}, 3));
        level.Objects.push_back(Box("ContactPad", {-6, 0}, {2, 0.5f}, 4));
        level.Objects.push_back(Box("ContactPad", {6, 0}, {2, 0.5f}, 5));
        level.Objects.push_back(Box("ContactPad", {9, 0}, {2, 0.5f}, 6));
        // Pads 4 and 5 both name pad 3 and not each other; restore still has to make one group of
        // all three, with two dependents for each pad.
        level.Objects[4].ConnectedObject = 3;
        level.Objects[5].ConnectedObject = 3;
        TouchItObject mill = Box("Wood", {0, 10}, {4, 0.4f}, 7);
        mill.HasJoint = true;
        // Speed and torque are set but UseMotor is not, so the hinge knows how to turn and stands
        // still until the button switches it on.
        mill.MotorSpeed = 90;
        mill.MotorTorque = 100;
        level.Objects.push_back(mill);
        TouchItObject button = Box("TapButton", {-4, 10}, {1, 1}, 8);
        button.ConnectedObject = 6;
        level.Objects.push_back(button);
        return level;
    }());
    auto* magnet = section.Objects[1].ObjRef->GetComponent<Magnet>();
    ASSERT_NE(magnet, nullptr);
    EXPECT_TRUE(magnet->enabled());
    EXPECT_FALSE(magnet->Up);
    EXPECT_EQ(magnet->body(), section.Objects[0].ObjRef->GetComponent<Rigidbody>()) << "the body it was listed under";
    ASSERT_NE(section.Objects[2].ObjRef->GetComponent<Magnetic>(), nullptr);
    for (size_t i : {3u, 4u, 5u}) {
        const auto* pad = section.Objects[i].ObjRef->GetComponent<ContactTrigger>();
        ASSERT_NE(pad, nullptr);
        EXPECT_EQ(pad->DependentTriggers.size(), 2u) << "each pad of the group depends on the other two";
    }
    // Tapping the button starts the mill's motor.
    auto* button = section.Objects[7].ObjRef->GetComponent<PhysicsButton>();
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->OnClick.size(), 1u);
    const HingeJoint* hinge = section.Objects[6].TouchItRef->Joint.get();
    EXPECT_FALSE(hinge->useMotor());
    // Calls the click handler directly, which stands in for a tap and needs no input or frames.
    button->OnClick.front()();
    EXPECT_TRUE(hinge->useMotor());
}

struct ValidatorCase {
    const char* name;
    std::vector<std::pair<const char*, int>> objects;  // material, ConnectedObject
    std::vector<std::pair<int, int>> children;          // parent, child
    bool jointOnFirst;
    const char* problem;  // empty: sound
};

class GadgetChecks : public Gadgets, public ::testing::WithParamInterface<ValidatorCase> {};

// Builds a level from the case's table and compares the validator's findings with it. The object
// at fault is the first one in each failing case, which is why the report must point to
// Objects[0], name its material and contain the expected phrase.
TEST_P(GadgetChecks, NameTheObjectAndWhatItLacks) {
    const ValidatorCase& c = GetParam();
    TouchItLevel level;
    for (size_t i = 0; i < c.objects.size(); ++i) {
        level.Objects.push_back(Box(c.objects[i].first, {static_cast<float>(i) * 3, 0}, {1, 1}, static_cast<int>(i) + 1));
        level.Objects.back().ConnectedObject = c.objects[i].second;
    }
    for (auto [parent, child] : c.children) {
        level.Objects[static_cast<size_t>(parent)].Children.push_back(child);
    }
    level.Objects[0].HasJoint = c.jointOnFirst;
    const auto problems = GadgetValidator::Check(level, materials);
    if (std::string(c.problem).empty()) {
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(problems.empty()) << problems.front().what;
        return;
    }
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].where, "Objects[0]");
    EXPECT_NE(problems[0].what.find(c.objects[0].first), std::string::npos) << problems[0].what;
    EXPECT_NE(problems[0].what.find(c.problem), std::string::npos) << problems[0].what;
}

// A ConnectedObject of -1 names no partner. Sound and faulty setups stand side by side: the field
// listed as a child of the core passes, the field alone does not; the same gear passes with a
// hinge and fails without one.
INSTANTIATE_TEST_SUITE_P(
    Gadgets, GadgetChecks,
    ::testing::Values(
        ValidatorCase{"magnet_on_its_body", {{"MagnetFieldNorth", -1}, {"MagnetCore", -1}}, {{1, 0}}, false, ""},
        ValidatorCase{"magnet_alone", {{"MagnetFieldNorth", -1}}, {}, false, "no body to attach to"},
        ValidatorCase{"spawner_with_template", {{"ShapeSpawner", 1}, {"Wood", -1}}, {}, false, ""},
        ValidatorCase{"spawner_alone", {{"ShapeSpawner", -1}}, {}, false, "without a template"},
        ValidatorCase{"gear_on_a_hinge", {{"Gear", -1}}, {}, true, ""},
        ValidatorCase{"gear_without_hinge", {{"Gear", -1}}, {}, false, "without a hinge"},
        ValidatorCase{"button_switching_nothing", {{"TapButton", -1}}, {}, false, "switches nothing"},
        ValidatorCase{"pads_in_a_group", {{"ContactPad", 1}, {"ContactPad", -1}}, {}, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A trigger that waits for one object must name it: without its target, or
// naming a trigger of its own kind (which makes a group), it is refused.
TEST_F(Gadgets, ATriggerThatFiltersByObjectNeedsItsTarget) {
    TouchItMaterialList table = materials;
    // The table holds pointers, so copying it does not copy the materials. The pad is cloned
    // before FilterByObject is set; otherwise the fixture's own ContactPad would change too.
    auto waiting = std::make_shared<TouchItMaterial>(*table.Materials[static_cast<size_t>(Material("ContactPad"))]);
    waiting->Name = "WaitingPad";
    waiting->Gadget.FilterByObject = true;
    table.Materials.push_back(waiting);
    // The new material was appended, so it has the last index, and the indexes that Material finds
    // in the fixture's list stay valid for this table.
    const int pad = static_cast<int>(table.Materials.size()) - 1;
    TouchItLevel level;
    level.Objects.push_back(Box("Wood", {0, 0}, {1, 1}, 1));
    level.Objects.push_back(Box("Wood", {3, 0}, {1, 1}, 2));
    level.Objects[1].Material = pad;
    // No target; the crate as its target; another waiting pad, which makes a group instead.
    const struct {
        const char* name;
        int connected;
        bool targetIsPad;
        bool refused;
    } cases[] = {{"no target", -1, false, true}, {"the crate", 0, false, false}, {"a pad", 0, true, true}};
    // Both fields are set anew in each round, so no case inherits from the one before. In the last
    // case both objects are waiting pads and more than one problem may be reported, so only the
    // last entry is read.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        level.Objects[1].ConnectedObject = c.connected;
        level.Objects[0].Material = c.targetIsPad ? pad : Material("Wood");
        const auto problems = GadgetValidator::Check(level, table);
        EXPECT_EQ(!problems.empty(), c.refused);
        if (!problems.empty()) {
            EXPECT_NE(problems.back().what.find("WaitingPad"), std::string::npos) << problems.back().what;
            EXPECT_NE(problems.back().what.find("without its target"), std::string::npos) << problems.back().what;
        }
    }
}

}  // namespace
}  // namespace qw::test
