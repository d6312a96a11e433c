#pragma once

#include <optional>
#include <string>

#include "player/FaceCanvas.h"
#include "player/ModType.h"

namespace qw {

// The modifiers' icons, drawn in code in a box from -1 to 1 (y up) like the
// interface's other icons, which show them under the name "mod_" + the
// modifier's name ("mod_ZeroGravity").
class ModIcons {
public:
    static std::string IconName(ModType mod);
    // The icon of a "mod_" name; nothing for any other name.
    static std::optional<FaceCanvas::Shape> Shape(const std::string& iconName);
};

}  // namespace qw
