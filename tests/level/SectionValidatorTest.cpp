/*
 * Checks the rules that SectionValidator::Check applies to a section. Sound builds a small section
 * that passes; the table tests take a fresh one per row, break it through a lambda and look for
 * the expected place and message in the returned list. Check also takes the number of materials, 5
 * throughout, and in some calls the number of figure templates, 2. One table covers references and
 * outlines, the other covers sizes and ranges. The last test counts the problems to show that
 * checking goes on after the first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "level/SectionValidator.h"

namespace qw {
namespace {

// Makes a unit square whose outline starts at its own origin and runs counter-clockwise. The -1 in
// both links means no partner. Id is not set, so the three squares in Sound share the default one,
// and that is not reported as a duplicate.
TouchItObject Square(float x) {
    TouchItObject o;
    o.Position = {x, 0};
    o.Scale = {1, 1};
    o.Points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    o.JointObject = -1;
    o.ConnectedObject = -1;
    return o;
}

// Three sound objects; each case breaks one thing.
TouchItLevel Sound() {
    TouchItLevel level;
    // The squares are 1 wide and start at 0, 2 and 4, which leaves gaps of 1. With three objects
    // the valid indices are 0 to 2, and the range cases below count on that.
    level.Objects = {Square(0), Square(2), Square(4)};
    // The order is relied on below: the shared type row adds a second TOPRIGHT as entry 2 and
    // expects the message to name Connections[1].
    level.Connections = {{LevelConnectionType::BOTTOMLEFT, {}}, {LevelConnectionType::TOPRIGHT, {}}};
    return level;
}

TEST(SectionValidator, SoundSectionHasNoProblems) {
    TouchItLevel level = Sound();
    level.Objects[0].Material = -1;  // unset is allowed
    level.Objects[0].Children = {1};
    level.Objects[1].HasJoint = true;
    level.Objects[1].JointObject = 2;
    // The links now form a ring: 0 to 1 as child, 1 to 2 by joint, 2 to 0 by connection. It passes
    // because the ancestor rule follows Children, not a mix of link kinds.
    level.Objects[2].ConnectedObject = 0;
    level.Paths.push_back({});
    // Index 2 is the last object, so this is the upper edge of what is accepted.
    level.Paths[0].ObjectIndex = 2;
    level.Paths[0].Points = {{0, 0}, {0, 3}};
    level.Spawners.push_back({});
    level.Spawners[0].Radius = 2;
    level.Spawners[0].TIObject = Square(0);
    level.SavePoints.push_back({{1, 1}, {}, 1.5f, 4});
    level.Animations.push_back({{0, 5}, 1, 0.0f, {}});  // radius 0: always active
    // With 5 materials the valid ones are 0 to 4 besides -1, and with 2 templates AnimationIndex 1
    // above is the highest allowed.
    EXPECT_TRUE(SectionValidator::Check(level, 5, 2).empty());
}

TEST(SectionValidator, EachBrokenRuleIsReportedWithListAndIndex) {
    const struct {
        const char* name;
        // Changes a sound section in place. The lambdas index straight into Objects and
        // Connections, so they need the three objects and two connections that Sound provides.
        std::function<void(TouchItLevel&)> breakIt;
        // Compared as a whole, while the text in what may be just a part of the message. For two
        // parents the place is the child, Objects[2], and not either parent.
        const char* where;
        const char* what;
    } cases[] = {
        {"material past the table", [](auto& l) { l.Objects[1].Material = 5; }, "Objects[1]", "Material 5 is not in"},
        {"negative material", [](auto& l) { l.Objects[1].Material = -2; }, "Objects[1]", "Material -2"},
        {"joint out of range", [](auto& l) { l.Objects[2].HasJoint = true; l.Objects[2].JointObject = 3; },
         "Objects[2]", "JointObject 3 is out of range"},
        {"slider on itself", [](auto& l) { l.Objects[0].IsSlider = true; l.Objects[0].JointObject = 0; },
         "Objects[0]", "JointObject points at the object itself"},
        {"connected out of range", [](auto& l) { l.Objects[0].ConnectedObject = 9; }, "Objects[0]",
         "ConnectedObject 9 is out of range"},
        {"child -1", [](auto& l) { l.Objects[0].Children = {-1}; }, "Objects[0]", "Children[0] -1 is out of range"},
        {"two parents", [](auto& l) { l.Objects[0].Children = {2}; l.Objects[1].Children = {2}; }, "Objects[2]",
         "child of both objects 0 and 1"},
        {"parent loop", [](auto& l) { l.Objects[0].Children = {1}; l.Objects[1].Children = {0}; }, "Objects[0]",
         "its own ancestor"},
        {"two points", [](auto& l) { l.Objects[1].Points = {{0, 0}, {1, 1}}; }, "Objects[1]", "at least 3 points"},
        {"collinear", [](auto& l) { l.Objects[1].Points = {{0, 0}, {1, 1}, {2, 2}}; }, "Objects[1]", "zero area"},
        {"bow tie", [](auto& l) { l.Objects[1].Points = {{0, 0}, {1, 1}, {1, 0}, {0, 1}}; }, "Objects[1]",
         "edges 0 and 2 cross"},
        {"repeated point", [](auto& l) { l.Objects[1].Points = {{0, 0}, {1, 0}, {1, 0}, {0, 1}}; }, "Objects[1]",
         "point 2 repeats point 1"},
        {"spike folding back", [](auto& l) { l.Objects[1].Points = {{0, 0}, {2, 0}, {1, 0}, {1, 1}}; }, "Objects[1]",
         "fold back"},
        {"zero scale", [](auto& l) { l.Objects[1].Scale = {0, 1}; }, "Objects[1]", "Scale has a zero component"},
        {"shared connection type", [](auto& l) { l.Connections.push_back({LevelConnectionType::TOPRIGHT, {}}); },
         "Connections[2]", "same ConnectionType as Connections[1]"},
        {"unknown connection type", [](auto& l) { l.Connections[0].ConnectionType = LevelConnectionType(7); },
         "Connections[0]", "ConnectionType 7 is not one of 0..3"},
        {"path on no object", [](auto& l) { l.Paths.push_back({}); l.Paths[0].ObjectIndex = -1; }, "Paths[0]",
         "ObjectIndex -1 is out of range"},
        {"template material", [](auto& l) { l.Spawners.push_back({}); l.Spawners[0].TIObject = Square(0);
                                            // A spawner's template goes through object rules too,
                                            // but is reported under the spawner. Material 8 is
                                            // past the last valid index, 4.
                                            l.Spawners[0].TIObject.Material = 8; },
         "Spawners[0].TIObject", "Material 8"},
        {"template outline", [](auto& l) { l.Spawners.push_back({}); l.Spawners[0].TIObject = Square(0);
                                           // Cutting the square to two points leaves (0, 0) and
                                           // (1, 0), a line with no area.
                                           l.Spawners[0].TIObject.Points.resize(2); },
         "Spawners[0].TIObject", "at least 3 points"},
        {"template with children", [](auto& l) { l.Spawners.push_back({}); l.Spawners[0].TIObject = Square(0);
                                                 // Index 0 would be a valid child in Objects. It is
                                                 // refused here because a template may not have
                                                 // children at all.
                                                 l.Spawners[0].TIObject.Children = {0}; },
         "Spawners[0].TIObject", "Children must be empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new section for each row keeps one row's damage out of the next.
        TouchItLevel level = Sound();
        c.breakIt(level);
        // The template count can be left out because no row in this table adds an animation.
        const auto problems = SectionValidator::Check(level, 5);
        // This has to stop the test rather than just record a failure, since the message below
        // reads problems[0].
        ASSERT_FALSE(problems.empty());
        bool found = false;
        for (const auto& p : problems) {
            // One change can cause several problems, so the whole list is searched. The template
            // rows also leave the spawner's Radius at 0, which is a problem of its own and may
            // come first.
            found = found || (p.where == c.where && p.what.find(c.what) != std::string::npos);
        }
        EXPECT_TRUE(found) << problems[0].where << ": " << problems[0].what;
    }
}

// Sections that decode and hold together but would abort the physics, stall
// the drawing or index past a list when restored.
TEST(SectionValidator, LimitsThatKeepPhysicsAndDrawingSane) {
    // Being constexpr, this can be read inside the lambdas below although they capture nothing.
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Most values lie far past a limit, so small changes to the limits do not upset the rows. The
    // sliver encloses 1 * 0.0001 / 2 = 0.00005 square units, and the short edge runs from x = 1 to
    // 0.999, a length of 0.001.
    const struct {
        const char* name;
        std::function<void(TouchItLevel&)> breakIt;
        const char* where;
        const char* what;
    } cases[] = {
        {"far position", [](auto& l) { l.Objects[1].Position = {1e20f, 0}; }, "Objects[1]", "Position (1e+20, 0) is outside"},
        {"far negative position", [](auto& l) { l.Objects[0].Position = {0, -1e20f}; }, "Objects[0]", "Position"},
        {"infinite rotation", [](auto& l) { l.Objects[0].Rotation = inf; }, "Objects[0]", "Rotation inf is outside"},
        {"huge scale", [](auto& l) { l.Objects[2].Scale = {1e30f, 1}; }, "Objects[2]", "Scale (1e+30, 1) is outside"},
        {"tiny scale", [](auto& l) { l.Objects[2].Scale = {1e-6f, 1}; }, "Objects[2]", "Scale"},
        {"huge textured object", [](auto& l) { l.Objects[1].Points = {{0, 0}, {20000, 0}, {20000, 1}, {0, 1}}; },
         "Objects[1]", "reach 20000 units"},
        {"sliver", [](auto& l) { l.Objects[1].Points = {{0, 0}, {1, 0}, {1, 0.0001f}}; }, "Objects[1]", "enclose"},
        {"short edge", [](auto& l) { l.Objects[1].Points = {{0, 0}, {1, 0}, {1, 1}, {0.999f, 1}, {0, 1}}; },
         "Objects[1]", "edge of"},
        {"too many points", [](auto& l) {
             // Puts 2500 points on a circle of radius 100. Neighbours are about 2 * 3.1416 * 100 /
             // 2500 = 0.25 apart, far more than in the short edge row, so the number of points is
             // what stands out.
             auto& pts = l.Objects[1].Points;
             pts.clear();
             // k stops at 2499, an angle of about 6.2807, so the last point does not land on the
             // first again.
             for (int k = 0; k < 2500; ++k) {
                 const float a = 6.2831853f * static_cast<float>(k) / 2500.0f;
                 pts.push_back({100 * std::cos(a), 100 * std::sin(a)});
             }
         }, "Objects[1]", "2500 points, more than the 2000"},
        {"infinite point", [](auto& l) { l.Objects[1].Points[2] = {inf, 1}; }, "Objects[1]", "Points[2] is not a finite"},
        {"negative drag", [](auto& l) { l.Objects[0].AngularDrag = -1; }, "Objects[0]", "AngularDrag -1"},
        {"negative torque", [](auto& l) { l.Objects[0].MotorTorque = -5; }, "Objects[0]", "MotorTorque -5"},
        {"far gear", [](auto& l) { l.Objects[0].GearOffset = {0, 5000}; }, "Objects[0]", "GearOffset"},
        {"same object id", [](auto& l) { l.Objects[0].Id = 7; l.Objects[2].Id = 7; }, "Objects[2]",
         "Id 7 is also the Id of Objects[0]"},
        {"save point without radius", [](auto& l) { l.SavePoints = {{{0, 0}, {}, 0, 1}}; }, "SavePoints[0]",
         "Radius 0 must be positive"},
        {"far save point", [](auto& l) { l.SavePoints = {{{0, 3e30f}, {}, 1, 1}}; }, "SavePoints[0]", "Position"},
        {"path without points", [](auto& l) { l.Paths.push_back({}); l.Paths[0].ObjectIndex = 1; }, "Paths[0]",
         "a path needs at least 2 points, it has 0"},
        {"path one point", [](auto& l) { l.Paths.push_back({}); l.Paths[0].ObjectIndex = 1; l.Paths[0].Points = {{1, 1}}; },
         "Paths[0]", "it has 1"},
        {"far path point", [](auto& l) { l.Paths.push_back({}); l.Paths[0].ObjectIndex = 1;
                                         // The first point is acceptable, which makes the message
                                         // prove that the right index, Points[1], is named.
                                         l.Paths[0].Points = {{0, 0}, {0, 1e9f}}; },
         "Paths[0]", "Points[1] (0, 1e+09) is outside"},
        {"path past the objects", [](auto& l) { l.Paths.push_back({}); l.Paths[0].ObjectIndex = 3;
                                                // Index 3 is one past the last object. The two
                                                // points keep the row from also breaking the rule on
                                                // path length.
                                                l.Paths[0].Points = {{0, 0}, {0, 1}}; },
         "Paths[0]", "ObjectIndex 3 is out of range"},
        {"negative speed", [](auto& l) { l.Paths.push_back({}); l.Paths[0].ObjectIndex = 1;
                                         // The path has a valid object and enough points, so Speed
                                         // is the value under test.
                                         l.Paths[0].Points = {{0, 0}, {0, 1}}; l.Paths[0].Speed = -2; },
         "Paths[0]", "Speed -2"},
        {"spawner without radius", [](auto& l) { l.Spawners.push_back({}); l.Spawners[0].TIObject = Square(0); },
         "Spawners[0]", "Radius 0 must be positive"},
        {"spawner rectangle without size", [](auto& l) { l.Spawners.push_back({}); l.Spawners[0].TIObject = Square(0);
                                                         // Size takes over from Radius once the shape is a
                                                         // rectangle: the row above, with the default shape,
                                                         // is told about Radius, this one about Size.
                                                         l.Spawners[0].Shape = LevelSpawnerTriggerShape::Rectangle; },
         "Spawners[0]", "Size (0, 0) must be positive"},
        {"spawner flood", [](auto& l) { l.Spawners.push_back({}); l.Spawners[0].TIObject = Square(0);
                                        // Radius is given a positive value so that the row is
                                        // about MaxCount, whose upper limit is 100.
                                        l.Spawners[0].Radius = 1; l.Spawners[0].MaxCount = 100000; },
         "Spawners[0]", "MaxCount 100000 is outside 0..100"},
        {"far template", [](auto& l) { l.Spawners.push_back({}); l.Spawners[0].Radius = 1;
                                       // Square puts its argument in Position.x, so it is the
                                       // template, not the spawner, that lies too far out.
                                       l.Spawners[0].TIObject = Square(1e25f); },
         "Spawners[0].TIObject", "Position"},
        {"camera target without radius", [](auto& l) { l.CameraTargets.push_back({}); }, "CameraTargets[0]",
         "Radius 0 must be positive"},
        {"far connection", [](auto& l) { l.Connections[0].Position = {-1e21f, 0}; }, "Connections[0]", "Position"},
        {"animation past the templates", [](auto& l) { l.Animations.push_back({{0, 0}, 2, 0.0f, {}}); },
         "Animations[0]", "AnimationIndex 2 is not a figure template (0..1)"},
        {"negative animation", [](auto& l) { l.Animations.push_back({{0, 0}, -1, 0.0f, {}}); }, "Animations[0]",
         "AnimationIndex -1"},
        {"far hint", [](auto& l) { l.Hint.Points.push_back({{0, 1e30f}, 0.5f, HintPointType::Start}); },
         "Hint.Points[0]", "Position"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TouchItLevel level = Sound();
        c.breakIt(level);
        // The count of 2 makes templates 0 and 1 valid, which the animation rows depend on: 2 is
        // the first index too high and -1 is below the range.
        const auto problems = SectionValidator::Check(level, 5, 2);
        ASSERT_FALSE(problems.empty());
        bool found = false;
        for (const auto& p : problems) {
            // Place and text must match in the same problem; a right place with another message
            // does not count.
            found = found || (p.where == c.where && p.what.find(c.what) != std::string::npos);
        }
        EXPECT_TRUE(found) << problems[0].where << ": " << problems[0].what;
    }
}

// Breaks three unrelated things: material 99 is past 4, connected object 40 is past 2, and the
// added BOTTOMLEFT repeats Connections[0].
TEST(SectionValidator, EveryProblemIsReportedNotJustTheFirst) {
    TouchItLevel level = Sound();
    level.Objects[0].Material = 99;
    level.Objects[2].ConnectedObject = 40;
    level.Connections.push_back({LevelConnectionType::BOTTOMLEFT, {}});
    // The exact count shows more than a search would: no fault is missed, none is reported twice,
    // and the untouched rest of the section adds nothing.
    EXPECT_EQ(SectionValidator::Check(level, 5).size(), 3u);
}

}  // namespace
}  // namespace qw
