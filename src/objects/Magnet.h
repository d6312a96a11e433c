#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace qw {

class Collider;
class Magnetic;
class Rigidbody;

// Pulls or pushes the magnetic bodies inside its force area (its own
// collider, made a trigger) with an inverse-square force. Sits on an object
// at or under the body it belongs to; with no body up its chain it disables
// itself.
class Magnet : public Component {
public:
    // Below this squared distance no force is applied.
    static constexpr float s_minDistanceSquared = 1e-4f;

    bool Up = true;
    float Strength = 1.0f;

    Magnet() = default;
    // The pole and strength are taken before creation works out the pull.
    Magnet(bool up, float strength) : Up(up), Strength(strength) {}

    // The pushing or pulling force this magnet puts on that body: along +d
    // (away) when the body carries a magnet with the same Up, else along -d.
    Vector2 ForceOn(const Magnetic& magnetic) const;
    const Rigidbody* body() const { return m_body.get(); }
    int magneticCount() const { return static_cast<int>(m_magneticObjects.size()); }

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // The first body at or above the object (the object's own first), none at the root.
    static Rigidbody* FindBody(const Component& from);
    // What a body weighs for a magnet: its mass when it moves, and what its
    // solid colliders would weigh when it is fixed (a fixed body has no mass
    // of its own, yet a magnet set in a wall must pull).
    static float MassOf(const Rigidbody& body);

private:
    struct Entry {
        Ref<Magnetic> magnetic;
        int colliders = 0;  // a body enters once per collider; it is pulled once
    };
    static Magnetic* MagneticOf(Collider& collider);

    Ref<Rigidbody> m_body;
    Ref<Collider> m_forceArea;
    float m_strength = 0.0f;
    std::vector<Entry> m_magneticObjects;
};

}  // namespace qw
