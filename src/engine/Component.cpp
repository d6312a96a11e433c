/*
 * Works out whether a component is effectively active from its own flags and its object's state,
 * and calls the enable hooks when SetEnabled changes that result.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"

namespace qw {

Transform& Component::transform() const { return m_gameObject->transform(); }

bool Component::isActiveAndEnabled() const {
    return m_enabled && !m_destroyed && m_gameObject != nullptr && m_gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    const bool wasActive = isActiveAndEnabled();
    m_enabled = enabled;
    const bool nowActive = isActiveAndEnabled();
    // On an inactive object the flag changes but neither hook runs.
    if (wasActive != nowActive) {
        if (nowActive) {
            OnEnable();
        } else {
            OnDisable();
        }
    }
}

}  // namespace qw
