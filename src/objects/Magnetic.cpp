/*
 * Looks up, once on waking, the body that magnets act on and the first magnet found at or under
 * this object.
 */
#include "objects/Magnetic.h"

#include "engine/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "objects/Magnet.h"

namespace qw {

void Magnetic::Awake() {
    Rigidbody* body = Magnet::FindBody(*this);
    if (body == nullptr) {
        SetEnabled(false);
        return;
    }
    Body = RefTo(body);
    const auto magnets = gameObject().GetComponentsInChildren<qw::Magnet>();
    Magnet = magnets.empty() ? Ref<qw::Magnet>() : RefTo(magnets.front());
}

}  // namespace qw
