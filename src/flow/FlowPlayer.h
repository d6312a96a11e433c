#pragma once

namespace qw {

// The player manager.
class FlowPlayer {
public:
    virtual ~FlowPlayer() = default;

    // Collectables picked up in this run become found.
    virtual void ApplyCollectables() = 0;
};

}  // namespace qw
