/*
 * Loads the drawing name of every face, hat and decoration slot through one loop over a table of
 * field names and member pointers. Names are stored as read, without a check here that a drawing
 * exists.
 */
#include "flow/PlayerFaceData.h"

#include "engine/DataReader.h"

namespace qw {

PlayerFaceData PlayerFaceData::FromData(DataReader& reader) {
    PlayerFaceData data;
    // A slot added to the struct needs a row here too, otherwise it stays empty and its field is
    // still unread when Finish runs.
    for (const auto& [field, slot] : {
             std::pair{"PlayerFaceNormal", &PlayerFaceData::PlayerFaceNormal},
             std::pair{"PlayerFaceSmile", &PlayerFaceData::PlayerFaceSmile},
             std::pair{"PlayerFaceHit", &PlayerFaceData::PlayerFaceHit},
             std::pair{"PlayerFaceYell", &PlayerFaceData::PlayerFaceYell},
             std::pair{"PlayerFaceBlink", &PlayerFaceData::PlayerFaceBlink},
             std::pair{"PlayerFaceSad", &PlayerFaceData::PlayerFaceSad},
             std::pair{"PlayerHat1", &PlayerFaceData::PlayerHat1},
             std::pair{"PlayerHat2", &PlayerFaceData::PlayerHat2},
             std::pair{"PlayerHat3", &PlayerFaceData::PlayerHat3},
             std::pair{"PlayerDecoration1", &PlayerFaceData::PlayerDecoration1},
             std::pair{"PlayerDecoration2", &PlayerFaceData::PlayerDecoration2},
             std::pair{"PlayerDecoration3", &PlayerFaceData::PlayerDecoration3},
         }) {
        reader.Read(field, data.*slot, true);
    }
    reader.Finish();
    return data;
}

}  // namespace qw
