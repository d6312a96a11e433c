/*
 * Checks that restoring a recorded section builds scene objects for its markers, and that
 * gathering the scene gives the same record back. Record builds the section by hand; Restore turns
 * it into objects and returns a record whose links (Ref, ObjRef, ObjectRef) point at them, and the
 * tests follow those links from data to component. Markers are also looked up by name under the
 * level's parent, which shows that they were put in the right place. The parameterised tests at
 * the end restore one control wired to one path and check the hinge motor it starts with.
 */
#include <ostream>
#include <string>
#include <vector>

#include "BehaviourFixture.h"
#include "engine/physics/HingeJoint.h"
#include "engine/render/LineRenderer.h"
#include "level/LevelAnimation.h"
#include "level/LevelCameraTarget.h"
#include "level/LevelConnection.h"
#include "level/LevelSavePoint.h"
#include "level/LevelSpawner.h"
#include "objects/MovementPath.h"
#include "level/TouchItLevelGather.h"

namespace qw::test {
namespace {

class RestoreMarkers : public BehaviourFixture {
protected:
    // A section with every kind of marker: two connections, a spawner, two
    // paths, both kinds of camera target and two figures.
    TouchItLevel Record() {
        TouchItLevel level;
        level.Id = 931;
        // The order of this list matters, because paths name their object by its position in it:
        // loop has ObjectIndex 1 and moves Rock, line has ObjectIndex 2 and moves Wood.
        level.Objects.push_back(Box("Ground", {0, -0.5f}, {20, 1}, 1));
        level.Objects.push_back(Box("Rock", {-4, 3}, {2, 0.5f}, 2));
        level.Objects.push_back(Box("Wood", {5, 3}, {1, 1}, 3));
        level.Connections = {{T::BOTTOMLEFT, {-9, 0}}, {T::TOPRIGHT, {9, 20}}};
        // Position, offset, shape, radius, size, destroy outside, rate, most, template.
        level.Spawners.push_back({{2, 8}, {0.5f, -1}, LevelSpawnerTriggerShape::Rectangle, 4, {3, 2}, true, 2.5f, 3,
                                  Box("Stone", {0, 0}, {0.6f, 0.6f}, 7)});
        LevelMovementPath loop;
        loop.Points = {{0, 0}, {3, 0}, {3, 3}};
        loop.PathType = PathTypes::LOOP;
        loop.MovementType = MovementTypes::LerpTowards;
        loop.StartingDirection = MovementDirection::Backward;
        loop.Speed = 1.5f;
        loop.PauseDuration = 0.5f;
        loop.IsEnabled = false;
        loop.ObjectIndex = 1;
        // Movement type, starting direction and pause are not set on this path, so the round trip
        // also has to give back their defaults.
        LevelMovementPath line;
        line.Points = {{0, 0}, {0, 4}};
        line.PathType = PathTypes::LINEAR;
        line.Speed = 2;
        line.IsEnabled = true;
        line.ObjectIndex = 2;
        level.Paths = {loop, line};
        level.CameraTargets = {{{1, 12}, {0, 1}, 3, CameraTargetType::Influence},
                               {{-2, 15}, {1, 0}, 5, CameraTargetType::AreaZoom}};
        level.Animations = {{{6, 1}, 0, 0, {0, 0}}, {{-6, 1}, 1, 2.5f, {0.5f, 1}}};
        return level;
    }

