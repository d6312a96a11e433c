/*
 * Checks how DataManager loads its JSON records: the shipped files, files with one mistake each, a
 * reload that fails halfway and a second manager beside the first. Tests that need altered data
 * make a DataCopy, edit its files, and only then add the component, because adding it is what
 * loads the data. A mistake comes out as a DataError, whose text is compared with the expected
 * file and field.
 */
#include <gtest/gtest.h>

#include <string>

#include "FlowFixture.h"
#include "engine/DataReader.h"

namespace qw::test {
namespace {

class DataManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Logger::SetQuiet(true); }

    // Loads the data copy in a new manager and returns the error text, empty on success.
    std::string LoadError() {
        // Local, so the manager goes away with each call. One left over would make the next case's
        // manager the second one, which is turned away as the last test shows.
        Scene scene;
        GameObject* holder = scene.CreateObject("Data");
        try {
            // Loading happens inside AddComponent, so a bad file throws from here. Exceptions
            // other than DataError pass through and fail the test.
            holder->AddComponent<DataManager>();
        } catch (const DataError& e) {
            return e.what();
        }
        return "";
    }

    TempFolder temp;
};

TEST_F(DataManagerTest, ShippedDataLoadsWithEveryDeveloperSettingOff) {
    Scene scene;
    auto* data = scene.CreateObject("Data")->AddComponent<DataManager>();
    ASSERT_EQ(DataManager::Instance(), data);
    EXPECT_FALSE(data->VersionInfo().Version.empty());
    const CheatInfo& cheats = data->CheatInfo();
    EXPECT_FALSE(cheats.CheatMenuEnabled);
    EXPECT_FALSE(cheats.ShowFPS);
    EXPECT_FALSE(cheats.AllowSkipCheckpoint);
    EXPECT_FALSE(cheats.ShowModPanel);
    // This setting is a string, and counts as off when empty.
    EXPECT_TRUE(cheats.DateTimeOverride.empty());
    EXPECT_FALSE(cheats.AutoCompleteLevels);
    EXPECT_GT(data->GameplayData().SlingshotLine.Width, 0.0f);
    EXPECT_FALSE(data->BackgroundData().MountainMeshes.empty());
    EXPECT_FALSE(data->BackgroundData().CloudMeshes.empty());
}

