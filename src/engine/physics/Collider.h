#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/PhysicsMaterial.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace qw {

class PhysicsWorld;
class Rigidbody;

// A shape in the physics world. It joins the nearest Rigidbody up the
// hierarchy (its own object first); with none above it, it stands still on
// a static body of its own. Shapes are built in the body's frame from this
// object's pose relative to the body, with the world scale applied.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger);
    float density() const { return m_density; }
    void SetDensity(float density);
    Vector2 offset() const { return m_offset; }
    void SetOffset(Vector2 offset);
    // The collider's own material, if set; otherwise the body's, otherwise the default.
    const std::optional<PhysicsMaterial>& sharedMaterial() const { return m_material; }
    void SetSharedMaterial(std::optional<PhysicsMaterial> material);
    PhysicsMaterial material() const;
    float friction() const { return material().friction; }
    float bounciness() const { return material().bounciness; }

    // The body this collider is part of; none for a static collider.
    Rigidbody* attachedRigidbody() const { return m_rigidbody; }
    // The object whose frame the shapes are built in (the body's, or this one).
    GameObject& bodyObject() const;
    // Box2D fixtures currently built (none while disabled or degenerate).
    const std::vector<b2Fixture*>& fixtures() const { return m_fixtures; }
    b2Body* body() const;

    // Stable creation order, used to order contact pairs.
    uint32_t serial() const { return m_serial; }

    // Area of the built shapes in world units.
    float ShapeArea() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;

protected:
    Collider();

    // Where collider-local points land in the body's frame.
    struct Frame {
        Vector2 origin;
        float rotation = 0.0f;  // degrees
        Vector2 scale{1.0f, 1.0f};

        Vector2 Map(Vector2 local) const;
        bool operator==(const Frame&) const = default;
    };
    using ShapeSink = std::function<void(const b2Shape&)>;
    // Emits the Box2D shapes of this collider, already in the body's frame.
    virtual void EmitShapes(const Frame& frame, const ShapeSink& sink) const = 0;
    // Rebuilds the fixtures after a change of shape.
    void Rebuild();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    Rigidbody* FindBody() const;
    // Re-resolves the owning body and rebuilds.
    void Reattach();
    void Detach();
    Frame ComputeFrame() const;
    void DestroyFixtures();
    // Called by the world before each step: follows moves and layer changes.
    void SyncBeforeStep();
    void DestroyOwnBody();

    PhysicsWorld* m_world = nullptr;
    Rigidbody* m_rigidbody = nullptr;
    b2Body* m_ownBody = nullptr;
    std::vector<b2Fixture*> m_fixtures;
    bool m_isTrigger = false;
    float m_density = 1.0f;
    Vector2 m_offset;
    std::optional<PhysicsMaterial> m_material;
    Frame m_frame;
    uint64_t m_stamp = 0;
    int m_builtLayer = 0;
    uint32_t m_serial;
    size_t m_worldIndex = 0;
};

}  // namespace qw
