#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace qw {

class DataReader;

// Colours and material of the procedural background.
struct BackgroundData {
    std::vector<Color> Colors;
    std::string Material;

    static BackgroundData FromData(DataReader& reader);
};

}  // namespace qw
