/*
 * Builds the section list in array order, finishing each entry before its section is moved in;
 * entries with equal ids stay separate sections.
 */
#include "flow/LevelMetadata.h"

#include "engine/DataReader.h"

namespace qw {

LevelMetadata LevelMetadata::FromData(DataReader& reader) {
    LevelMetadata data;
    for (DataReader& entry : reader.Array("Sections", true)) {
        Section section;
        entry.Read("Id", section.Id, true);
        entry.Read("GoalHeight", section.GoalHeight, true);
        entry.Read("CollectableIds", section.CollectableIds, true);
        entry.Finish();
        data.Sections.push_back(std::move(section));
    }
    reader.Finish();
    return data;
}

}  // namespace qw
