/*
 * Checks the pieces a search is built from: the default set of actions, the finer actions tried
 * around one of them, and the sets left when only some kinds are allowed. Each action turns itself
 * into input events for a given frame and position. The last test sends such events through the
 * solution text and the game's own parser, and they must come back unchanged.
 */
#include <gtest/gtest.h>

#include "player/CharacterTuning.h"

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
        // Rounding puts launches of one direction but different speeds into a single entry. Halves
        // round away from zero, so 22.5 becomes 23 and 67.5 becomes 68, and neighbours end up 22
        // or 23 apart.
        angles.insert(static_cast<int>(std::lround(a.angle)));
        straightUp = straightUp || a.angle == 90.0f;
        EXPECT_GT(a.speed, ActionSet::s_minSpeed);
        EXPECT_LE(a.speed, ActionSet::s_maxSpeed);
        // The drag the events make gives back the aimed speed.
        const auto events = a.Events(10, Vector2(3, 4));
        ASSERT_EQ(events.size(), 3u);
        // Press minus drag, because the pull is opposite to the flight as with a slingshot: a
        // launch at 90 degrees drags straight down.
        const Vector2 drag = events[0].position - events[1].position;
        EXPECT_NEAR(drag.Magnitude() * CharacterTuning::Game().Feel.LaunchScale, a.speed, 1e-3f);
        const float along = std::atan2(drag.y, drag.x) * 180.0f / 3.14159265f;
        // atan2 answers between -180 and 180 while launch angles go up to 360. A launch at 270
        // measures as -90, and the remainder turns the difference of -360 into 0.
        EXPECT_NEAR(std::remainder(along - a.angle, 360.0f), 0.0f, 1e-2f) << a.angle;
        EXPECT_EQ(events[2].position, events[1].position);  // released where the last drag was
    }
    EXPECT_TRUE(straightUp);
    ASSERT_EQ(angles.size(), 16u);
    // Starting one full turn below the largest angle includes the gap across 0 in the check. With
    // a largest angle of 338 this is -22, and a smallest of 0 gives a gap of 22.
    int previous = *angles.rbegin() - 360;
    for (int angle : angles) {
        EXPECT_NEAR(angle - previous, 22.5, 0.5);  // no gap in the circle
        previous = angle;
    }
}

TEST(ActionSetTest, RefinementAimsBetweenTheCoarseSteps) {
    const ActionSet set = ActionSet::Default({});
    // The count is a grid of three angles by three speeds without the action itself, so 8. At
    // speed 25 the upper row falls onto the middle one, which leaves 3 by 2 less one, so 5. A tap
    // has nothing to aim and gives none. For launches the second round halves both steps.
    const struct {
        SolveAction action;
        int round;
        float angleStep, speedStep;
        size_t count;
    } cases[] = {
        {{SolveAction::Kind::Launch, 90.0f, 13.0f}, 1, 11.25f, 2.5f, 8},
        {{SolveAction::Kind::Launch, 90.0f, 13.0f}, 2, 5.625f, 1.25f, 8},
        // At full strength the stronger row clamps onto the action's own
        // strength: only the turns and the weaker row are left.
        {{SolveAction::Kind::Launch, 0.0f, 25.0f}, 1, 11.25f, 2.5f, 5},
        {{SolveAction::Kind::HoldLaunch, 90.0f, 15.0f}, 1, 22.5f, 5.0f, 8},
        {{SolveAction::Kind::Tap, 90.0f, 0.0f}, 1, 0.0f, 0.0f, 0},
    };
    for (const auto& c : cases) {
        const std::vector<SolveAction> refined = set.Refine(c.action, c.round);
        EXPECT_EQ(refined.size(), c.count) << c.action.Describe() << " round " << c.round;
        std::set<std::pair<float, float>> distinct;
        for (const SolveAction& a : refined) {
            EXPECT_EQ(a.kind, c.action.kind);
            // The remainder measures the turn the short way round: 348.75 against 0 is 11.25, not
            // 348.75.
            const float turn = std::fabs(std::remainder(a.angle - c.action.angle, 360.0f));
            EXPECT_TRUE(std::fabs(turn) < 1e-3f || std::fabs(turn - c.angleStep) < 1e-3f) << a.Describe();
            EXPECT_LE(std::fabs(a.speed - c.action.speed), c.speedStep + 1e-3f) << a.Describe();
            EXPECT_GE(a.angle, 0.0f);
            EXPECT_LT(a.angle, 360.0f);
            EXPECT_GT(a.speed, ActionSet::s_minSpeed);
            EXPECT_LE(a.speed, ActionSet::s_maxSpeed);
            // The insert fails on a pair already seen, which is how two rows clamped to the same
            // speed would show up.
            EXPECT_TRUE(distinct.insert({a.angle, a.speed}).second) << "twice: " << a.Describe();
            EXPECT_FALSE(a.angle == c.action.angle && a.speed == c.action.speed);
        }
    }
}

TEST(ActionSetTest, RestrictedSetsHoldOnlyTheActionsAllowed) {
    // Launches are counted by Launches() rather than by one kind. Neither tap nor wait adds to the
    // 64, and hold alone has none, but the full list has 16 more.
    const struct {
        const char* list;
        size_t launches, taps, holds, waits;
    } cases[] = {
        {"launch", 64, 0, 0, 0},
        {"launch,tap", 64, 1, 0, 0},
        {"tap", 0, 1, 0, 0},
        {"hold", 0, 0, 1, 0},
        {"wait,launch", 64, 0, 0, 1},
        {"launch,tap,hold,wait", 64 + 16, 1, 1, 1},
    };
    for (const auto& c : cases) {
        size_t launches = 0, taps = 0, holds = 0, waits = 0;
        const ActionSet set = ActionSet::Default(ActionSet::ParseAllowed(c.list));
        for (const SolveAction& a : set.Actions()) {
            launches += a.Launches() ? 1 : 0;
            taps += a.kind == SolveAction::Kind::Tap ? 1 : 0;
            holds += a.kind == SolveAction::Kind::Hold ? 1 : 0;
            waits += a.kind == SolveAction::Kind::Wait ? 1 : 0;
            // This holds in both directions: a wait must produce no events, and every other action
            // must produce some.
            EXPECT_EQ(a.Events(10, Vector2()).empty(), a.kind == SolveAction::Kind::Wait) << a.Describe();
        }
        EXPECT_EQ(launches, c.launches) << c.list;
        EXPECT_EQ(taps, c.taps) << c.list;
        EXPECT_EQ(holds, c.holds) << c.list;
        EXPECT_EQ(waits, c.waits) << c.list;
    }
    // One unknown name refuses the whole list, even next to a valid one.
    EXPECT_THROW(ActionSet::ParseAllowed("launch,jump"), std::invalid_argument);
    EXPECT_THROW(ActionSet::ParseAllowed(""), std::invalid_argument);
}

TEST(SolutionFileTest, TheGameReadsBackTheExactFloatsPlayed) {
    std::vector<InputScript::Event> events;
    const ActionSet set = ActionSet::Default({});
    for (const SolveAction& a : set.Actions()) {
        // Each action starts one frame after the last event so far. A wait adds no events and so
        // leaves the next start where it was.
        const long next = events.empty() ? 0 : events.back().frame + 1;
        // Neither coordinate is exact in binary, so printing too few digits would change it. Nine
        // significant digits are enough to bring any float back.
        for (const InputScript::Event& e : a.Events(next, Vector2(0.1f, -1234.567f))) {
            events.push_back(e);
        }
    }
    // The two comment lines must be skipped by the parser, or the event count would not match.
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
