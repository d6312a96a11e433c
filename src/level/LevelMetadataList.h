#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qw {

class DataReader;

// The daily pool and what the menus need to know of levels that are not
// loaded. Ids are authored; MetaData and SandboxLevelData are produced by
// the content build from the section files and never edited by hand.
class LevelMetadataList {
public:
    // One catalogued level (index = level number).
    struct LevelData {
        std::vector<std::string> CollectableIds;  // under the level's Normal key
        float Height = 0.0f;                      // highest goal, at least 0
        bool operator==(const LevelData&) const = default;
    };
    // One sandbox level (index = sandbox level number).
    struct SandboxData {
        std::vector<std::string> CollectableIds;
        bool operator==(const SandboxData&) const = default;
    };

    std::vector<int> Ids;  // section numbers daily levels are built from
    std::vector<LevelData> MetaData;
    std::vector<SandboxData> SandboxLevelData;

    // The built file under resources/data/.
    static constexpr const char* s_resourceName = "data/levelmetadatalist.json";

    // Throws DataError naming the file and field on any mistake; the two
    // metadata lists may be absent (the authored source has only Ids).
    static LevelMetadataList FromData(DataReader& reader);
    static LevelMetadataList Load();
    nlohmann::json ToJson() const;

    bool operator==(const LevelMetadataList&) const = default;
};

}  // namespace qw
