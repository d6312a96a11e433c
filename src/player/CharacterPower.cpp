/*
 * Keeps the on/off flag and the activation history that the derived powers share. Deactivate
 * clears only the flag, so the history lasts until ClearHasActivated.
 */
#include "player/CharacterPower.h"

#include "engine/GameObject.h"
#include "player/PlayerController.h"

namespace qw {

void CharacterPower::CountActivation() {
    m_activated = true;
    m_hasActivated = true;
    ++m_activatedCount;
}

void CharacterPower::Activate() { CountActivation(); }

void CharacterPower::Toggle() {
    if (m_activated) {
        m_activated = false;
    } else {
        CountActivation();
    }
}

void CharacterPower::Deactivate(const Completion& onComplete) {
    m_activated = false;
    if (onComplete) {
        onComplete();
    }
}

void CharacterPower::Disable(const Completion& onComplete) {
    if (!m_activated) {
        SetEnabled(false);
        return;
    }
    // Goes through the virtual Deactivate so that a derived power undoes its effects first. An
    // override must run its completion, or the component stays enabled.
    Deactivate([this, onComplete] {
        SetEnabled(false);
        if (onComplete) {
            onComplete();
        }
    });
}

void CharacterPower::ClearHasActivated() {
    m_hasActivated = false;
    m_activatedCount = 0;
}

PlayerController* CharacterPower::Controller() const { return gameObject().GetComponent<PlayerController>(); }

}  // namespace qw
