/*
 * Converts the level metadata between its JSON form and the in-memory lists. Load fetches the
 * built resource and hands it to FromData, which checks the section numbers one by one and then
 * reads the two metadata lists in file order. ToJson writes the same field names back, so a change
 * to a field has to be made on both sides.
 */
#include "level/LevelMetadataList.h"

#include <set>

#include "engine/DataReader.h"

namespace qw {

LevelMetadataList LevelMetadataList::FromData(DataReader& reader) {
    LevelMetadataList list;
    const nlohmann::json* ids = reader.Raw("Ids");
    if (ids == nullptr || !ids->is_array()) {
        // The loop below dereferences ids, so this relies on Fail throwing and not returning.
        reader.Fail("Ids", "expected an array of section numbers");
    }
    std::set<int> seen;
    for (size_t i = 0; i < ids->size(); ++i) {
        const nlohmann::json& id = (*ids)[i];
        const std::string field = "Ids[" + std::to_string(i) + "]";
        // The type is tested first because get would throw the JSON library's own error on a
        // string. The range is checked as long long, before the value is narrowed to int; 0 and
        // 1000000 are both accepted, and 3.0 is refused as a non-integer.
        if (!id.is_number_integer() || id.get<long long>() < 0 || id.get<long long>() > 1000000) {
            reader.Fail(field, "expected a section number");
        }
        // insert reports false in second for a number already seen: 4, 7, 4 fails at Ids[2].
        if (!seen.insert(id.get<int>()).second) {
            reader.Fail(field, "section " + std::to_string(id.get<int>()) + " is listed twice");
        }
        list.Ids.push_back(id.get<int>());
    }
    for (DataReader& entry : reader.Array("MetaData")) {
        LevelData level;
        entry.Read("CollectableIds", level.CollectableIds, true);
        entry.Read("Height", level.Height, true);
        entry.Finish();
        list.MetaData.push_back(std::move(level));
    }
    for (DataReader& entry : reader.Array("SandboxLevelData")) {
        SandboxData sandbox;
        entry.Read("CollectableIds", sandbox.CollectableIds, true);
        entry.Finish();
        list.SandboxLevelData.push_back(std::move(sandbox));
    }
    reader.Finish();
    return list;
}

LevelMetadataList LevelMetadataList::Load() {
    const nlohmann::json data = DataReader::LoadResource(s_resourceName);
    DataReader reader(data, s_resourceName);
    return FromData(reader);
}

nlohmann::json LevelMetadataList::ToJson() const {
    nlohmann::json root = nlohmann::json::object();
    root["Ids"] = Ids;
    // Set to an array up front so that a list without entries is still written, as an empty array.
    root["MetaData"] = nlohmann::json::array();
    for (const LevelData& level : MetaData) {
        root["MetaData"].push_back({{"CollectableIds", level.CollectableIds}, {"Height", level.Height}});
    }
    root["SandboxLevelData"] = nlohmann::json::array();
    for (const SandboxData& sandbox : SandboxLevelData) {
        root["SandboxLevelData"].push_back({{"CollectableIds", sandbox.CollectableIds}});
    }
    return root;
}

}  // namespace qw
