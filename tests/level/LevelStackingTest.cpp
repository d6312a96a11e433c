/*
 * Builds levels from section files and checks the result: where sections land, how save points are
 * numbered, where goal, extents and character end up, and what remains when a load fails. A test
 * describes sections in memory, WriteSections puts them on disk and empties the list, and
 * LevelManager then loads them by number. References returned by Section therefore hold just until
 * WriteSections. Events closes the trace before reading it, so tests call it after the loads they
 * ask about.
 */
#include "LevelFixture.h"

#include <algorithm>
#include <functional>

#include "engine/Random.h"
#include "engine/render/Camera.h"
#include "level/LevelSavePoint.h"
#include "player/PlayerController.h"

namespace qw::test {
namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class LevelStacking : public LevelFixture {};

// Needs a loaded object: ObjRef is empty in records the test has merely described.
Vector3 WorldOf(const TouchItObject& obj) { return obj.ObjRef->transform().position(); }

TEST_F(LevelStacking, UpperSectionMeetsTheLowerAtTheChosenConnection) {
    Section(900, {{T::TOPRIGHT, {10, 30}}}, {{{-3, 1}, 0}});
    TouchItLevel& upper = Section(901, {{T::BOTTOMLEFT, {-2, 0}}}, {{{4, 2}, 0}});
    // Added through the reference before the write. The floor made by Section stays at index 0, so
    // the rock is at index 1.
    upper.Objects.push_back(Box("Rock", {5, 6}, {2, 1}, 2));
    WriteSections();

    const auto sections = LevelManager::LoadLevelSections(*levels->LevelParent, materials, {900, 901}, "Debug");
    ASSERT_EQ(sections.size(), 2u);
    // Depth comes from the material, so the expected z values are read from the list and not
    // written as numbers.
    const float rockZ = materials.Materials[static_cast<size_t>(Material("Rock"))]->ZOffset;
    const float groundZ = materials.Materials[static_cast<size_t>(Material("Ground"))]->ZOffset;
    // The upper section moved by (10, 30) - (-2, 0); the lower stayed, half a unit deeper.
    EXPECT_EQ(WorldOf(sections[1]->Objects[1]), Vector3(17, 36, rockZ));
    EXPECT_EQ(WorldOf(sections[1]->Objects[0]), Vector3(12, 29.5f, groundZ));
    EXPECT_EQ(WorldOf(sections[0]->Objects[0]), Vector3(0, -0.5f, groundZ - 0.5f));
    // Save point records are world positions from here on, and their objects agree.
    EXPECT_EQ(sections[0]->SavePoints[0].Position, Vector2(-3, 1));
    // (4, 2) in the file plus the section's move of (12, 30).
    EXPECT_EQ(sections[1]->SavePoints[0].Position, Vector2(16, 32));
    ASSERT_TRUE(sections[1]->SavePoints[0].Ref);
    EXPECT_EQ(sections[1]->SavePoints[0].Ref->transform().position2D(), Vector2(16, 32));
    // Connection records stay in file coordinates.
    EXPECT_EQ(sections[1]->Connections[0].Position, Vector2(-2, 0));
}

TEST_F(LevelStacking, SectionsThatDoNotMeetStayWithTheirSavePoints) {
    // Leaves at the top left, which a bottom left entry doesn't meet.
    Section(900, {{T::TOPLEFT, {-7, 20}}});
    Section(901, {{T::BOTTOMLEFT, {-7, 0}}, {T::TOPRIGHT, {7, 20}}}, {{{2, 1}, 0}});
    Section(902, {{T::BOTTOMLEFT, {-7, 0}}}, {{{3, 1}, 0}});
    WriteSections();

    const auto sections = LevelManager::LoadLevelSections(*levels->LevelParent, materials, {900, 901, 902}, "Debug");
    ASSERT_EQ(sections.size(), 3u);
    // Subtracting the lone bottom connection would move 901 by (0, 0) - (-7, 0) = (7, 0). It must
    // stay unmoved instead, and its save point with it.
    EXPECT_EQ(WorldOf(sections[1]->Objects[0]).XY(), Vector2(0, -0.5f));
    EXPECT_EQ(sections[1]->SavePoints[0].Position, Vector2(2, 1)) << "the save point left its section behind";
    // The next section stacks on where 901 really is.
    EXPECT_EQ(sections[2]->SavePoints[0].Position, Vector2(17, 21));
    // Read last, because this closes the trace that the load above was writing to.
    const auto errors = Events("log");
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const auto& e) {
        return e["message"] == "Invalid previous section!";
    }));
}

