#include <gtest/gtest.h>

#include <functional>

#include "level/SectionValidator.h"

namespace qw {
namespace {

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
    level.Objects = {Square(0), Square(2), Square(4)};
    level.Connections = {{LevelConnectionType::BOTTOMLEFT, {}}, {LevelConnectionType::TOPRIGHT, {}}};
    return level;
}

TEST(SectionValidator, SoundSectionHasNoProblems) {
    TouchItLevel level = Sound();
    level.Objects[0].Material = -1;  // unset is allowed
    level.Objects[0].Children = {1};
    level.Objects[1].HasJoint = true;
    level.Objects[1].JointObject = 2;
    level.Objects[2].ConnectedObject = 0;
    level.Paths.push_back({});
    level.Paths[0].ObjectIndex = 2;
    level.Spawners.push_back({});
    level.Spawners[0].TIObject = Square(0);
    EXPECT_TRUE(SectionValidator::Check(level, 5).empty());
}

TEST(SectionValidator, EachBrokenRuleIsReportedWithListAndIndex) {
    const struct {
        const char* name;
        std::function<void(TouchItLevel&)> breakIt;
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
                                            l.Spawners[0].TIObject.Material = 8; },
         "Spawners[0].TIObject", "Material 8"},
        {"template outline", [](auto& l) { l.Spawners.push_back({}); l.Spawners[0].TIObject = Square(0);
                                           l.Spawners[0].TIObject.Points.resize(2); },
         "Spawners[0].TIObject", "at least 3 points"},
        {"template with children", [](auto& l) { l.Spawners.push_back({}); l.Spawners[0].TIObject = Square(0);
                                                 l.Spawners[0].TIObject.Children = {0}; },
         "Spawners[0].TIObject", "Children must be empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TouchItLevel level = Sound();
        c.breakIt(level);
        const auto problems = SectionValidator::Check(level, 5);
        ASSERT_FALSE(problems.empty());
        bool found = false;
        for (const auto& p : problems) {
            found = found || (p.where == c.where && p.what.find(c.what) != std::string::npos);
        }
        EXPECT_TRUE(found) << problems[0].where << ": " << problems[0].what;
    }
}

TEST(SectionValidator, EveryProblemIsReportedNotJustTheFirst) {
    TouchItLevel level = Sound();
    level.Objects[0].Material = 99;
    level.Objects[2].ConnectedObject = 40;
    level.Connections.push_back({LevelConnectionType::BOTTOMLEFT, {}});
    EXPECT_EQ(SectionValidator::Check(level, 5).size(), 3u);
}

}  // namespace
}  // namespace qw
