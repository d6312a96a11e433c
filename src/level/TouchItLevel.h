#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "level/LevelAnimationObject.h"
#include "level/LevelCameraTargetObject.h"
#include "level/LevelConnectionObject.h"
#include "level/LevelMovementPath.h"
#include "level/LevelSavePointObject.h"
#include "level/LevelSpawnerObject.h"
#include "level/TouchItHint.h"
#include "level/TouchItObject.h"

namespace qw {

class TouchItMaterialList;

// One hand-made section of a level: plain data, owning no scene objects.
// Stored as the resource "levels/<Id>": Base64 of LZF of compact JSON.
class TouchItLevel {
public:
    int Id = 0;
    std::vector<TouchItObject> Objects;
    std::vector<LevelConnectionObject> Connections;
    std::vector<LevelSavePointObject> SavePoints;
    std::vector<LevelSpawnerObject> Spawners;
    std::vector<LevelMovementPath> Paths;
    std::vector<LevelCameraTargetObject> CameraTargets;
    std::vector<LevelAnimationObject> Animations;
    int BackgroundPrefab = 0;
    TouchItHint Hint;

    Ref<GameObject> ParentObjRef;      // set by level assembly, never stored
    Ref<GameObject> BackgroundObjRef;  // stored as an instance number nobody reads back

    // The section resource, or null: a missing or undecodable one is logged
    // as an exception, one the validator refuses as an error naming the
    // section and the fields, an empty one returns null silently.
    static std::unique_ptr<TouchItLevel> Load(int Id);
    // Why the game would not build this record with these materials (every
    // problem, "Objects[3]: ..."), or empty when it would.
    static std::string Refusal(const TouchItLevel& level, const TouchItMaterialList& materials);
    // Writes the stored form to filename through a temporary file. A record
    // too large for the codec buffer is refused with a logged error and the
    // target is left untouched. False when nothing was written.
    static bool Save(const TouchItLevel& level, const std::string& filename);

    bool IsStartSection() const;
    bool IsEndSection() const;
    bool IsLeftToRightSection() const;
    bool IsRightToLeftSection() const;
    bool IsLeftToLeftSection() const;
    bool IsRightToRightSection() const;
    bool HasTopLeftConnection() const;
    bool HasTopRightConnection() const;

    bool operator==(const TouchItLevel&) const = default;

private:
    bool HasConnection(LevelConnectionType type) const;
    bool HasTopConnection() const;
    bool HasBottomConnection() const;
};

}  // namespace qw
