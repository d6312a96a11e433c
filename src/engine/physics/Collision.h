#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/physics/ContactPoint.h"

namespace qw {

class Collider;
class GameObject;
class Rigidbody;

// A contact between two colliders as one side sees it.
struct Collision {
    Collider* collider = nullptr;        // the other collider
    Collider* otherCollider = nullptr;   // the receiving side's own collider
    Rigidbody* rigidbody = nullptr;      // the other collider's body (none when static)
    Rigidbody* otherRigidbody = nullptr; // the receiving side's body
    GameObject* gameObject = nullptr;    // the other collider's object
    std::vector<ContactPoint> contacts;  // empty when the contact ends
    // The other body's linear velocity minus this side's, taken when the
    // contact began and before the solver changed either.
    Vector2 relativeVelocity;
    bool enabled = true;
};

}  // namespace qw
