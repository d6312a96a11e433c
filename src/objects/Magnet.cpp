/*
 * Applies an inverse-square pull or push from one body to the magnetic bodies inside a trigger
 * collider. Awake finds the body, makes the collider a trigger and works out the strength once.
 * The enter and exit callbacks then keep a list of magnetic objects with a collider count for
 * each, and the physics step prunes that list and adds the result of ForceOn to what remains.
 */
#include "objects/Magnet.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "objects/Magnetic.h"

namespace qw {

Rigidbody* Magnet::FindBody(const Component& from) {
    for (GameObject* o = &from.gameObject(); o != nullptr; o = o->transform().parent()) {
        if (auto* body = o->GetComponent<Rigidbody>()) {
            return body;
        }
    }
    return nullptr;
}

float Magnet::MassOf(const Rigidbody& body) {
    if (body.bodyType() == Rigidbody::BodyType::Dynamic) {
        return body.mass();
    }
    // A body that is not dynamic is weighed as area times density, summed over its solid
    // colliders.
    float mass = 0.0f;
    for (const Collider* c : body.attachedColliders()) {
        if (!c->isTrigger()) {
            mass += c->ShapeArea() * c->density();
        }
    }
    return mass;
}

void Magnet::Awake() {
    Rigidbody* body = FindBody(*this);
    if (body == nullptr) {
        SetEnabled(false);
        return;
    }
    m_body = RefTo(body);
    if (auto* area = gameObject().GetComponent<Collider>()) {
        // Has to happen before MassOf is called below: as a trigger, the force area no longer adds
        // to the weight of a fixed body.
        area->SetIsTrigger(true);
        m_forceArea = RefTo(area);
    }
    m_strength = Strength * MassOf(*body);
}

Magnetic* Magnet::MagneticOf(Collider& collider) {
    if (auto* own = collider.gameObject().GetComponent<Magnetic>()) {
        return own;
    }
    return collider.bodyObject().GetComponent<Magnetic>();
}

void Magnet::OnTriggerEnter(Collider& other) {
    Magnetic* magnetic = other.isTrigger() ? nullptr : MagneticOf(other);
    if (magnetic == nullptr || !magnetic->enabled()) {
        return;
    }
    for (Entry& e : m_magneticObjects) {
        if (e.magnetic.get() == magnetic) {
            // A body with two colliders keeps one entry with a count of 2, and the entry goes when
            // both have left.
            ++e.colliders;
            return;
        }
    }
    m_magneticObjects.push_back({RefTo(magnetic), 1});
    Trace::Emit("magnetic", {{"object", magnetic->gameObject().name()}, {"magnet", gameObject().name()}, {"up", Up}});
}

void Magnet::OnTriggerExit(Collider& other) {
    // Unlike on entering, a disabled component is still counted out here, so its entry does not
    // linger.
    Magnetic* magnetic = other.isTrigger() ? nullptr : MagneticOf(other);
    for (auto it = m_magneticObjects.begin(); it != m_magneticObjects.end(); ++it) {
        if (magnetic != nullptr && it->magnetic.get() == magnetic) {
            if (--it->colliders <= 0) {
                m_magneticObjects.erase(it);
            }
            return;
        }
    }
}

Vector2 Magnet::ForceOn(const Magnetic& magnetic) const {
    const Rigidbody* own = m_body.get();
    const Rigidbody* body = magnetic.Body.get();
    if (own == nullptr || body == nullptr) {
        return {};
    }
    const Vector2 d = body->position() - own->position();
    const float distanceSquared = d.SqrMagnitude();
    if (distanceSquared <= s_minDistanceSquared) {
        return {};
    }
    // With m_strength 6, a body of mass 2 at distance 2 gets 6 * 2 / 4 = 3.
    const float magnitude = m_strength * body->mass() / distanceSquared;
    const qw::Magnet* theirs = magnetic.Magnet.get();
    const bool push = theirs != nullptr && theirs->Up == Up;
    return d.Normalized() * (push ? magnitude : -magnitude);
}

void Magnet::FixedUpdate() {
    if (Time::timeScale() == 0.0f) {
        return;
    }
    // Entries whose body went away (destroyed in the area) drop out.
    std::erase_if(m_magneticObjects, [](const Entry& e) { return !e.magnetic || !e.magnetic->Body; });
    for (const Entry& e : m_magneticObjects) {
        // Only the magnetic body is moved: the magnet's own body takes no reaction.
        e.magnetic->Body->AddForce(ForceOn(*e.magnetic));
    }
}

}  // namespace qw
