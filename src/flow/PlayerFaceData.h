#pragma once

#include <string>

#include "player/FaceSprite.h"

namespace qw {

class DataReader;

// The character's face pictures, hats and decorations. The data file names
// a drawing for every slot; the drawings are made when the record is read.
struct PlayerFaceData {
    FaceSprite PlayerFaceNormal;
    FaceSprite PlayerFaceSmile;
    FaceSprite PlayerFaceHit;
    FaceSprite PlayerFaceYell;
    FaceSprite PlayerFaceBlink;
    FaceSprite PlayerFaceSad;
    FaceSprite PlayerHat1;
    FaceSprite PlayerHat2;
    FaceSprite PlayerHat3;
    FaceSprite PlayerDecoration1;
    FaceSprite PlayerDecoration2;
    FaceSprite PlayerDecoration3;

    // The hat (decoration) whose name is `name`; null for an empty name or
    // one that no slot has.
    const FaceSprite* GetPlayerHat(const std::string& name) const;
    const FaceSprite* GetPlayerDecoration(const std::string& name) const;

    static PlayerFaceData FromData(DataReader& reader);
};

}  // namespace qw
