#pragma once

namespace qw {

// The cloud save wrapper.
class FlowCloud {
public:
    virtual ~FlowCloud() = default;

    // Pushes the saved-game record; sends only when something changed.
    virtual void CloudSave() = 0;
};

}  // namespace qw
