#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "objects/TouchItMaterial.h"

namespace qw {

// The game's material table. Sections store positions in Materials, so the
// order is part of the content format: entries are only ever appended.
class TouchItMaterialList {
public:
    std::vector<std::shared_ptr<const TouchItMaterial>> Materials;
    std::shared_ptr<const TouchItMaterial> HingeMaterial;   // disc drawn at a joint
    std::shared_ptr<const TouchItMaterial> NormalMaterial;  // character and exploding objects
    std::shared_ptr<const TouchItMaterial> StickyMaterial;  // character while a power is on
    std::shared_ptr<const TouchItMaterial> ZeroGMaterial;   // the carrier the character recognises
    std::shared_ptr<const TouchItMaterial> PenMaterial;         // drawn strokes
    std::shared_ptr<const TouchItMaterial> PenOutlineMaterial;  // the rim around drawn strokes
    std::shared_ptr<const TouchItMaterial> HintMaterial;        // hint sketches (no collider)
    // Materials sections do not name (the hinge disc, the character's).
    std::vector<std::shared_ptr<const TouchItMaterial>> OtherMaterials;

    // The material of that name in either list; none when there is no such one.
    std::shared_ptr<const TouchItMaterial> Find(const std::string& name) const;

    // Position of that very material in Materials, -1 when absent.
    int IndexOf(const TouchItMaterial& material) const;
    // Position of the first entry drawn with that look; 0 when none is.
    int IndexOf(const TouchItMaterialLook& look) const;

    // Reads and checks the table; throws DataError naming the file, the
    // entry and the field on an unknown field, a wrong type, a duplicate or
    // unknown name, or a value out of range.
    static TouchItMaterialList FromJson(const nlohmann::json& root, const std::string& fileName);
    static TouchItMaterialList LoadFile(const std::string& path);
    // resources/data/materials.json, the table the game plays with: read
    // once, as the packaged table does not change while the game runs.
    static const TouchItMaterialList& Load();
};

}  // namespace qw
