/*
 * Keeps a component's Box2D fixtures in step with its transform, layer and settings. Awake finds
 * the owning Rigidbody; enabling, the setters and a change of body lead to Rebuild, which destroys
 * the old fixtures and asks the subclass's EmitShapes for new ones. The fixtures sit on the
 * Rigidbody's body or, without one, on a static body the collider creates and destroys itself.
 * SyncBeforeStep compares change stamps and rebuilds only when the shape's pose in the body's
 * frame has really changed.
 */
#include "engine/physics/Collider.h"

#include <cmath>
#include <limits>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace qw {

namespace {

// ContactTracker builds its pair keys from serials, so two live colliders must not share one.
uint32_t g_nextSerial = 1;

// Box2D keeps a body's inertia about the body's origin and takes the
// parallel-axis part off again in floats; a crumb far from that origin (a chip
// fragment keeps its parent's origin) loses its own spin in the subtraction,
// and Box2D aborts. Such a crumb gets no shape.
bool KeepsItsSpin(const b2Shape& shape, float density) {
    b2MassData data;
    shape.ComputeMass(&data, density);
    const float aboutCentre = data.I - data.mass * b2Dot(data.center, data.center);
    // The limit is relative to the inertia about the origin. With mass 1 at distance 100 that is
    // about 10000 and the limit about 0.0095, so a shape whose own inertia is 0.001 is refused.
    return aboutCentre > 8.0f * std::numeric_limits<float>::epsilon() * data.I;
}

// Moves smaller than these are rounding from the pose write-back, not edits.
constexpr float kPositionTolerance = 1e-4f;
constexpr float kAngleTolerance = 1e-3f;  // degrees
constexpr float kScaleTolerance = 1e-5f;

bool Near(Vector2 a, Vector2 b, float tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

}  // namespace

Collider::Collider() : m_serial(g_nextSerial++) {}

Collider::~Collider() = default;

// Scale, then rotation, then origin. With scale 2, rotation 180 and origin (3, 0), the point (1,
// 0) goes to (2, 0), (-2, 0) and finally (1, 0).
Vector2 Collider::Frame::Map(Vector2 local) const {
    return origin + Vector2(local.x * scale.x, local.y * scale.y).Rotated(rotation);
}

// Joins the world and the body but builds nothing; the fixtures come with OnEnable.
void Collider::Awake() {
    m_world = &PhysicsWorld::Of(gameObject().scene());
    m_world->Register(*this);
    m_rigidbody = FindBody();
    if (m_rigidbody != nullptr) {
        m_rigidbody->AddCollider(this);
    }
}

void Collider::OnEnable() { Rebuild(); }

// The link to the Rigidbody and the static body are kept, so enabling again takes no more than a
// Rebuild.
void Collider::OnDisable() {
    DestroyFixtures();
    m_world->Forget(*this);
}

void Collider::OnDestroy() {
    // Fixtures hold a raw pointer to this collider in their user data, so they have to go before
    // it does.
    Detach();
    m_world->Forget(*this);
    m_world->Unregister(*this);
}

void Collider::OnTransformParentChanged() { Reattach(); }

Rigidbody* Collider::FindBody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

GameObject& Collider::bodyObject() const { return m_rigidbody != nullptr ? m_rigidbody->gameObject() : gameObject(); }

b2Body* Collider::body() const { return m_rigidbody != nullptr ? m_rigidbody->body() : m_ownBody; }

PhysicsMaterial Collider::material() const {
    if (m_material) {
        return *m_material;
    }
    if (m_rigidbody != nullptr && m_rigidbody->sharedMaterial()) {
        return *m_rigidbody->sharedMaterial();
    }
    return {};
}

void Collider::SetIsTrigger(bool trigger) {
    m_isTrigger = trigger;
    Rebuild();
}

void Collider::SetDensity(float density) {
    m_density = density;
    Rebuild();
}

void Collider::SetOffset(Vector2 offset) {
    m_offset = offset;
    Rebuild();
}

void Collider::SetSharedMaterial(std::optional<PhysicsMaterial> material) {
    m_material = material;
    Rebuild();
}

void Collider::Reattach() {
    if (gameObject().isDestroyed()) {
        Detach();
        return;
    }
    Rigidbody* next = FindBody();
    // Under the same body, or still under none, the fixtures can stay where they are.
    if (next == m_rigidbody) {
        return;
    }
    // Has to run while m_rigidbody is still the old body, because it updates the mass of the body
    // that loses the fixtures.
    DestroyFixtures();
    if (m_rigidbody != nullptr) {
        m_rigidbody->RemoveCollider(this);
    }
    m_rigidbody = next;
    if (m_rigidbody != nullptr) {
        m_rigidbody->AddCollider(this);
        DestroyOwnBody();
    }
    Rebuild();
}

void Collider::Detach() {
    DestroyFixtures();
    if (m_rigidbody != nullptr) {
        m_rigidbody->RemoveCollider(this);
        m_rigidbody = nullptr;
    }
    DestroyOwnBody();
}

// Call this after DestroyFixtures: Box2D frees a body's fixtures along with it, and m_fixtures
// would be left with dangling pointers.
void Collider::DestroyOwnBody() {
    if (m_ownBody != nullptr) {
        m_world->StillShapesChanged();
        m_world->box2d().DestroyBody(m_ownBody);
        m_ownBody = nullptr;
    }
}

void Collider::DestroyFixtures() {
    for (b2Fixture* f : m_fixtures) {
        // The world is told first, since the fixture and its link to the body are gone after the
        // next line.
        m_world->ShapesChanged(*f->GetBody());
        f->GetBody()->DestroyFixture(f);
    }
    const bool had = !m_fixtures.empty();
    m_fixtures.clear();
    if (had && m_rigidbody != nullptr) {
        m_rigidbody->UpdateMass();
    }
}

Collider::Frame Collider::ComputeFrame() const {
    const Transform& t = transform();
    Frame frame;
    frame.scale = t.lossyScale();
    const GameObject& owner = bodyObject();
    // When the collider sits on the body's own object, or has no Rigidbody, the body already
    // carries the pose, so origin and rotation stay zero and just the scale counts.
    if (&owner != &gameObject()) {
        const Transform& b = owner.transform();
        // The offset is turned back into the body's axes: for a body at (10, 0) rotated by 180, a
        // collider at (8, 0) is (-2, 0) away and gets the origin (2, 0).
        frame.origin = (t.position2D() - b.position2D()).Rotated(-b.rotation());
        frame.rotation = t.rotation() - b.rotation();
    }
    return frame;
}

void Collider::Rebuild() {
    // Done before the active check, so a disabled collider ends up with no fixtures.
    DestroyFixtures();
    if (!isActiveAndEnabled() || gameObject().isDestroyed()) {
        return;
    }
    b2Body* target = nullptr;
    if (m_rigidbody != nullptr) {
        target = m_rigidbody->body();
    } else {
        // Created on first need at the current pose. A static body that already exists is moved by
        // SyncBeforeStep, not here.
        if (m_ownBody == nullptr) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = ToB2(transform().position2D());
            def.angle = transform().rotation() * kDeg2Rad;
            m_ownBody = m_world->box2d().CreateBody(&def);
        }
        target = m_ownBody;
    }
    m_frame = ComputeFrame();
    // Recording the stamp and layer here keeps the next SyncBeforeStep from treating this build as
    // out of date.
    m_stamp = transform().changeStamp();
    m_builtLayer = gameObject().layer();
    const PhysicsMaterial surface = material();
    EmitShapes(m_frame, [&](const b2Shape& shape) {
        // A density of 0 skips the test, because a shape without mass has no inertia and would be
        // refused.
        if (m_rigidbody != nullptr && m_density > 0.0f && !KeepsItsSpin(shape, m_density)) {
            return;
        }
        b2FixtureDef def;
        def.shape = &shape;
        def.density = m_density;
        def.friction = surface.friction;
        def.restitution = surface.bounciness;
        def.isSensor = m_isTrigger;
        // ContactTracker gets from a fixture back to its collider through this pointer.
        def.userData.pointer = reinterpret_cast<uintptr_t>(this);
        // Box2D clones the shape, so the subclass may emit one from its stack.
        m_fixtures.push_back(target->CreateFixture(&def));
    });
    m_world->ShapesChanged(*target);
    if (m_rigidbody != nullptr) {
        m_rigidbody->UpdateMass();
    }
}

