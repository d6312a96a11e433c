#pragma once

namespace qw {

// The camera targeter.
class FlowCamera {
public:
    virtual ~FlowCamera() = default;

    virtual void SetZoomToFit(bool zoomToFit) = 0;
    // Drops every target of the level being left.
    virtual void Cleanup() = 0;
};

}  // namespace qw
