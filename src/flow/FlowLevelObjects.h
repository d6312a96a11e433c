#pragma once

namespace qw {

// The level objects as a whole (every live physical object).
class FlowLevelObjects {
public:
    virtual ~FlowLevelObjects() = default;

    // Prepares every live object for a fresh run.
    virtual void Setup() = 0;
};

}  // namespace qw
