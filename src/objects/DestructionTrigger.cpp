/*
 * Narrows whatever enters the zone down to one target object and removes it by the route that
 * suits it: the character is killed, a TouchIt cleans itself up, and anything else is destroyed.
 */
#include "objects/DestructionTrigger.h"

#include "engine/GameObject.h"
#include "engine/Trace.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody.h"
#include "objects/TouchIt.h"
#include "objects/TouchItCharacter.h"

namespace qw {

GameObject& DestructionTrigger::TargetOf(Collider& other) {
    GameObject& own = other.gameObject();
    GameObject* parent = own.transform().parent();
    // Looks one level up only, and a parent with a body wins even if the child has its own.
    if (parent != nullptr && parent->GetComponent<Rigidbody>() != nullptr) {
        return *parent;
    }
    return own;
}

void DestructionTrigger::OnTriggerEnter(Collider& other) {
    // Fixed objects do not enter; one the zone merely overlaps stays.
    const Rigidbody* body = other.attachedRigidbody();
    if (body == nullptr || body->bodyType() == Rigidbody::BodyType::Static) {
        return;
    }
    GameObject& target = TargetOf(other);
    // A target with several colliders can enter more than once; one already destroyed is not
    // handled again.
    if (!Filter.Accepts(target) || target.isDestroyed()) {
        return;
    }
    Trace::Emit("destroyed", {{"object", target.name()}, {"by", gameObject().name()}});
    static const int characters = PhysicsLayers::NameToLayer("Characters");
    // The character is not removed like an object: it dies, and the level retries.
    if (target.layer() == characters) {
        if (TouchItCharacter* character = TouchItCharacter::Connected()) {
            character->KillCharacter();
        }
        // Returns even when no character is connected, so an object on this layer is never
        // destroyed here.
        return;
    }
    if (TouchIt* ti = target.GetComponent<TouchIt>()) {
        ti->Cleanup();
    } else {
        target.Destroy();
    }
}

}  // namespace qw
