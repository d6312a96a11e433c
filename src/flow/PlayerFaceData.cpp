#include "flow/PlayerFaceData.h"

#include <initializer_list>

#include "engine/DataReader.h"
#include "player/FaceArt.h"

namespace qw {

namespace {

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

void ReadSprite(DataReader& reader, const char* field, FaceArt::Kind kind, FaceSprite& out) {
    std::string name;
    reader.Read(field, name, true);
    std::optional<FaceSprite> sprite = FaceArt::Draw(kind, name);
    if (!sprite) {
        std::string known;
        for (const std::string& n : FaceArt::Names(kind)) {
            known += (known.empty() ? "" : ", ") + n;
        }
        reader.Fail(field, "no drawing named '" + name + "' (one of: " + known + ")");
    }
    out = std::move(*sprite);
}

}  // namespace

const FaceSprite* PlayerFaceData::GetPlayerHat(const std::string& name) const {
    return FindByName({&PlayerHat1, &PlayerHat2, &PlayerHat3}, name);
}

const FaceSprite* PlayerFaceData::GetPlayerDecoration(const std::string& name) const {
    return FindByName({&PlayerDecoration1, &PlayerDecoration2, &PlayerDecoration3}, name);
}

PlayerFaceData PlayerFaceData::FromData(DataReader& reader) {
    using Kind = FaceArt::Kind;
    PlayerFaceData data;
    const struct {
        const char* field;
        Kind kind;
        FaceSprite PlayerFaceData::*slot;
    } slots[] = {
        {"PlayerFaceNormal", Kind::Face, &PlayerFaceData::PlayerFaceNormal},
        {"PlayerFaceSmile", Kind::Face, &PlayerFaceData::PlayerFaceSmile},
        {"PlayerFaceHit", Kind::Face, &PlayerFaceData::PlayerFaceHit},
        {"PlayerFaceYell", Kind::Face, &PlayerFaceData::PlayerFaceYell},
        {"PlayerFaceBlink", Kind::Face, &PlayerFaceData::PlayerFaceBlink},
        {"PlayerFaceSad", Kind::Face, &PlayerFaceData::PlayerFaceSad},
        {"PlayerHat1", Kind::Hat, &PlayerFaceData::PlayerHat1},
        {"PlayerHat2", Kind::Hat, &PlayerFaceData::PlayerHat2},
        {"PlayerHat3", Kind::Hat, &PlayerFaceData::PlayerHat3},
        {"PlayerDecoration1", Kind::Decoration, &PlayerFaceData::PlayerDecoration1},
        {"PlayerDecoration2", Kind::Decoration, &PlayerFaceData::PlayerDecoration2},
        {"PlayerDecoration3", Kind::Decoration, &PlayerFaceData::PlayerDecoration3},
    };
    for (const auto& s : slots) {
        ReadSprite(reader, s.field, s.kind, data.*s.slot);
    }
    reader.Finish();
    return data;
}

}  // namespace qw
