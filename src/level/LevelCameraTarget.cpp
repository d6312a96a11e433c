/*
 * Hands one camera zone to the connected rig when the component starts, choosing its kind by the
 * record's type, and does nothing without a rig.
 */
#include "level/LevelCameraTarget.h"

#include "engine/GameObject.h"
#include "level/CameraTuning.h"
#include "level/LevelCamera.h"
#include "level/LevelCharacter.h"

namespace qw {

void LevelCameraTarget::Start() {
    LevelCamera* zones = LevelCamera::Connected();
    if (zones == nullptr) {
        return;
    }
    if (Record.CameraTargetType == qw::CameraTargetType::Influence) {
        GameObject* character = LevelCharacter::Current();
        zones->AddInfluenceZone(transform(), Record.Radius, Record.Offset, character != nullptr ? &character->transform() : nullptr,
                                CameraTuning::Game().InfluenceStrength);
    } else {
        // Radius is half the side: 4 frames an 8 by 8 area.
        zones->AddFramedArea(transform(), Record.Offset, Vector2(2.0f * Record.Radius, 2.0f * Record.Radius));
    }
}

}  // namespace qw
