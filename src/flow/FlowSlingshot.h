#pragma once

namespace qw {

// The current character's slingshot; registered while one exists.
class FlowSlingshot {
public:
    virtual ~FlowSlingshot() = default;

    // Launches since the character was created.
    virtual int LaunchCount() const = 0;
    // A save point banks the launches so far and starts the count again.
    virtual void SetLaunchCount(int count) = 0;
};

}  // namespace qw