TEST_F(LevelStacking, SavePointsAreNumberedFromTheBottomUp) {
    // File ids 0 in every section, and the lower of two points listed second.
    Section(900, {{T::TOPRIGHT, {7, 20}}}, {{{0, 8}, 0}, {{0, 1}, 0}});
    Section(901, {{T::BOTTOMLEFT, {-7, 0}}, {T::TOPRIGHT, {7, 20}}}, {{{0, 1}, 0}});
    Section(902, {{T::BOTTOMLEFT, {-7, 0}}}, {{{0, 1}, 0}});
    Section(903, {}, {{{0, 1}, 5}, {{0, 9}, 5}});
    WriteSections();

    const auto stacked = LevelManager::LoadLevelSections(*levels->LevelParent, materials, {900, 901, 902}, "Debug");
    std::vector<std::pair<int, float>> ids;
    for (const auto& s : stacked) {
        for (const auto& p : s->SavePoints) {
            ids.push_back({p.Id, p.Position.y});
            ASSERT_TRUE(p.Ref);
            EXPECT_EQ(p.Ref->Record.Id, p.Id);
        }
    }
    // The list keeps file order while the ids follow height. In 900 the point at y 8 is listed
    // first but gets 1, and the one at y 1 gets 0. The next two sections are 20 and 40 units up,
    // so their points at y 1 come to 21 and 41.
    EXPECT_EQ(ids, (std::vector<std::pair<int, float>>{{1, 8}, {0, 1}, {2, 21}, {3, 41}}));

    const auto single = LevelManager::LoadLevelSections(*levels->LevelParent, materials, {903}, "Debug");
    // A section loaded alone keeps the ids of its file, even when two points share one.
    EXPECT_EQ(single[0]->SavePoints[0].Id, 5);
    EXPECT_EQ(single[0]->SavePoints[1].Id, 5);
}

TEST_F(LevelStacking, TheGoalIsInTheHighestSectionWithOneAndExtentsEncloseTheLevel) {
    // 900 and 902 are written but take no part in the load below, which stacks 901 between the two
    // common sections.
    TouchItLevel& bottom = Section(900, {{T::TOPRIGHT, {7, 20}}}, {{{0, 1}, 0}});
    bottom.Objects.push_back(Box("Goal", {0, 10}, {1, 1}, 2));
    TouchItLevel& middle = Section(901, {{T::BOTTOMLEFT, {-7, 0}}, {T::TOPRIGHT, {7, 20}}});
    middle.Objects.push_back(Box("Goal", {3, 12}, {1, 1}, 2));
    middle.Objects.push_back(Box("Goal", {-3, 15}, {1, 1}, 3));
    Section(902, {{T::BOTTOMLEFT, {-7, 0}}});
    WriteSections();
    flow->Mode = GameMode::Debug;
    // Picks the save point of the common bottom section, the one point in this stack.
    levels->SetSpawnPointId(0);
    // The debug loader adds the common top section above a section that leaves at the top.
    Section(LevelManager::s_commonTopSection, {{T::BOTTOMLEFT, {-7, 0}}});
    // A second batch: the first write emptied the list, so the next one writes just the two common
    // sections.
    Section(LevelManager::s_commonBottomSection, {{T::TOPRIGHT, {7, 20}}}, {{{0, 1}, 0}});
    WriteSections();
    ASSERT_TRUE(levels->LoadDebugLevel(901, true));
    ASSERT_NE(levels->GoalObject(), nullptr);
    EXPECT_EQ(levels->GoalObject()->transform().position2D(), Vector2(17, 32)) << "first goal of 901, above 47";
    // The goals of 901 lie at heights 12 and 15 in the file and the section is raised by 20, so
    // the last one listed gives 35, while the goal object is the first, at 32.
    EXPECT_EQ(LevelManager::LoadedLevelStats.GoalHeight, 35.0f) << "the last goal counted";
    EXPECT_FALSE(levels->GoalVisible()) << "no camera";
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetPixelSize(320, 180);
    camera->SetOrthographicSize(5);
    // The goal at (17, 32) is then 2 units from the camera's centre on both axes. From the origin,
    // tried next, it is 32 units up, far outside a view of size 5.
    cameraObject->transform().SetPosition(Vector3(15, 30, -10));
    EXPECT_TRUE(levels->GoalVisible());
    cameraObject->transform().SetPosition(Vector3(0, 0, -10));
    EXPECT_FALSE(levels->GoalVisible());

    // Ground 20 wide under each origin: 47 at (0, 0), 901 at (14, 20), 46 at (28, 40).
    EXPECT_EQ(levels->LevelExtentMin()->position2D(), Vector2(-10, -1));
    // 46 reaches furthest: 28 + 10 to the right, and its floor's upper face is at 40. The higher
    // goal ends at 35.5, so it doesn't raise the corner.
    EXPECT_EQ(levels->LevelExtentMax()->position2D(), Vector2(38, 40));
    EXPECT_EQ(scene.Find("LevelExtentMin"), &levels->LevelExtentMin()->gameObject());
}

