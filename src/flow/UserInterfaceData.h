#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace qw {

class DataReader;

// Looks of the in-game map.
struct UserInterfaceData {
    Color MapGridLineColor = Color::White();
    std::string MapGridLineMaterial;
    // Picture names of the map's icons.
    std::vector<std::string> MapIcons;

    static UserInterfaceData FromData(DataReader& reader);
};

}  // namespace qw