    // Looks at direct children only and keeps their order. Index i of the result is therefore
    // record i as long as markers are made in record order, and the checks on [1] rest on this. No
    // match gives an empty list, hence the size asserts before indexing.
    std::vector<GameObject*> Under(const GameObject* parent, const std::string& name) const {
        std::vector<GameObject*> out;
        for (GameObject* child : parent->transform().children()) {
            if (child->name() == name) out.push_back(child);
        }
        return out;
    }
};

TEST_F(RestoreMarkers, EveryMarkerIsMadeUnderTheSectionWithItsRecordLinked) {
    GameObject* parent = levels->LevelParent.get();
    // Taken by reference, because the links are filled in the record that Restore returns and the
    // checks below read them from there.
    TouchItLevel& level = Restore(Record());

    const auto connections = Under(parent, "Connection");
    ASSERT_EQ(connections.size(), 2u);
    EXPECT_EQ(connections[1]->GetComponent<LevelConnection>()->ConnectionType, T::TOPRIGHT);
    EXPECT_EQ(connections[1]->transform().position(), Vector3(9, 20, 0));

    ASSERT_EQ(Under(parent, "Spawner").size(), 1u);
    const LevelSpawner* spawner = level.Spawners[0].Ref.get();
    ASSERT_NE(spawner, nullptr);
    // The linked spawner and the child found by name must be one object, so a spawner that is made
    // but not linked, or linked but placed elsewhere, fails here.
    EXPECT_EQ(&spawner->gameObject(), Under(parent, "Spawner")[0]);
    EXPECT_EQ(spawner->Record.TIObject, level.Spawners[0].TIObject);
    EXPECT_EQ(spawner->Record.MaxCount, 3);

    // A path lives on its object; its line is a marker of the section.
    GameObject* rock = level.Objects[1].ObjRef.get();
    EXPECT_EQ(level.Paths[0].ObjectRef.get(), rock);
    const MovementPath* path = rock->GetComponent<MovementPath>();
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->Record.Points, (std::vector<Vector2>{{0, 0}, {3, 0}, {3, 3}}));
    EXPECT_EQ(path->Record.StartingDirection, MovementDirection::Backward);
    EXPECT_FALSE(path->Record.IsEnabled);
    EXPECT_TRUE(level.Objects[2].ObjRef->GetComponent<Rigidbody>()->fixedRotation()) << "a movable path object never turns";
    const auto lines = Under(parent, "PathLine");
    ASSERT_EQ(lines.size(), 2u);
    // The line sits at Rock's position (-4, 3) with 2 as its depth. Its points stay relative to
    // that position, as it does not use world space: the path point (3, 3) shows at (-1, 6).
    EXPECT_EQ(lines[0]->transform().position(), Vector3(-4, 3, 2));
    const auto* loopLine = lines[0]->GetComponent<LineRenderer>();
    EXPECT_TRUE(loopLine->loop());
    EXPECT_FALSE(loopLine->useWorldSpace());
    EXPECT_EQ(loopLine->points(), level.Paths[0].Points);
    // A LINEAR path leaves its line open, so no segment runs from the last point back to the
    // first.
    EXPECT_FALSE(lines[1]->GetComponent<LineRenderer>()->loop());

    ASSERT_EQ(Under(parent, "CameraTarget").size(), 2u);
    EXPECT_EQ(level.CameraTargets[1].Ref->Record.CameraTargetType, CameraTargetType::AreaZoom);
    EXPECT_EQ(level.CameraTargets[1].Ref->transform().position(), Vector3(-2, 15, 0));