TEST_F(LevelStacking, AStackOfGivenSectionsIsRebuiltTheSameOnRetry) {
    // Two tops meeting two bottoms: the join is drawn at random.
    Section(900, {{T::TOPLEFT, {-7, 20}}, {T::TOPRIGHT, {7, 20}}}, {{{0, 1}, 0}});
    // Bottom left on top right moves 901 by (14, 20), bottom right on top left by (-14, 20). 902
    // then adds (14, 20), so its save point ends at (28, 41) or (0, 41), and comparing that one
    // position tells the two layouts apart.
    Section(901, {{T::BOTTOMLEFT, {-7, 0}}, {T::BOTTOMRIGHT, {7, 0}}, {T::TOPRIGHT, {7, 20}}}, {{{0, 1}, 0}});
    Section(902, {{T::BOTTOMLEFT, {-7, 0}}}, {{{0, 1}, 0}});
    WriteSections();
    flow->Mode = GameMode::Debug;
    ASSERT_TRUE(levels->LoadSectionStack({900, 901, 902}, true));
    ASSERT_EQ(levels->LevelSections().size(), 3u);
    std::vector<int> ids;
    for (const auto& section : levels->LevelSections()) {
        ids.push_back(section->Id);
    }
    EXPECT_EQ(ids, (std::vector<int>{900, 901, 902})) << "no common sections added";
    const Vector2 top = levels->LevelSections()[2]->SavePoints[0].Position;
    for (int i = 0; i < 5; ++i) {
        // Moves the generator on, so a retry that drew again from where play left it could land on
        // the other layout.
        Random::Range(0, 100);  // play draws from the same generator
    }
    levels->RetryLevel(true);
    ASSERT_EQ(levels->LevelSections().size(), 3u);
    EXPECT_EQ(levels->LevelSections()[2]->SavePoints[0].Position, top);
    // A stack given by its sections has no place in the catalogue, which shows as level number -1.
    EXPECT_EQ(LevelManager::CurrentLevelNumber(), -1);
    EXPECT_FALSE(levels->LoadSectionStack({900, 955}, true)) << "a missing section";
}

