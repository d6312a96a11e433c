#pragma once

#include "engine/Hook.h"

namespace qw {

// Told when a checkpoint (or the goal) banks the run's progress, before the
// saved record is written: the height line records the height reached.
class LevelCheckpointListener : public Hook<LevelCheckpointListener> {
public:
    virtual ~LevelCheckpointListener() = default;

    virtual void OnProgressBanked() = 0;
};

}  // namespace qw
