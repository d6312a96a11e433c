#pragma once

#include "engine/Hook.h"

namespace qw {

// The achievements' progress held outside the record, which a reset of the
// record forgets too.
class StoreAchievements : public Hook<StoreAchievements> {
public:
    virtual ~StoreAchievements() = default;

    virtual void ClearProgress() = 0;
};

}  // namespace qw
