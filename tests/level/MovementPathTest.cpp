/*
 * Moves a platform along its path in a running scene and compares its positions and reported
 * velocity with times worked out by hand. Platform builds a one-section level around the path and
 * keeps the moving object for Where, and the tests then advance frames and look. Speeds are per
 * scaled second, and two scaled seconds pass in a real one, so a speed of 2 covers 4 units in a
 * second of frames.
 */
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "BehaviourFixture.h"
#include "objects/MovementPath.h"
#include "objects/TouchIt.h"

namespace qw::test {
namespace {

class MovementPaths : public BehaviourFixture {
protected:
    // A 2 x 0.5 platform of fixed rock at `at` following the path; returns
    // the behaviour. Extra objects (walls) can be added to `extra`.
    MovementPath* Platform(Vector2 at, std::vector<Vector2> points, PathTypes type, MovementTypes movement,
                           float speed, float pause, std::vector<TouchItObject> extra = {}) {
        TouchItLevel level;
        level.Id = 930;
        level.Objects.push_back(Box("Rock", at, {2, 0.5f}, 1));
        // Extra objects come after the platform, so the first of them is Objects[1], and the
        // path's index 0 remains the platform.
        for (TouchItObject& o : extra) level.Objects.push_back(std::move(o));
        LevelMovementPath path;
        path.Points = std::move(points);
        path.PathType = type;
        path.MovementType = movement;
        path.Speed = speed;
        path.PauseDuration = pause;
        path.IsEnabled = true;
        path.ObjectIndex = 0;
        level.Paths.push_back(path);
        section = &Restore(std::move(level));
        // Restoring fills in ObjectRef, so the object can be taken from the section just after
        // that.
        mover = section->Paths[0].ObjectRef.get();
        return mover->GetComponent<MovementPath>();
    }
    Vector2 Where() const { return mover->transform().position2D(); }

