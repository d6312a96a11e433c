/*
 * Builds one section whose values are hard to carry through text without loss. The tool tests
 * write it as JSON, pass it through the tool and compare the outcome with a fresh section, or look
 * for its numbers in the printed summary. It is returned by value, so a caller may change its own
 * copy.
 */
#include "SectionRecordTest.h"

#include <limits>

namespace qw::test {

TouchItLevel RichSection() {
    TouchItLevel level;
    level.Id = 4711;
    level.BackgroundPrefab = 3;

    TouchItObject a;
    a.Position = {0.1f, -2.5e-7f};
    a.Scale = {1.0f, 0.333333343f};
    // Negative zero compares equal to 0.0f, so an == on floats does not notice a lost sign.
    a.Rotation = -0.0f;
    a.Id = 1;
    // The last point pairs the smallest positive float with the largest finite one, so rounding
    // while writing or reading can turn them into zero or infinity.
    a.Points = {{0, 0}, {1.1f, 0}, {std::numeric_limits<float>::denorm_min(), 3.4028235e38f}};
    a.Material = -1;
    a.HasJoint = true;
    a.JointObject = -1;
    a.ConnectedObject = 1;
    a.UseMotor = true;
    a.MotorSpeed = 123.456f;
    a.MotorTorque = 1e-3f;
    a.AngularDrag = 0.05f;
    a.GearOffset = {0.7f, -0.7f};
    a.Children = {1};
    a.MotorReverses = true;
    TouchItObject b;
    b.IsSlider = true;
    b.Material = 4;
    b.Points = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    // The order matters: a becomes index 0 and b index 1, which is what a's Children and
    // ConnectedObject refer to.
    level.Objects = {a, b};

    level.Connections = {{LevelConnectionType::BOTTOMRIGHT, {-3.5f, 0}}, {LevelConnectionType::TOPLEFT, {9.25f, 20}}};
    // The info test expects this entry to print as save point 7 at (1, 2) with radius 1.5, so
    // change both together.
    level.SavePoints = {{{1, 2}, {0, 0.5f}, 1.5f, 7}};

    LevelSpawnerObject spawner;
    spawner.Position = {4, 5};
    spawner.Offset = {0, -1};
    spawner.Shape = LevelSpawnerTriggerShape::Rectangle;
    spawner.Radius = 2;
    spawner.Size = {3, 4};
    spawner.DestroyOutsideRadius = true;
    spawner.Rate = 0.75f;
    spawner.MaxCount = 5;
    spawner.TIObject.Points = {{0, 0}, {0.5f, 0}, {0, 0.5f}};
    spawner.TIObject.Material = 3;
    spawner.TIObject.Rotation = 45;
    level.Spawners = {spawner};

    LevelMovementPath path;
    path.Points = {{0, 0}, {0, 4.2f}};
    path.MovementType = MovementTypes::LerpTowards;
    path.PathType = PathTypes::ONEWAY;
    path.StartingDirection = MovementDirection::Backward;
    path.Speed = 2;
    path.PauseDuration = 0.25f;
    path.ObjectIndex = 1;
    path.IsEnabled = true;
    level.Paths = {path};

    level.CameraTargets = {{{1, 1}, {0, 2}, 6, CameraTargetType::AreaZoom}};
    level.Animations = {{{-1, 8}, 2, 0, {0.5f, 0}}};
    level.Hint.Points = {{{0, 0}, 0, HintPointType::Start}, {{1, 1}, 0.5f, HintPointType::Point},
                         {{2, 1}, 1.25f, HintPointType::End}};
    return level;
}

}  // namespace qw::test
