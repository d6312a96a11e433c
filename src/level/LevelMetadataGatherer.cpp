/*
 * Stacks each catalogued level and each sandbox level in turn and reads off its collectable ids
 * and, for catalogued levels, the height of the highest goal. Both gathering methods go through
 * StackLevel, which loads the sections under a temporary holder object and takes everything down
 * again before the next level. GatherMetaData also refills the shared list of incomplete levels,
 * while GatherSandboxData leaves that list alone.
 */
#include "level/LevelMetadataGatherer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "level/LevelManager.h"
#include "level/TouchItLevel.h"
#include "objects/TouchIt.h"

namespace qw {

namespace {

struct Stack {
    bool complete = false;
    std::vector<std::string> collectableIds;
    float height = 0.0f;
};

Stack StackLevel(Scene& scene, const TouchItMaterialList& materialList, const std::vector<int>& sections,
                 const std::string& key) {
    GameObject* holder = scene.CreateObject("MetadataGathering");
    const LevelManager::Sections stacked = LevelManager::LoadLevelSections(*holder, materialList, sections, key);
    Stack result;
    // Fewer stacked sections than asked for means one was missing. The result then keeps its
    // defaults, no ids and height 0, instead of describing half a level.
    result.complete = stacked.size() == sections.size();
    if (result.complete) {
        result.collectableIds = LevelManager::LoadedLevelStats.CollectableIds;
        for (const auto& section : stacked) {
            for (const TouchItObject& obj : section->Objects) {
                const auto& material = materialList.Materials.at(static_cast<size_t>(obj.Material));
                if (material->IsGoal && obj.ObjRef) {
                    // The search starts from 0, so goals at 12 and 30.5 give 30.5, while a single
                    // goal at -2 leaves 0.
                    result.height = std::max(result.height, obj.ObjRef->transform().position().y);
                }
            }
        }
    }
    // The objects are cleared only now because the height above is read from their transforms.
    TouchIt::ClearAll();
    scene.Destroy(holder);
    return result;
}

}  // namespace

std::vector<LevelMetadataList::LevelData> LevelMetadataGatherer::GatherMetaData(Scene& scene,
                                                                                const TouchItMaterialList& materialList) {
    s_incomplete.clear();
    std::vector<LevelMetadataList::LevelData> levels;
    for (int n = 0; n < LevelCatalogue::LevelCount; ++n) {
        const Stack stack = StackLevel(scene, materialList, LevelCatalogue::Levels()[static_cast<size_t>(n)].Sections,
                                       LevelCatalogue::GetLevelKey(n, GameMode::Normal));
        if (!stack.complete) {
            s_incomplete.push_back(n);
        }
        // An incomplete level is pushed too, because the position in the list is the level number:
        // skipping level 3 would file level 4's data under 3.
        levels.push_back({stack.collectableIds, stack.height});
    }
    return levels;
}

std::vector<LevelMetadataList::SandboxData> LevelMetadataGatherer::GatherSandboxData(
    Scene& scene, const TouchItMaterialList& materialList) {
    std::vector<LevelMetadataList::SandboxData> sandboxes;
    for (const LevelInfo& row : LevelCatalogue::SandboxLevels()) {
        sandboxes.push_back({StackLevel(scene, materialList, row.Sections, "Sandbox").collectableIds});
    }
    return sandboxes;
}

}  // namespace qw
