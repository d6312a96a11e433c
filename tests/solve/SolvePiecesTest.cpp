#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "solve/ActionSet.h"
#include "solve/SolutionFile.h"

namespace qw {
namespace {

TEST(ActionSetTest, LaunchesCoverEveryDirectionAndTheSlingshotsRange) {
    const ActionSet set = ActionSet::Default({});
    std::set<int> angles;
    bool straightUp = false;
    for (const SolveAction& a : set.Actions()) {
        if (a.kind != SolveAction::Kind::Launch) continue;
        angles.insert(static_cast<int>(std::lround(a.angle)));
        straightUp = straightUp || a.angle == 90.0f;
        EXPECT_GT(a.speed, ActionSet::s_minSpeed);
        EXPECT_LE(a.speed, ActionSet::s_maxSpeed);
        // The drag the events make gives back the aimed speed.
        const auto events = a.Events(10, Vector2(3, 4));
        ASSERT_EQ(events.size(), 3u);
        const Vector2 drag = events[0].position - events[1].position;
        EXPECT_NEAR(drag.Magnitude() * SolveAction::s_launchVectorScale, a.speed, 1e-3f);
        const float along = std::atan2(drag.y, drag.x) * 180.0f / 3.14159265f;
        EXPECT_NEAR(std::remainder(along - a.angle, 360.0f), 0.0f, 1e-2f) << a.angle;
        EXPECT_EQ(events[2].position, events[1].position);  // released where the last drag was
    }
    EXPECT_TRUE(straightUp);
    ASSERT_EQ(angles.size(), 24u);
    int previous = *angles.rbegin() - 360;
    for (int angle : angles) {
        EXPECT_EQ(angle - previous, 15);  // no gap in the circle
        previous = angle;
    }
}

TEST(ActionSetTest, RestrictedSetsHoldOnlyTheActionsAllowed) {
    const struct {
        const char* list;
        size_t launches, taps, holds;
    } cases[] = {
        {"launch", 96, 0, 0},
        {"launch,tap", 96, 1, 0},
        {"tap", 0, 1, 0},
        {"hold", 0, 0, 1},
        {"launch,tap,hold", 96 + 24, 1, 1},
    };
    for (const auto& c : cases) {
        size_t launches = 0, taps = 0, holds = 0;
        const ActionSet set = ActionSet::Default(ActionSet::ParseAllowed(c.list));
        for (const SolveAction& a : set.Actions()) {
            launches += a.Launches() ? 1 : 0;
            taps += a.kind == SolveAction::Kind::Tap ? 1 : 0;
            holds += a.kind == SolveAction::Kind::Hold ? 1 : 0;
        }
        EXPECT_EQ(launches, c.launches) << c.list;
        EXPECT_EQ(taps, c.taps) << c.list;
        EXPECT_EQ(holds, c.holds) << c.list;
    }
    EXPECT_THROW(ActionSet::ParseAllowed("launch,jump"), std::invalid_argument);
    EXPECT_THROW(ActionSet::ParseAllowed(""), std::invalid_argument);
}

TEST(SolutionFileTest, TheGameReadsBackTheExactFloatsPlayed) {
    std::vector<InputScript::Event> events;
    const ActionSet set = ActionSet::Default({});
    for (const SolveAction& a : set.Actions()) {
        const long next = events.empty() ? 0 : events.back().frame + 1;
        for (const InputScript::Event& e : a.Events(next, Vector2(0.1f, -1234.567f))) {
            events.push_back(e);
        }
    }
    const InputScript read = InputScript::Parse(SolutionFile::Format(events, {"a comment", "another"}), "test");
    ASSERT_EQ(read.events().size(), events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(read.events()[i].frame, events[i].frame);
        EXPECT_EQ(read.events()[i].kind, events[i].kind);
        EXPECT_TRUE(read.events()[i].world);
        // Bit for bit: a rounded coordinate would replay a different launch.
        EXPECT_EQ(read.events()[i].position.x, events[i].position.x);
        EXPECT_EQ(read.events()[i].position.y, events[i].position.y);
    }
}

}  // namespace
}  // namespace qw
