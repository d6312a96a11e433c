#pragma once

#include <string>

#include "flow/PlayerFaceData.h"
#include "player/FaceSprite.h"

namespace qw {

// The pictures of the face record, drawn: every slot the record names.
class FaceSprites {
public:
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

    // Draws every slot; throws DataError naming the data file and the field
    // of a name with no drawing of the slot's kind.
    static FaceSprites Draw(const PlayerFaceData& record);
    // The drawn pictures of the game's record (the data manager's), drawn
    // once per record; null without a data manager.
    static const FaceSprites* Current();

    // The hat (decoration) whose name is `name`; null for an empty name or
    // one that no slot has.
    const FaceSprite* GetPlayerHat(const std::string& name) const;
    const FaceSprite* GetPlayerDecoration(const std::string& name) const;
};

}  // namespace qw
