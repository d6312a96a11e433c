#pragma once

#include <string>
#include <vector>

namespace qw {

class DataReader;

// The character's face pictures, by name.
struct PlayerFaceData {
    std::vector<std::string> Faces;

    static PlayerFaceData FromData(DataReader& reader);
};

}  // namespace qw
