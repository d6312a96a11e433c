#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "level/LevelCameraTargetObject.h"

namespace qw {

// A camera zone of the section: on its first frame it asks the camera rig
// for a circle that pulls the camera towards it while the character is
// inside, or for a square area the camera frames whole.
class LevelCameraTarget : public Component {
public:
    // The section's record it was restored from (its Ref unused here).
    LevelCameraTargetObject Record;

    void Start() override;
};

}  // namespace qw
