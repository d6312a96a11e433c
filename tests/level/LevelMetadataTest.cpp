/*
 * Holds the stored level metadata to two promises: it equals what gathering from the section files
 * gives now, and its reader reports bad entries by field. The first test needs an active scene
 * with a physics world, since both gatherers take that scene to work in. The second stays with
 * JSON in memory and ends by writing one list and reading it back.
 */
#include <gtest/gtest.h>

#include "engine/DataReader.h"
#include "engine/Logger.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "level/LevelCatalogue.h"
#include "level/LevelMetadataGatherer.h"
#include "level/LevelMetadataList.h"
#include "objects/TouchIt.h"
#include "objects/TouchItMaterialList.h"

namespace qw {
namespace {

// The metadata the build wrote is what the built sections give now: the
// build step ran after the last change of a section.
TEST(LevelMetadata, TheBuiltFileMatchesTheSections) {
    Logger::SetQuiet(true);
    const LevelMetadataList built = LevelMetadataList::Load();
    Scene scene;
    Scene::SetActive(&scene);
    PhysicsWorld::Of(scene);
    const TouchItMaterialList materials = TouchItMaterialList::Load();
    const auto levels = LevelMetadataGatherer::GatherMetaData(scene, materials);
    const auto sandboxes = LevelMetadataGatherer::GatherSandboxData(scene, materials);
    // The gathered lists sit in locals, so the scene can be taken down before the first assertion.
    // A failing ASSERT returns at once, and would otherwise leave the active scene pointing at a
    // dead local and the logger quiet for later tests.
    TouchIt::ClearAll();
    scene.Clear();
    Scene::SetActive(nullptr);
    Logger::SetQuiet(false);

    // Fatal, because the checks below index the list directly.
    ASSERT_EQ(built.MetaData.size(), static_cast<size_t>(LevelCatalogue::LevelCount));
    EXPECT_EQ(built.MetaData, levels);
    EXPECT_EQ(built.SandboxLevelData, sandboxes);
    EXPECT_FALSE(built.Ids.empty()) << "the daily pool comes along";
    // Level 0 and level 6 are built from real sections: their goals stand above the ground.
    EXPECT_GT(built.MetaData[0].Height, 0.0f);
    EXPECT_GT(built.MetaData[6].Height, built.MetaData[0].Height);
    for (const std::string& id : built.MetaData[6].CollectableIds) {
        EXPECT_EQ(id.rfind("4-", 0), 0u) << id << " is not under level 6's key";
    }
}

TEST(LevelMetadata, ReadingRefusesWhatIsWrong) {
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"Ids": [1, 2, 2]})", "levellist.json.Ids[2]: section 2 is listed twice"},
        {R"({"Ids": [1, "x"]})", "levellist.json.Ids[1]: expected a section number"},
        {R"({"Ids": 4})", "levellist.json.Ids: expected an array of section numbers"},
        {R"({"Ids": [], "MetaData": [{"Height": 2}]})", "MetaData"},
        {R"({"Ids": [], "Extra": 1})", "levellist.json.Extra: unknown field"},
    };
    for (const auto& c : cases) {
        const nlohmann::json data = nlohmann::json::parse(c.json);
        DataReader reader(data, "levellist.json");
        try {
            LevelMetadataList::FromData(reader);
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const DataError& e) {
            // Looks for a fragment: the fourth row asks just that MetaData is named, the others
            // pin the path and the wording.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    LevelMetadataList list;
    list.Ids = {3, 1};
    // 28.5 has an exact binary value, so the height can be compared for equality after the trip
    // through JSON.
    list.MetaData = {{{"1-41-9"}, 28.5f}};
    list.SandboxLevelData = {{{"Sandbox-0-4"}}};
    const nlohmann::json written = list.ToJson();
    DataReader reader(written, "round trip");
    EXPECT_EQ(LevelMetadataList::FromData(reader), list);
}

}  // namespace
}  // namespace qw
