#pragma once

#include <string>

#include "engine/Math.h"

namespace qw {

class DataReader;

// Looks and materials the gameplay objects share.
struct GameplayData {
    struct LineLook {
        float Width = 0.1f;
        Color LineColor = Color::White();
    };

    LineLook SlingshotLine;
    LineLook TrajectoryLine;
    // Names of materials in the material lists.
    std::string PlayerMaterial;
    std::string BorderMaterial;
    std::string TrailMaterial;

    static GameplayData FromData(DataReader& reader);
};

}  // namespace qw
