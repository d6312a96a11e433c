#pragma once

#include <vector>

#include "engine/Ref.h"
#include "progress/TutorialType.h"

namespace qw {

class LevelAnimation;
class SpriteRenderer;

// One tutorial figure of the loaded level and how far its fade has got.
struct TutorialEntry {
    Ref<LevelAnimation> AnimationObject;
    int SectionId = 0;
    TutorialType Type = TutorialType::None;
    bool IsFading = false;
    float FadeStartTime = 0.0f;  // unscaled seconds
    // The figure's sprites and their alphas when the fade began.
    std::vector<Ref<SpriteRenderer>> Sprites;
    std::vector<float> SpriteAlphas;
};

}  // namespace qw
