#pragma once

namespace qw {

// The audio manager.
class FlowAudio {
public:
    virtual ~FlowAudio() = default;

    virtual void Reset() = 0;
};

}  // namespace qw
