/*
 * Turns the names in a face record into drawn sprites and finds hats and decorations among them by
 * texture name. Draw walks a table that ties each record field to its kind of art and to the
 * member it fills, and DrawSlot asks FaceArt for the picture or throws with the names that would
 * have worked. Current keeps one drawn set and its record in function statics, and draws again
 * only when the data manager's record differs from the one kept.
 */
#include "player/FaceSprites.h"

#include <initializer_list>
#include <optional>

#include "engine/DataReader.h"
#include "flow/DataManager.h"
#include "player/FaceArt.h"

namespace qw {

namespace {

// Slots are tried in the order given, so the first wins when two carry the same drawing. The
// texture is tested before name(), which reads through it.
const FaceSprite* FindByName(std::initializer_list<const FaceSprite*> slots, const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    for (const FaceSprite* slot : slots) {
        if (slot->texture && slot->name() == name) {
            return slot;
        }
    }
    return nullptr;
}

// The field name serves only the error text; the kind decides which set of drawings the name is
// looked up in.
FaceSprite DrawSlot(const char* field, FaceArt::Kind kind, const std::string& name) {
    std::optional<FaceSprite> sprite = FaceArt::Draw(kind, name);
    if (!sprite) {
        std::string known;
        for (const std::string& n : FaceArt::Names(kind)) {
            known += (known.empty() ? "" : ", ") + n;
        }
        throw DataError(std::string(PlayerFaceData::s_fileName) + ": " + field + ": no drawing named '" + name +
                        "' (one of: " + known + ")");
    }
    return std::move(*sprite);
}

}  // namespace

// One bad name throws out of the whole call, so a caller gets a full set or none.
FaceSprites FaceSprites::Draw(const PlayerFaceData& record) {
    using Kind = FaceArt::Kind;
    const struct {
        const char* field;
        Kind kind;
        std::string PlayerFaceData::*name;
        FaceSprite FaceSprites::*sprite;
    } slots[] = {
        {"PlayerFaceNormal", Kind::Face, &PlayerFaceData::PlayerFaceNormal, &FaceSprites::PlayerFaceNormal},
        {"PlayerFaceSmile", Kind::Face, &PlayerFaceData::PlayerFaceSmile, &FaceSprites::PlayerFaceSmile},
        {"PlayerFaceHit", Kind::Face, &PlayerFaceData::PlayerFaceHit, &FaceSprites::PlayerFaceHit},
        {"PlayerFaceYell", Kind::Face, &PlayerFaceData::PlayerFaceYell, &FaceSprites::PlayerFaceYell},
        {"PlayerFaceBlink", Kind::Face, &PlayerFaceData::PlayerFaceBlink, &FaceSprites::PlayerFaceBlink},
        {"PlayerFaceSad", Kind::Face, &PlayerFaceData::PlayerFaceSad, &FaceSprites::PlayerFaceSad},
        {"PlayerHat1", Kind::Hat, &PlayerFaceData::PlayerHat1, &FaceSprites::PlayerHat1},
        {"PlayerHat2", Kind::Hat, &PlayerFaceData::PlayerHat2, &FaceSprites::PlayerHat2},
        {"PlayerHat3", Kind::Hat, &PlayerFaceData::PlayerHat3, &FaceSprites::PlayerHat3},
        {"PlayerDecoration1", Kind::Decoration, &PlayerFaceData::PlayerDecoration1, &FaceSprites::PlayerDecoration1},
        {"PlayerDecoration2", Kind::Decoration, &PlayerFaceData::PlayerDecoration2, &FaceSprites::PlayerDecoration2},
        {"PlayerDecoration3", Kind::Decoration, &PlayerFaceData::PlayerDecoration3, &FaceSprites::PlayerDecoration3},
    };
    FaceSprites drawn;
    for (const auto& s : slots) {
        // The dot binds tighter than the member-pointer operator, so this reads the record through
        // s.name and writes drawn through s.sprite.
        drawn.*s.sprite = DrawSlot(s.field, s.kind, record.*s.name);
    }
    return drawn;
}

const FaceSprites* FaceSprites::Current() {
    const DataManager* data = DataManager::Instance();
    if (data == nullptr) {
        return nullptr;
    }
    // Drawing makes textures: once per record, not once per character.
    static PlayerFaceData s_record;
    static std::optional<FaceSprites> s_drawn;
    if (!s_drawn || !(s_record == data->PlayerFaceData())) {
        // Drawing comes before the record is stored. If Draw throws, the earlier set and its
        // record both stay, and the next call tries again.
        s_drawn = Draw(data->PlayerFaceData());
        s_record = data->PlayerFaceData();
    }
    // The address stays the same across redraws, so a pointer kept by a caller sees the new
    // pictures.
    return &*s_drawn;
}

const FaceSprite* FaceSprites::GetPlayerHat(const std::string& name) const {
    return FindByName({&PlayerHat1, &PlayerHat2, &PlayerHat3}, name);
}

const FaceSprite* FaceSprites::GetPlayerDecoration(const std::string& name) const {
    return FindByName({&PlayerDecoration1, &PlayerDecoration2, &PlayerDecoration3}, name);
}

}  // namespace qw
