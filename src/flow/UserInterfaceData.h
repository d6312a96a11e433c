#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace qw {

class DataReader;

// Looks of the in-game map and of the home screen's drawing demonstration.
struct UserInterfaceData {
    Color MapGridLineColor = Color::White();
    std::string MapGridLineMaterial;
    // Picture names of the map's icons.
    std::vector<std::string> MapIcons;
    Color DemoBackgroundColor = Color::White();
    float DemoPenScale = 1.0f;  // stroke thickness of the demo's drawings
    // The same drawings behind the menu: their thickness and their
    // materials (among the other materials), light so the menu reads over them.
    float MenuPenScale = 1.0f;
    std::string MenuPenMaterial;
    std::string MenuPenOutlineMaterial;

    static UserInterfaceData FromData(DataReader& reader);
};

}  // namespace qw
