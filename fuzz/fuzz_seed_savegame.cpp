// Writes seed inputs for fuzz_savegame: save files as this game writes them,
// and the hand-written forms a reader must also take (list form only,
// dictionary form only, no byte-order mark, unknown and missing members).
//   fuzz_seed_savegame OUT_DIR
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "persist/DataStore.h"
#include "persist/SaveData.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_seed_savegame OUT_DIR\n";
        return 2;
    }
    const std::filesystem::path out(argv[1]);
    std::filesystem::create_directories(out);
    auto write = [&](const char* name, const std::string& text) {
        std::ofstream(out / name, std::ios::binary) << text;
    };

    // An untouched record, so this seed holds the defaults.
    qw::DataStore fresh;
    write("savegame-new", qw::SaveData::ToText(fresh));

    qw::DataStore full;
    full.GameSettings.Language = "Farsi";
    full.MarketingSettings.LevelsCompleted = 3;
    full.PlayerAppearance.PlayerColor = {0.25f, 0.5f, 0.75f, 1.0f};
    full.PlayerAppearance.HatSpriteName = "hat_top";
    full.LastSelected = 12;
    // For i = 2 the key is 1004, with 3 solved, 5 jumps, a time of 21.9 and the collectable
    // 1004-5. Values such as 19.9 have no exact binary form, so they also try how numbers survive
    // being written as text and read back.
    for (int i = 0; i < 4; ++i) {
        const std::string key = std::to_string(1002 + i);
        full.LevelsSolved.Add(key, i + 1);
        full.LevelsMinJumps.Add(key, 3 + i);
        full.LevelsMinTime.Add(key, 19.9f + static_cast<float>(i));
        full.LevelsMaxHeight.Add(key, 120.4f);
        full.CollectablesFound.Add(key + "-5", true);
    }
    full.ChallengesSolved.Add("2024-03-17", 7);
    full.ChallengesMaxHeight.Add("2024-03-17", 37.6f);
    full.AchievementEarned.Add("first_climb", true);
    // After the last change and before ToText, so that it works on the complete record.
    full.BeforeSave();
    write("savegame-full", qw::SaveData::ToText(full));
    // The UTF-8 byte-order mark is three bytes long; the rest of the text stays the same.
    write("savegame-no-bom", qw::SaveData::ToText(full).substr(3));

    // Key 1002 appears twice with different values, so a reader has to cope with a duplicate.
    write("savegame-lists-only",
          R"({"m_levelsSolved":[{"Key":"1002","Value":3},{"Key":"1002","Value":1}],)"
          R"("m_levelsMinTime":[{"Key":"1002","Value":19.5}],"m_collectablesFound":[{"Key":"1002-5","Value":true}]})");
    // Keys and values are parallel arrays: 1002 goes with 7 and 1003 with 1. The unknown member
    // nests an array, an object and a null, all of which must be skipped.
    write("savegame-dictionaries-only",
          R"({"LevelsSolved":{"keys":["1002","1003"],"values":[7,1]},)"
          R"("ChallengesMaxHeight":{"keys":["2024-03-17"],"values":[37.6]},"Unknown":[1,{"a":null}]})");
    // The colour has only its r component, so members are missing at the inner level too.
    write("savegame-partial", R"({"GameSettings":{"Language":"French"},"PlayerAppearance":{"HatColor":{"r":0.5}}})");
    return 0;
}
