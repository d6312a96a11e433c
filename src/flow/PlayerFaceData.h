#pragma once

#include <string>

namespace qw {

class DataReader;

// The character's face pictures, hats and decorations: the name of the
// drawing in every slot. The character's own code draws them and refuses a
// name it has no drawing for.
struct PlayerFaceData {
    // The data file, for messages about it.
    static constexpr const char* s_fileName = "data/playerfaces.json";

    std::string PlayerFaceNormal;
    std::string PlayerFaceSmile;
    std::string PlayerFaceHit;
    std::string PlayerFaceYell;
    std::string PlayerFaceBlink;
    std::string PlayerFaceSad;
    std::string PlayerHat1;
    std::string PlayerHat2;
    std::string PlayerHat3;
    std::string PlayerDecoration1;
    std::string PlayerDecoration2;
    std::string PlayerDecoration3;

    static PlayerFaceData FromData(DataReader& reader);
    bool operator==(const PlayerFaceData&) const = default;
};

}  // namespace qw
