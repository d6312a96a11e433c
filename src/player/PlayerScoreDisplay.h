#pragma once

#include "engine/Hook.h"

namespace qw {

// The floating score the player manager shows when a collectable is picked
// up or lost. The interface connects it; with none connected nothing shows.
class PlayerScoreDisplay : public Hook<PlayerScoreDisplay> {
public:
    virtual ~PlayerScoreDisplay() = default;

    // Counts from score to endScore, then fades.
    virtual void ShowScore(int score, int endScore) = 0;
};

}  // namespace qw