void Collider::SyncBeforeStep() {
    const uint64_t stamp = transform().changeStamp();
    // Most colliders, most steps: nothing moved or changed layer, so there is
    // no need to walk up the hierarchy to see whether they are active.
    if ((stamp == m_stamp && gameObject().layer() == m_builtLayer) || !isActiveAndEnabled()) {
        return;
    }
    if (gameObject().layer() != m_builtLayer) {
        m_builtLayer = gameObject().layer();
        for (b2Fixture* f : m_fixtures) {
            // A layer change affects filtering, not geometry, so the existing fixtures are kept
            // and Box2D is made to look at their contacts again.
            f->Refilter();
            m_world->ShapesChanged(*f->GetBody());
        }
    }
    if (stamp == m_stamp) {
        return;
    }
    m_stamp = stamp;
    // A static collider follows a move by shifting its body. Its frame has no origin or rotation,
    // so below only a change of scale leads to a rebuild.
    if (m_rigidbody == nullptr && m_ownBody != nullptr) {
        const Vector2 position = transform().position2D();
        const float angle = transform().rotation();
        if (!Near(ToVector2(m_ownBody->GetPosition()), position, kPositionTolerance) ||
            std::fabs(m_ownBody->GetAngle() * kRad2Deg - angle) > kAngleTolerance) {
            m_ownBody->SetTransform(ToB2(position), angle * kDeg2Rad);
        }
    }
    const Frame frame = ComputeFrame();
    // Compared with the frame of the last build, not of the last step, so slow drift adds up until
    // it passes a tolerance. A collider carried along by its body keeps the same frame and is not
    // rebuilt.
    if (!Near(frame.origin, m_frame.origin, kPositionTolerance) ||
        std::fabs(frame.rotation - m_frame.rotation) > kAngleTolerance ||
        !Near(frame.scale, m_frame.scale, kScaleTolerance)) {
        Rebuild();
    }
}

float Collider::ShapeArea() const {
    float area = 0.0f;
    for (const b2Fixture* f : m_fixtures) {
        b2MassData data;
        // With a density of 1 the mass equals the area.
        f->GetShape()->ComputeMass(&data, 1.0f);
        area += data.mass;
    }
    return area;
}

}  // namespace qw
