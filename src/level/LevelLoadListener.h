#pragma once

#include "engine/Hook.h"

namespace qw {

// Told each time the level manager has finished loading a level (its
// sections are restored and placed), for what watches the level's objects.
class LevelLoadListener : public Hook<LevelLoadListener> {
public:
    virtual ~LevelLoadListener() = default;

    virtual void OnLevelLoaded() = 0;
};

}  // namespace qw
