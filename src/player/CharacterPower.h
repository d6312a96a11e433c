#pragma once

#include <functional>

#include "engine/Component.h"

namespace qw {

class PlayerController;

// One of the character's powers. Remembers whether it is on, and whether and
// how often it was switched on since the history was last cleared (the
// tutorial and the player start read that).
class CharacterPower : public Component {
public:
    using Completion = std::function<void()>;

    virtual void Activate();
    virtual void Toggle();
    virtual void Deactivate(const Completion& onComplete);
    // Switches the component off, deactivating the power first if it is on;
    // onComplete runs only in that case.
    virtual void Disable(const Completion& onComplete);

    bool IsActivated() const { return m_activated; }
    bool HasActivated() const { return m_hasActivated; }
    int ActivatedCount() const { return m_activatedCount; }
    void ClearHasActivated();

protected:
    // The character this power belongs to.
    PlayerController* Controller() const;
    // Marks the power on and counts the activation.
    void CountActivation();

    bool m_activated = false;
    bool m_hasActivated = false;
    int m_activatedCount = 0;
};

}  // namespace qw
