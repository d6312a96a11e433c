#pragma once

#include "engine/Component.h"
#include "level/SectionEnums.h"

namespace qw {

// Marks where a restored section joins its neighbour, so the authoring side
// can read the joining points back from the scene.
class LevelConnection : public Component {
public:
    LevelConnectionType ConnectionType = LevelConnectionType::TOPLEFT;
};

}  // namespace qw