TEST_F(LevelStacking, CatalogueGoalsReplaceTheSectionSums) {
    // The files must cover the sections that level 24 lists, in the same order from the bottom up,
    // so that neighbours meet.
    ChainSections({47, 83, 79, 80, 84, 46});
    ASSERT_TRUE(levels->LoadRegularLevel(24, true));
    EXPECT_EQ(LevelManager::CurrentLevelNumber(), 24);
    EXPECT_EQ(levels->GetTimeGoal(), 50.0f);
    EXPECT_EQ(levels->GetJumpGoal(), 15);
    EXPECT_EQ(levels->LevelSections().size(), 6u);

    // A generated stack keeps the sums.
    ChainSections({59, 61, 60});
    // 47 and 46 are still on disk from the first chain. The call goes straight to the section
    // loader and not through a level number, so no catalogue goals replace the sums.
    LevelManager::LoadLevelSections(*levels->LevelParent, materials, {47, 59, 61, 60, 46}, "2027-03-01");
    EXPECT_EQ(LevelManager::LoadedLevelStats.GoalTime, 51.0f);
    EXPECT_EQ(LevelManager::LoadedLevelStats.GoalJumps, 12);

    const auto loads = Events("load");
    ASSERT_FALSE(loads.empty());
    // The first load event belongs to level 24; the direct load came after it.
    EXPECT_EQ(loads[0]["key"], "19");
    EXPECT_EQ(loads[0]["sections"], nlohmann::json({47, 83, 79, 80, 84, 46}));
}

TEST_F(LevelStacking, LevelsThatCannotBeBuiltChangeNothingOrLeaveNothing) {
    ChainSections({47, 44, 46});
    ASSERT_TRUE(levels->LoadRegularLevel(6, true));
    // Kept to compare by address: a refused load must leave this very object in place, not an
    // equal new one.
    const GameObject* character = players->Player();
    ASSERT_NE(character, nullptr);

    EXPECT_FALSE(levels->LoadRegularLevel(45, true));
    // This refusal comes before the current level is touched, so number, character and sections
    // are those of level 6.
    EXPECT_EQ(LevelManager::CurrentLevelNumber(), 6);
    EXPECT_EQ(players->Player(), character);
    EXPECT_EQ(levels->LevelSections().size(), 3u);

    // Level 7 needs section 45, which is not there.
    EXPECT_FALSE(levels->LoadRegularLevel(7, true));
    // This failure comes after the old level is gone. Neither its sections nor the objects of a
    // half-built stack may remain, which the global list of touchable objects would show.
    EXPECT_TRUE(levels->LevelSections().empty());
    EXPECT_TRUE(TouchIt::s_allObjects.empty());
}

TEST_F(LevelStacking, TheCharacterStartsAtTheChosenOrLowestSavePoint) {
    // The debug loader puts the common top section over a section that leaves at the top.
    Section(900, {{T::TOPRIGHT, {7, 20}}}, {{{-4, 6}, 0}, {{-2, 2}, 0}});
    Section(LevelManager::s_commonTopSection, {{T::BOTTOMLEFT, {-7, 0}}}, {{{1, 3}, 0}});
    Section(902, {}, {{{3, 9}, 4}, {{5, 2}, 7}});
    Section(903, {});
    WriteSections();
    flow->Mode = GameMode::Debug;
    GameObject* camera = scene.CreateObject("Main Camera");
    camera->transform().SetPosition(Vector3(0, 0, -10));
    camera->AddComponent<Camera>();

    // The common top section is moved by (7, 20) - (-7, 0) = (14, 20), so its save point at (1, 3)
    // becomes (15, 23). Section 902 stands alone with ids 4 and 7; asking for 3 finds neither and
    // falls back to the lower point, id 7 at (5, 2).
    const struct {
        int section;
        int spawn;
        bool created;
        Vector2 at;
    } cases[] = {
        {900, 2, true, {15, 23}},  // stacked: 0 at y 2, 1 at y 6, 2 in the top section
        {900, 0, true, {-2, 2}},
        {900, 9, true, {-2, 2}},   // no such id: the lowest
        {902, 4, true, {3, 9}},    // one section keeps its file ids
        {902, 3, true, {5, 2}},
        {903, 0, false, {}},       // no save point, no character
    };
    // The loads follow one another without a reset, so the last case also proves that the
    // character of the case before it is removed.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.section) + " at save point " + std::to_string(c.spawn));
        levels->SetSpawnPointId(c.spawn);
        ASSERT_TRUE(levels->LoadDebugLevel(c.section, false));
        if (!c.created) {
            EXPECT_EQ(players->Player(), nullptr);
            continue;
        }
        ASSERT_NE(players->Player(), nullptr);
        // The character drops onto what lies below the save point and sticks there.
        const Vector2 at = players->Player()->transform().position2D();
        EXPECT_FLOAT_EQ(at.x, c.at.x);
        // The save point is the upper bound and the reach of the spawn ray the lower one. From
        // (-2, 2) over the floor at height 0, for instance, the character's centre comes to rest
        // near 1.05.
        EXPECT_LE(at.y, c.at.y);
        EXPECT_GT(at.y, c.at.y - PlayerController::s_spawnRayDistance);
        ASSERT_NE(players->Controller(), nullptr);
        EXPECT_TRUE(players->Controller()->IsAttached());
        // The camera takes the height of the save point, not that of the character after its drop,
        // and keeps its own depth of -10.
        EXPECT_EQ(camera->transform().position(), Vector3(c.at, -10)) << "the camera jumps to the spawn point";
    }
}