    // Both are null until Platform has run; Where follows mover without a check.
    TouchItLevel* section = nullptr;
    GameObject* mover = nullptr;
};

TEST_F(MovementPaths, LinearGoesUpPausesOneRealSecondAtEachEndAndComesBack) {
    MovementPath* path = Platform({0, 0}, {{0, 0}, {0, 5}}, PathTypes::LINEAR, MovementTypes::MoveTowards, 2, 1);
    // The run cut into stretches of moving and standing still.
    struct Stretch {
        bool moving;
        float seconds;
        float y;  // where it ended
    };
    std::vector<Stretch> stretches;
    float y = Where().y;
    for (int i = 0; i < 280; ++i) {  // 5.6 s: on the way up again
        Frames(1, kFrame);
        // A moving frame covers about 4 x 0.02 = 0.08 units, far above this threshold, which just
        // absorbs rounding.
        const bool moving = std::fabs(Where().y - y) > 1e-5f;
        y = Where().y;
        // A new stretch begins when moving turns to standing or back; otherwise the last one grows
        // in time and takes the new end height.
        if (stretches.empty() || stretches.back().moving != moving) stretches.push_back({moving, 0.0f, y});
        stretches.back().seconds += kFrame;
        stretches.back().y = y;
        EXPECT_NEAR(std::fabs(path->Velocity().y), moving ? 2.0f : 0.0f, 1e-3f) << "per scaled second, 0 standing";
    }
    // Speed 2 a scaled second is 4 units a real second: 1.25 s a leg. It
    // counts as arrived within a tenth of the point.
    const Stretch expected[] = {{true, 1.25f, 5.0f}, {false, 1.0f, 5.0f}, {true, 1.25f, 0.0f}, {false, 1.0f, 0.0f}};
    // The four stretches checked take 1.25 + 1 + 1.25 + 1 = 4.5 s. The fifth, upwards again, has
    // 1.1 s of its 1.25 s leg by the end of the run, so the platform is still moving then.
    ASSERT_GE(stretches.size(), 5u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("stretch " + std::to_string(i));
        EXPECT_EQ(stretches[i].moving, expected[i].moving);
        // Allows for about three frames, since arriving within a tenth ends a leg a little early.
        EXPECT_NEAR(stretches[i].seconds, expected[i].seconds, 0.07f);
        EXPECT_NEAR(stretches[i].y, expected[i].y, MovementPath::s_arriveDistance);
    }
    EXPECT_TRUE(stretches[4].moving);
    EXPECT_TRUE(path->IsMoving());
    EXPECT_NEAR(path->Velocity().y, 2.0f, 1e-3f) << "units per scaled second, upwards again";
    EXPECT_NEAR(Where().x, 0.0f, 1e-4f);
}

struct RouteCase {
    const char* name;
    PathTypes type;
    std::vector<Vector2> points;
    float seconds;
    std::vector<int> visits;  // path points reached, in order
};

// GoogleTest finds this by argument lookup and prints the name in its messages in place of the raw
// bytes of the struct.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class Routes : public MovementPaths, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(Routes, VisitThePointsInTheirOrder) {
    const RouteCase& c = GetParam();
    MovementPath* path = Platform({0, 0}, c.points, c.type, MovementTypes::MoveTowards, 4, 0);
    std::vector<int> visits;
    // The times end between two arrivals. Linear makes six legs in 3.0 s and would finish a
    // seventh at 3.5, past its 3.2. Loop has a diagonal of about 5.66 units taking 0.71 s, so it
    // is back at point 2 after 2.71 s and would next reach point 0 at 3.41, past its 3.1.
    for (int i = 0; i < static_cast<int>(c.seconds / kFrame); ++i) {
        Frames(1, kFrame);
        for (size_t p = 0; p < c.points.size(); ++p) {
            // Frames spent near the same point count once. The start isn't recorded at first,
            // because one frame moves the platform 8 x 0.02 = 0.16 units, beyond the arrival
            // distance.
            if (Vector2::Distance(Where(), c.points[p]) < MovementPath::s_arriveDistance && (visits.empty() || visits.back() != static_cast<int>(p))) {
                visits.push_back(static_cast<int>(p));
            }
        }
    }
    EXPECT_EQ(visits, c.visits);
    // A one way route is over after 1 s of its 3 s, so the platform has long been standing at the
    // last point.
    if (c.type == PathTypes::ONEWAY) {
        EXPECT_FALSE(path->IsMoving());
        EXPECT_EQ(path->Velocity(), Vector2());
    }
}

// Legs of 4 units at 8 units a real second: half a second each.
INSTANTIATE_TEST_SUITE_P(
    PathTypes, Routes,
    ::testing::Values(RouteCase{"Linear", PathTypes::LINEAR, {{0, 0}, {4, 0}, {4, 4}}, 3.2f, {1, 2, 1, 0, 1, 2}},
                      RouteCase{"Loop", PathTypes::LOOP, {{0, 0}, {4, 0}, {4, 4}}, 3.1f, {1, 2, 0, 1, 2}},
                      RouteCase{"OneWay", PathTypes::ONEWAY, {{0, 0}, {4, 0}, {4, 4}}, 3.0f, {1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovementPaths, EasedLegStartsSlowlyAndIsFastestHalfWay) {
    MovementPath* path = Platform({0, 0}, {{0, 0}, {10, 0}}, PathTypes::ONEWAY, MovementTypes::LerpTowards, 2, 0);
    // 10 units at 2 a scaled second: 5 scaled seconds, 2.5 real.
    Run(0.1f);
    const float early = path->Velocity().x;
    // Brings the clock to 1.25 s, half of the 2.5 s leg, where the eased curve is at its middle
    // and so at 5 units.
    Run(1.15f);
    const float middle = path->Velocity().x;
    EXPECT_NEAR(Where().x, 5.0f, 0.25f);
    EXPECT_GT(middle, 3.0f * early);
    EXPECT_GT(middle, 2.0f) << "faster than the even pace in the middle";
    // 2.85 s in all, which is past the end of the leg.
    Run(1.6f);
    // Arrival is anything closer than a tenth, reached slowly on an eased leg.
    EXPECT_NEAR(Where().x, 10.0f, MovementPath::s_arriveDistance);
    EXPECT_FALSE(path->IsMoving());
}

class Reversal : public MovementPaths, public ::testing::WithParamInterface<MovementTypes> {};

TEST_P(Reversal, HalfWayAlongALegTurnsBackFromWhereItIsWithoutPausing) {
    MovementPath* path = Platform({0, 0}, {{0, 0}, {8, 0}}, PathTypes::LINEAR, GetParam(), 2, 1);
    // One second is half of this leg at either kind of movement: 4 of its 8 units. The bounds
    // below make sure that the turn happens away from both ends.
    Run(1.0f);
    const float before = Where().x;
    ASSERT_GT(before, 2.0f);
    ASSERT_LT(before, 6.0f);
    // False means backwards. The path has a pause of 1 s at its ends, so a turn wrongly handled as
    // an arrival would show as standing still.
    path->ChangeDirection(false);
    EXPECT_FALSE(path->ForwardDirection());
    // An eased leg takes one step more to where its clock already was.
    float furthest = before;
    // Three frames are 0.06 s, about a quarter of a unit at the steady pace. That is enough to see
    // the way back begin but well inside the half unit that a jump would exceed.
    for (int i = 0; i < 3; ++i) {
        Frames(1, kFrame);
        furthest = std::max(furthest, Where().x);
    }
    EXPECT_LT(furthest, before + 0.2f) << "turns where it is";
    EXPECT_LT(Where().x, before) << "on its way back";
    EXPECT_GT(Where().x, before - 0.5f) << "from the same place";
    EXPECT_TRUE(path->IsMoving()) << "without a pause";
    Run(0.3f);
    EXPECT_LT(Where().x, before - 0.5f);
}

INSTANTIATE_TEST_SUITE_P(MovementTypes, Reversal,
                         ::testing::Values(MovementTypes::MoveTowards, MovementTypes::LerpTowards),
                         [](const auto& info) { return info.param == MovementTypes::MoveTowards ? "Steady" : "Eased"; });

TEST_F(MovementPaths, StopsAtAFixedWallAndGoesOnOnceItIsGone) {
    // The platform's right edge starts at 1; the wall's left face is at 4.
    MovementPath* path = Platform({0, 0}, {{0, 0}, {8, 0}}, PathTypes::ONEWAY, MovementTypes::MoveTowards, 3, 0,
                                  {Box("Rock", {4.5f, 0}, {1, 3}, 2)});
    // Taken before the run, because the wall is removed through it later.
    TouchIt* wall = section->Objects[1].TouchItRef.get();
    float furthest = 0.0f;
    for (int i = 0; i < 150; ++i) {
        Frames(1, kFrame);
        // Keeps the furthest position, so a brief push into the wall counts even if the platform
        // is back out by the last frame.
        furthest = std::max(furthest, Where().x);
    }
    // The edges touch when the platform's centre is at 3, since its right edge is one unit further
    // on.
    EXPECT_LT(furthest, 3.05f) << "never into the wall";
    EXPECT_GT(Where().x, 2.7f) << "it got to the wall";
    EXPECT_TRUE(path->IsBlocked() || !path->Record.IsEnabled);

    wall->Cleanup();
    // The 5 units left take under a second at 6 units a second. Nothing is called on the path
    // itself: with the wall gone it must take up its way and clear both flags by itself.
    Run(2.0f);
    EXPECT_NEAR(Where().x, 8.0f, MovementPath::s_arriveDistance);
    EXPECT_FALSE(path->IsBlocked());
    EXPECT_TRUE(path->Record.IsEnabled);
}

TEST_F(MovementPaths, PushesMovableBodiesInsteadOfStopping) {
    MovementPath* path = Platform({0, 0}, {{0, 0}, {6, 0}}, PathTypes::ONEWAY, MovementTypes::MoveTowards, 3, 0,
                                  {Box("Wood", {3, 0}, {1, 1}, 2)});
    // The platform's edge meets the box after 1.5 units, so most of the 6 unit way is covered
    // pushing it. That way takes one second of the two.
    Run(2.0f);
    EXPECT_NEAR(Where().x, 6.0f, 1e-3f);
    EXPECT_FALSE(path->IsBlocked());
}

TEST_F(MovementPaths, StandsStillWhilePhysicsIsPausedAndNeverTurns) {
    MovementPath* path = Platform({0, 0}, {{0, 0}, {0, 5}}, PathTypes::LINEAR, MovementTypes::MoveTowards, 2, 0);
    Run(0.2f);
    const Vector2 before = Where();
    // Frames go on but physics steps don't, so the position must stay exactly equal and not merely
    // close.
    scene.SetPhysicsAutoSimulation(false);
    Run(0.5f);
    EXPECT_EQ(Where(), before);
    scene.SetPhysicsAutoSimulation(true);
    // Turned by hand to show that one frame of the path sets the rotation back to 0.
    mover->transform().SetRotation(30.0f);
    Frames(1, kFrame);
    EXPECT_NEAR(mover->transform().rotation(), 0.0f, 1e-3f);
    Run(0.5f);
    EXPECT_GT(Where().y, before.y);
    EXPECT_NEAR(mover->transform().rotation(), 0.0f, 1e-3f);
    EXPECT_TRUE(path->IsMoving());
}

// A switch or button drives a path the way it drives a motor.
TEST_F(MovementPaths, TheObjectBehaviourDrivesItsPath) {
    MovementPath* path = Platform({0, 0}, {{0, 0}, {0, 4}}, PathTypes::LINEAR, MovementTypes::MoveTowards, 2, 0);
    TouchIt* ti = mover->GetComponent<TouchIt>();
    ASSERT_NE(ti, nullptr);
    // Without this link the motor calls below would not reach the path.
    ASSERT_EQ(ti->MovementPath.get(), path) << "restore links the path";

    // Switching the motor off and on must show in the path's own record, the flag that decides
    // whether it runs.
    ti->ActivateMotor(false);
    EXPECT_FALSE(path->Record.IsEnabled);
    ti->ActivateMotor(true);
    EXPECT_TRUE(path->Record.IsEnabled);
    Run(0.5f);
    // Recorded every step: a path's object moves by its path, not by its (fixed) body.
    EXPECT_GT(path->Velocity().y, 0.0f);
    EXPECT_NEAR(ti->PreviousVelocity.y, path->Velocity().y, 1e-4);

    // The flag is passed on as the direction: false turns the path backwards, true forwards again.
    ti->ChangeMotorDirection(false);
    EXPECT_FALSE(path->ForwardDirection());
    ti->ChangeMotorDirection(true);
    EXPECT_TRUE(path->ForwardDirection());
}

}  // namespace
}  // namespace qw::test