TEST_F(DataManagerTest, AMistakeNamesTheFileAndTheField) {
    // The value is used only when the pointer is not empty and remove is false, so the removing
    // rows carry nullptr. Messages spell the place differently from the pointer:
    // /MountainMeshes/1/Points is reported as MountainMeshes[1].Points.
    const struct {
        const char* file;
        const char* pointer;  // JSON pointer of the value to change; empty removes the file
        nlohmann::json value;
        bool remove;
        const char* message;
    } cases[] = {
        {"cheats.json", "/GodMode", true, false, "data/cheats.json.GodMode: unknown field"},
        {"cheats.json", "/ShowFPS", "yes", false, "data/cheats.json.ShowFPS: expected true or false"},
        {"cheats.json", "/AutoCompleteLevels", nullptr, true, "data/cheats.json.AutoCompleteLevels: missing"},
        {"version.json", "/Version", 3, false, "data/version.json.Version: expected a string"},
        {"gameplay.json", "/SlingshotLine/Width", "wide", false,
         "data/gameplay.json.SlingshotLine.Width: expected a number"},
        {"gameplay.json", "/TrajectoryLine/Width", 0, false,
         "data/gameplay.json.TrajectoryLine.Width: must be greater than 0"},
        {"gameplay.json", "/TrajectoryLine/Colour", "#FFFFFF", false,
         "data/gameplay.json.TrajectoryLine.Colour: unknown field"},
        {"background.json", "/FogStartColor", "foggy", false, "data/background.json.FogStartColor: expected a colour"},
        {"background.json", "/Cloud2EndColor", nullptr, true, "data/background.json.Cloud2EndColor: missing"},
        {"background.json", "/EyeDistance", 0, false, "data/background.json.EyeDistance: expected a distance above 0"},
        {"background.json", "/LevelOffset", nlohmann::json::array({0, 50}), false,
         "data/background.json.LevelOffset: expected [x, y, z]"},
        {"background.json", "/LevelOffset", nullptr, true, "data/background.json.LevelOffset: missing"},
        {"background.json", "/LevelScale", -0.5, false, "data/background.json.LevelScale: must be greater than 0"},
        {"background.json", "/CloudMeshes", nlohmann::json::array(), false,
         "data/background.json.CloudMeshes: expected at least one outline"},
        {"background.json", "/MountainMeshes/1/Points", nlohmann::json::array({nlohmann::json::array({0, 0})}), false,
         "data/background.json.MountainMeshes[1].Points: expected a list of at least three [x, y] points"},
        {"background.json", "/MountainMeshes/0/Points/2", "peak", false,
         "data/background.json.MountainMeshes[0].Points[2]: expected [x, y]"},
        {"userinterface.json", "/MapIcons", "map", false, "data/userinterface.json.MapIcons: expected a list of strings"},
        {"playerfaces.json", "", nullptr, true, "data/playerfaces.json: file not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + c.pointer);
        // A fresh copy for each case, so one case's mistake cannot cause the next one's error.
        TempFolder folder;
        DataCopy copy(folder.path());
        if (std::string(c.pointer).empty()) {
            std::filesystem::remove(copy.File(c.file));
        } else {
            nlohmann::json json = copy.Read(c.file);
            const nlohmann::json::json_pointer at(c.pointer);
            if (c.remove) {
                // A key is erased from its parent object. For /LevelOffset the parent pointer is
                // empty, which means the whole document, and back() is LevelOffset.
                json.at(at.parent_pointer()).erase(at.back());
            } else {
                // Indexing with a pointer adds a key that is absent, which is how the unknown
                // field cases get GodMode and Colour into the file. An existing value is replaced.
                json[at] = c.value;
            }
            copy.Write(c.file, json);
        }
        const std::string error = LoadError();
        // Searching backwards from position 0 can only match at the start, so this asks whether
        // the error begins with the message. A load that succeeds gives an empty error, which
        // fails here too.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

TEST_F(DataManagerTest, AFailedReloadKeepsTheRecordsItHad) {
    Scene scene;
    // Declared outside the block so the records can still be read once the copy is gone.
    DataManager* data = nullptr;
    {
        DataCopy copy(temp.path());
        nlohmann::json cheats = copy.Read("cheats.json");
        // The shipped value is false, so true at the end can only come from this first load.
        cheats["ShowFPS"] = true;
        copy.Write("cheats.json", cheats);
        data = scene.CreateObject("Data")->AddComponent<DataManager>();

        nlohmann::json version = copy.Read("version.json");
        version["Version"] = "9.9";
        copy.Write("version.json", version);
        // Set back to false on disk: had the failed reload kept what it read, ShowFPS would be
        // false below.
        cheats["ShowFPS"] = false;
        copy.Write("cheats.json", cheats);
        // Breaks the last file read, after the others have been read afresh.
        std::filesystem::remove(copy.File("playerfaces.json"));
        EXPECT_THROW(data->LoadAll(), DataError);
    }
    EXPECT_TRUE(data->CheatInfo().ShowFPS);
    EXPECT_NE(data->VersionInfo().Version, "9.9");
}

TEST_F(DataManagerTest, SecondManagerDestroysItsOwnObjectAndKeepsTheFirstRecords) {
    Scene scene;
    auto* first = scene.CreateObject("Data")->AddComponent<DataManager>();
    Ref<GameObject> handle = AddDuringFrame<DataManager>(scene, "MoreData");
    // The reference reads false because the whole object was destroyed, not just the component on
    // it.
    EXPECT_FALSE(handle);
    EXPECT_EQ(DataManager::Instance(), first);
}

}  // namespace
}  // namespace qw::test
