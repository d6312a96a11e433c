#pragma once

#include <vector>

#include "level/LevelMetadataList.h"

namespace qw {

class Scene;
class TouchItMaterialList;

// Builds the level metadata from the section files by stacking every
// catalogued level as the game would, for the content build. A level whose
// sections are not all there yet gets an empty entry.
class LevelMetadataGatherer {
public:
    // One entry per catalogued level, by level number.
    static std::vector<LevelMetadataList::LevelData> GatherMetaData(Scene& scene, const TouchItMaterialList& materialList);
    // One entry per sandbox level.
    static std::vector<LevelMetadataList::SandboxData> GatherSandboxData(Scene& scene,
                                                                         const TouchItMaterialList& materialList);
    // Levels left empty by the last gathering, because a section was missing.
    static const std::vector<int>& IncompleteLevels() { return s_incomplete; }

private:
    static inline std::vector<int> s_incomplete;
};

}  // namespace qw
