#include "level/LevelCameraTarget.h"

#include "engine/GameObject.h"
#include "level/LevelCamera.h"
#include "level/LevelCharacter.h"

namespace qw {

void LevelCameraTarget::Start() {
    LevelCamera* zones = LevelCamera::Connected();
    if (zones == nullptr) {
        return;
    }
    if (CameraTargetType == qw::CameraTargetType::Influence) {
        GameObject* character = LevelCharacter::Current();
        zones->AddInfluenceZone(transform(), Radius, Offset, character != nullptr ? &character->transform() : nullptr,
                                s_influenceStrength);
    } else {
        zones->AddFramedArea(transform(), Offset, Vector2(2.0f * Radius, 2.0f * Radius));
    }
}

}  // namespace qw
