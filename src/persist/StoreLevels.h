#pragma once

#include <string>
#include <unordered_set>

#include "engine/Hook.h"

namespace qw {

// What the saved record asks of the level manager: the catalogue's keys, for
// the purge of levels that are gone, and the current level number, which a
// reset sets back to 0. With none connected the purge keeps everything.
class StoreLevels : public Hook<StoreLevels> {
public:
    virtual ~StoreLevels() = default;

    virtual std::unordered_set<std::string> LevelKeys() const = 0;
    virtual void ResetLevelNumber() = 0;
};

}  // namespace qw