    const auto figures = Under(parent, "Animation");
    ASSERT_EQ(figures.size(), 2u);
    // Figures are placed at depth -5, while connections and camera targets stay at 0.
    EXPECT_EQ(figures[1]->transform().position(), Vector3(-6, 1, -5));
    EXPECT_EQ(level.Animations[1].Ref->Record.Radius, 2.5f);
    EXPECT_EQ(level.Animations[1].Ref->Record.AnimationIndex, 1);
}

TEST_F(RestoreMarkers, GatherGivesBackWhatRestoreMade) {
    TouchItLevel original = Record();
    // Record has no save point, so one is added here. Its Id ends up in the name of the object,
    // SavePoint4.
    LevelSavePointObject point;
    point.Position = {3, 1};
    point.TriggerOffset = {0, 0.5f};
    point.Radius = 1.5f;
    point.Id = 4;
    original.SavePoints.push_back(point);
    TouchItLevel& level = Restore(original);
    ASSERT_TRUE(level.SavePoints[0].Ref) << "restore makes the save point";
    EXPECT_EQ(level.SavePoints[0].Ref->gameObject().name(), "SavePoint4");

    TouchItLevel gathered;
    // GatherLevel is handed a record to fill, and the caller sets the Id beforehand.
    gathered.Id = level.Id;
    TouchItLevelGather::GatherLevel(gathered, materials, scene);

    EXPECT_EQ(gathered.Connections, original.Connections);
    ASSERT_EQ(gathered.SavePoints.size(), 1u);
    EXPECT_EQ(gathered.SavePoints[0].Position, point.Position);
    EXPECT_EQ(gathered.SavePoints[0].Id, 4);
    EXPECT_EQ(gathered.SavePoints[0].Radius, 1.5f);
    EXPECT_EQ(gathered.SavePoints[0].TriggerOffset, point.TriggerOffset);
    EXPECT_EQ(gathered.Spawners, original.Spawners);
    ASSERT_EQ(gathered.Paths.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE("path " + std::to_string(i));
        LevelMovementPath expected = original.Paths[i];
        // The original was built without links, while a gathered path points at the live object.
        // Copying the link into the expected path lets one comparison cover the link along with
        // the other fields.
        expected.ObjectRef = level.Paths[i].ObjectRef;
        EXPECT_EQ(gathered.Paths[i], expected);
    }
    EXPECT_EQ(gathered.CameraTargets, original.CameraTargets);
    EXPECT_EQ(gathered.Animations, original.Animations);
    ASSERT_EQ(gathered.Objects.size(), original.Objects.size());

    // And the gathered record restores the same markers again.
    TouchItLevel& again = Restore(gathered);
    EXPECT_EQ(again.Paths[1].ObjectRef->GetComponent<MovementPath>()->Record.Speed, 2.0f);
    // The second restore adds to the same parent and leaves the first section's markers in place,
    // so there are 1 + 1 = 2 spawners.
    EXPECT_EQ(Under(levels->LevelParent.get(), "Spawner").size(), 2u);
}

TEST_F(RestoreMarkers, PathObjectIndexOutOfRangeAbortsTheRestore) {
    TouchItLevel level = Record();
    // Record has three objects, indices 0 to 2, so 3 is the first index out of range. The first
    // path is still valid: one bad index in a later path is enough to abort.
    level.Paths[1].ObjectIndex = 3;
    EXPECT_THROW(Restore(std::move(level)), std::out_of_range);
}

// One control and the state of its path. direction and enabled go into the path record; motorSpeed
// and reversed are what the control must show after the restore.
struct ControlCase {
    const char* name;
    const char* material;
    MovementDirection direction;
    bool enabled;
    float motorSpeed;  // of the control's own hinge
    bool reversed;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of ControlCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface is used rather than TestWithParam because RestoreMarkers already derives from
// the GoogleTest base class, which must be inherited only once.
class PathControls : public RestoreMarkers, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(PathControls, StartFromTheStateOfThePathTheyControl) {
    const ControlCase& c = GetParam();
    TouchItLevel level;
    level.Objects.push_back(Box("Rock", {0, 5}, {2, 0.5f}, 1));
    TouchItObject control = Box(c.material, {4, 0}, {0.3f, 1}, 2);
    control.HasJoint = true;
    control.JointObject = -1;
    // This index and the path's ObjectIndex below both name Rock, which is what ties the control
    // to the path whose state it starts from.
    control.ConnectedObject = 0;
    level.Objects.push_back(control);
    LevelMovementPath path;
    path.Points = {{0, 0}, {0, 3}};
    path.StartingDirection = c.direction;
    path.IsEnabled = c.enabled;
    path.Speed = 1;
    path.ObjectIndex = 0;
    level.Paths.push_back(path);
    TouchItLevel& restored = Restore(std::move(level));
    const TouchIt& ti = *restored.Objects[1].TouchItRef;
    ASSERT_TRUE(ti.Joint);
    // For a switch the sign carries the state: -25 for forward, 25 for backward. Both button rows
    // expect 25, so the difference between a running and a still path shows in ButtonReversed
    // instead.
    EXPECT_EQ(ti.Joint->motorSpeed(), c.motorSpeed);
    EXPECT_TRUE(ti.Joint->useMotor());
    EXPECT_EQ(ti.ButtonReversed, c.reversed);
}

// A switch follows the path's direction, a button whether it runs; a
// button whose path runs is reversed and starts released.
INSTANTIATE_TEST_SUITE_P(
    Controls, PathControls,
    ::testing::Values(ControlCase{"SwitchForward", "Switch", MovementDirection::Forward, false, -25, false},
                      ControlCase{"SwitchBackward", "Switch", MovementDirection::Backward, true, 25, false},
                      ControlCase{"ButtonRunning", "PushButton", MovementDirection::Forward, true, 25, true},
                      ControlCase{"ButtonStill", "PushButton", MovementDirection::Forward, false, 25, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qw::test
