#include <gtest/gtest.h>

#include "solve/RouteBook.h"

namespace qw {
namespace {

Outcome At(float x, float y, int jumps, float time, Outcome::Status status = Outcome::Status::Settled) {
    Outcome o;
    o.status = status;
    o.position = Vector2(x, y);
    o.jumps = jumps;
    o.time = time;
    return o;
}

TEST(RouteBookTest, FindsWhatIsLeftFromTheCheapestPlaceInTheCell) {
    RouteBook routes;
    // Start (0.5, 0.5), then (3.5, 5.5), (3.2, 9.5), goal after 4 jumps.
    routes.Add(At(0.5f, 0.5f, 0, 0.0f), {At(3.5f, 5.5f, 1, 1.0f), At(3.2f, 9.5f, 3, 2.0f),
                                          At(3.5f, 12.5f, 4, 3.0f, Outcome::Status::Goal)});
    // A second way through the same cell at (3, 5), quicker from there.
    routes.Add(At(3.7f, 5.2f, 5, 6.0f), {At(3.5f, 12.5f, 6, 6.5f, Outcome::Status::Goal)});
    // Not a route: it never gets to the goal.
    routes.Add(At(7.5f, 7.5f, 0, 0.0f), {At(7.5f, 8.5f, 1, 1.0f)});
    const struct {
        const char* what;
        Outcome at;
        bool found;
        int jumps;
        float time;
    } cases[] = {
        {"a route's start", At(0.1f, 0.9f, 9, 9.0f), true, 4, 3.0f},
        {"the cheaper of two routes in one cell", At(3.1f, 5.9f, 9, 9.0f), true, 1, 0.5f},
        {"further along", At(3.9f, 9.1f, 9, 9.0f), true, 1, 1.0f},
        {"off every route", At(4.5f, 9.5f, 9, 9.0f), false, 0, 0.0f},
        {"the goal is no place to go on from", At(3.5f, 12.5f, 9, 9.0f), false, 0, 0.0f},
        {"on a way that never gets there", At(7.5f, 7.5f, 0, 0.0f), false, 0, 0.0f},
        {"dead where a route passes", At(3.5f, 5.5f, 1, 1.0f, Outcome::Status::Dead), false, 0, 0.0f},
    };
    for (const auto& c : cases) {
        const std::optional<BeamSearch::Rest> rest = routes.Find(c.at, 1.0f);
        ASSERT_EQ(rest.has_value(), c.found) << c.what;
        if (c.found) {
            EXPECT_EQ(rest->jumps, c.jumps) << c.what;
            EXPECT_FLOAT_EQ(rest->time, c.time) << c.what;
        }
    }
    // Attached or not is a cell of its own, as in the search.
    Outcome attached = At(0.5f, 0.5f, 0, 0.0f);
    attached.attached = true;
    EXPECT_FALSE(routes.Find(attached, 1.0f).has_value());
}

}  // namespace
}  // namespace qw
