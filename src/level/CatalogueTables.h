#pragma once

#include <vector>

#include "level/LevelInfo.h"
#include "level/SectionInfo.h"

namespace qw {

class DataReader;

// The catalogue's rows as read from data/catalogue.json: the numbered levels,
// every section's goal share indexed by section number, and the sandbox's
// level. Reading checks what the game relies on (the row counts, unique keys,
// section numbers that exist) and names the row that breaks it.
struct CatalogueTables {
    static constexpr const char* s_resourceName = "data/catalogue.json";

    std::vector<LevelInfo> Levels;
    std::vector<SectionInfo> Sections;
    std::vector<LevelInfo> Sandbox;

    // levelCount and sectionCount are the sizes the game is built for.
    static CatalogueTables FromData(DataReader& reader, int levelCount, int sectionCount);
};

}  // namespace qw