// Sections that decode and held together under the old checks, each of
// which aborted the physics, stalled the drawing or indexed past a list
// when built: the stack refuses to load, naming the section and the field.
TEST_F(LevelStacking, SectionOutOfBoundsIsRefusedWithItsNameInsteadOfBuilt) {
    // A case spoils one field of a section that is otherwise in order. The section has two
    // objects, the floor at 0 and a rock at 1, so indices such as 9, 12, 5 and 7 point past the
    // end.
    const struct {
        const char* name;
        std::function<void(TouchItLevel&)> breakIt;
        const char* field;
    } cases[] = {
        {"far away", [](TouchItLevel& l) { l.Objects[1].Position = {1e20f, -1e20f}; }, "Objects[1]: Position"},
        {"huge scale", [](TouchItLevel& l) { l.Objects[1].Scale = {1e30f, 1e30f}; }, "Objects[1]: Scale"},
        {"huge textured object", [](TouchItLevel& l) { l.Objects[1].Points = {{0, 0}, {20000, 0}, {20000, 1}, {0, 1}}; },
         "Objects[1]: Points reach 20000"},
        {"material", [](TouchItLevel& l) { l.Objects[1].Material = 4000; }, "Objects[1]: Material 4000"},
        {"joint", [](TouchItLevel& l) { l.Objects[1].HasJoint = true; l.Objects[1].JointObject = 9; },
         "Objects[1]: JointObject 9"},
        {"connection", [](TouchItLevel& l) { l.Objects[1].ConnectedObject = 12; }, "Objects[1]: ConnectedObject 12"},
        {"child", [](TouchItLevel& l) { l.Objects[0].Children = {5}; }, "Objects[0]: Children[0] 5"},
        {"path", [](TouchItLevel& l) {
             // The path gets two separate points, which leaves its ObjectIndex as the value out of
             // range.
             l.Paths.push_back({});
             l.Paths[0].Points = {{0, 0}, {0, 2}};
             l.Paths[0].ObjectIndex = 7;
         }, "Paths[0]: ObjectIndex 7"},
    };
    constexpr int first = 960;
    int id = first;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TouchItLevel& level = Section(id, {}, {{{0, 1}, 0}});
        level.Objects.push_back(Box("Rock", {3, 2}, {1, 1}, 2));
        // Must run before WriteSections, which writes the spoiled record and then drops it from
        // the list.
        c.breakIt(level);
        WriteSections();
        EXPECT_FALSE(levels->LoadSectionStack({id}, true));
        // Gives each case a section number of its own, 960 to 967, by which its message is found
        // afterwards.
        ++id;
    }
    const auto logs = Events("log");
    // The second loop walks the cases in the same order, so counting from the start again pairs
    // each with its section.
    id = first;
    for (const auto& c : cases) {
        bool named = false;
        for (const auto& e : logs) {
            const std::string message = e["message"];
            // Both fragments must stand in the same message: a section named in one and the field
            // in another doesn't count.
            named = named || (message.find("levels/" + std::to_string(id) + " is refused") != std::string::npos &&
                              message.find(c.field) != std::string::npos);
        }
        EXPECT_TRUE(named) << c.name << ": no message names section " << id << " and " << c.field;
        ++id;
    }
}

}  // namespace
}  // namespace qw::test
