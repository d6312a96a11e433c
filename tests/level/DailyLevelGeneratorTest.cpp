/*
 * Checks how DailyLevelGenerator::Choose stacks sections into a climb, using sections built in
 * memory that carry an id and connection types but no positions. The tests fill the fixture's
 * sections; its Choose seeds the shared Random, passes pointers to them and returns the chosen ids
 * from bottom to top. A join holds when a top corner of the lower section matches a bottom corner
 * of the upper one: TOPRIGHT meets BOTTOMLEFT, TOPLEFT meets BOTTOMRIGHT. The rich pool is checked
 * by properties over many seeds, the small pools by exact ids.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/Logger.h"
#include "engine/Random.h"
#include "level/DailyLevelGenerator.h"
#include "level/TouchItLevel.h"

namespace qw {
namespace {

using T = LevelConnectionType;

TouchItLevel Section(int id, std::initializer_list<T> types) {
    TouchItLevel level;
    level.Id = id;
    for (T t : types) level.Connections.push_back({t, {}});
    return level;
}

// Sections stay alive in the fixture; the generator sees pointers to them.
class DailyPool : public ::testing::Test {
protected:
    void SetUp() override { Logger::SetQuiet(true); }
    void TearDown() override { Logger::SetQuiet(false); }

    void Add(int id, std::initializer_list<T> types) { sections.push_back(Section(id, types)); }
    std::vector<int> Choose(int count, int seed) {
        // The pointers are gathered afresh for each call, since a later Add can move the vector's
        // storage and leave older ones dangling.
        std::vector<const TouchItLevel*> pool;
        for (const auto& s : sections) pool.push_back(&s);
        // Random's state is shared, so it is set right before the choice; otherwise the result
        // would depend on earlier calls.
        Random::InitState(seed);
        return DailyLevelGenerator::Choose(pool, count);
    }
    const TouchItLevel& ById(int id) const {
        // The id must have been added before, as the iterator is dereferenced straight away.
        return *std::find_if(sections.begin(), sections.end(), [id](const TouchItLevel& s) { return s.Id == id; });
    }
    // A pool with plenty of every drift kind; every middle section can be
    // left at either top corner.
    void AddRichPool() {
        Add(1, {T::TOPLEFT, T::TOPRIGHT});
        Add(2, {T::TOPLEFT, T::TOPRIGHT});
        Add(3, {T::BOTTOMLEFT, T::BOTTOMRIGHT});
        for (int i = 0; i < 6; ++i) {
            // The bottom connection comes first: the drift check reads Connections[0] to learn
            // from which side a middle section is entered.
            Add(10 + i, {T::BOTTOMLEFT, T::TOPLEFT, T::TOPRIGHT});
            Add(20 + i, {T::BOTTOMRIGHT, T::TOPLEFT, T::TOPRIGHT});
        }
    }

    std::vector<TouchItLevel> sections;
};

TEST_F(DailyPool, LevelsStartAndEndWithTheirKindAndEveryJoinMeets) {
    AddRichPool();
    const struct {
        int count;
        // Sections expected in the level. A count of 1 still gives 2, because a level has both a
        // start and an end.
        size_t length;
    } cases[] = {{1, 2}, {2, 2}, {3, 3}, {5, 5}, {9, 9}};
    for (const auto& c : cases) {
        for (int seed = 0; seed < 40; ++seed) {
            const std::vector<int> ids = Choose(c.count, seed);
            SCOPED_TRACE("count " + std::to_string(c.count) + " seed " + std::to_string(seed));
            // An ASSERT, because the iterator arithmetic and size() - 2 below need at least two
            // ids.
            ASSERT_EQ(ids.size(), c.length);
            EXPECT_TRUE(ById(ids.front()).IsStartSection());
            EXPECT_TRUE(ById(ids.back()).IsEndSection());
            std::set<int> middles(ids.begin() + 1, ids.end() - 1);
            EXPECT_EQ(middles.size(), ids.size() - 2) << "a middle section repeats";
            int drift = 0;
            for (size_t i = 1; i < ids.size(); ++i) {
                const TouchItLevel& below = ById(ids[i - 1]);
                const TouchItLevel& above = ById(ids[i]);
                const bool meets = std::any_of(above.Connections.begin(), above.Connections.end(), [&](auto& b) {
                    return std::any_of(below.Connections.begin(), below.Connections.end(),
                                       [&](auto& t) { return b.IsConnectionMatch(t); });
                });
                EXPECT_TRUE(meets) << ids[i] << " on " << ids[i - 1];
                // The top section is left out: ends have both bottom corners, so Connections[0]
                // would not tell which one is used. Entering right, right, left gives a drift of
                // 1, 2, 1; a third right in a row from the start would give 3 and fail.
                if (i + 1 < ids.size()) {
                    // Entering at the bottom left puts a section to the right.
                    drift += above.Connections[0].ConnectionType == T::BOTTOMLEFT ? 1 : -1;
                    EXPECT_LE(std::abs(drift), 2) << "the climb wanders off sideways";
                }
            }
        }
    }
}

TEST_F(DailyPool, SameSeedSameLevelAndSeedsDiffer) {
    AddRichPool();
    std::set<std::vector<int>> levels;
    for (int seed = 0; seed < 20; ++seed) {
        const auto first = Choose(5, seed);
        EXPECT_EQ(first, Choose(5, seed));
        levels.insert(first);
    }
    // Different seeds may land on the same level, so more than 10 distinct levels out of 20 are
    // enough.
    EXPECT_GT(levels.size(), 10u);
}

TEST_F(DailyPool, DryPoolsMakeAShorterLevel) {
    const struct {
        const char* name;
        std::vector<std::pair<int, std::vector<T>>> pool;
        std::vector<int> expected;
    } cases[] = {
        {"one middle for three places",
         {{1, {T::TOPRIGHT}}, {5, {T::BOTTOMLEFT, T::TOPRIGHT}}, {9, {T::BOTTOMLEFT, T::BOTTOMRIGHT}}},
         {1, 5, 9}},
        {"top-left exit with only right-going middles",
         {{1, {T::TOPLEFT}}, {5, {T::BOTTOMLEFT, T::TOPRIGHT}}, {9, {T::BOTTOMLEFT, T::BOTTOMRIGHT}}},
         {1, 9}},
        {"only left-to-left continues a top-right exit",
         {{1, {T::TOPRIGHT}}, {5, {T::BOTTOMLEFT, T::TOPLEFT}}, {6, {T::BOTTOMRIGHT, T::TOPLEFT}},
          {9, {T::BOTTOMLEFT, T::BOTTOMRIGHT}}},
         {1, 5, 6, 9}},
        {"no end section", {{1, {T::TOPRIGHT}}, {5, {T::BOTTOMLEFT, T::TOPRIGHT}}}, {1, 5}},
        {"no start section", {{5, {T::BOTTOMLEFT, T::TOPRIGHT}}, {9, {T::BOTTOMLEFT}}}, {}},
    };
    // Five places ask for a start, three middles and an end. In the left-to-left case 1 leaves at
    // the top right, so 5 fits by its bottom left; 5 leaves at the top left, so 6 fits by its
    // bottom right; no unused middle is left and 9 closes the level.
    for (const auto& c : cases) {
        sections.clear();
        for (const auto& [id, types] : c.pool) {
            TouchItLevel s;
            s.Id = id;
            for (T t : types) s.Connections.push_back({t, {}});
            sections.push_back(s);
        }
        EXPECT_EQ(Choose(5, 3), c.expected) << c.name;
    }
}

TEST_F(DailyPool, SectionsThatFailedToLoadTakeNoPart) {
    Add(1, {T::TOPRIGHT});
    Add(9, {T::BOTTOMLEFT});
    Random::InitState(1);
    EXPECT_EQ(DailyLevelGenerator::Choose({nullptr, &sections[0], nullptr, &sections[1]}, 2), (std::vector<int>{1, 9}));
}

}  // namespace
}  // namespace qw
