#pragma once

#include <string>
#include <vector>

namespace qw {

class DataReader;

// Facts about each section that the level catalogue and progress need
// without decoding the section itself.
struct LevelMetadata {
    struct Section {
        int Id = 0;
        float GoalHeight = 0.0f;
        std::vector<std::string> CollectableIds;
    };

    std::vector<Section> Sections;

    static LevelMetadata FromData(DataReader& reader);
};

}  // namespace qw
