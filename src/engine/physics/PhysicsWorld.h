#pragma once

#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>
#include <box2d/b2_world_callbacks.h>

#include "engine/Math.h"
#include "engine/SceneSystem.h"
#include "engine/physics/ColliderDistance.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RaycastHit.h"

class b2Body;
class b2World;

namespace qw {

class Collider;
class Joint;
class Rigidbody;
class Scene;

// The scene's Box2D world. Before each step it pushes transforms that game
// code changed into the bodies; after it, it writes body poses back and sends
// the contact and trigger callbacks that Box2D reported during the step.
class PhysicsWorld : public SceneSystem, private b2ContactListener, private b2ContactFilter {
public:
    static constexpr int s_velocityIterations = 8;
    static constexpr int s_positionIterations = 3;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Casts "to infinity" stop here.
    static constexpr float s_maxCastDistance = 100000.0f;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The scene's world, created on first use.
    static PhysicsWorld& Of(Scene& scene);

    Vector2 gravity() const;
    void SetGravity(Vector2 gravity);

    void FixedStep(float dt) override;
    // Time spent stepping since the world began (all of FixedStep but the
    // contact callbacks it sends), and the part of it inside Box2D's own
    // step (by Box2D's timer), in seconds.
    struct StepTimes {
        double total = 0.0;
        double box2d = 0.0;
    };
    const StepTimes& stepTimes() const { return m_stepTimes; }
    // Pushes every transform that game code changed into the bodies, fixtures
    // and joints now, so queries made before the next step see them.
    void SyncTransforms();

    // Queries. Layer masks select colliders by their object's layer.
    RaycastHit Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                       uint32_t layerMask = PhysicsLayers::kDefaultRaycastLayers, bool includeTriggers = true) const;
    // Every collider the ray crosses, nearest first, once each.
    std::vector<RaycastHit> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                       uint32_t layerMask = PhysicsLayers::kDefaultRaycastLayers,
                                       bool includeTriggers = true) const;
    // A circle swept along the direction; one already overlapping at the
    // start is hit at fraction 0.
    RaycastHit CircleCast(Vector2 origin, float radius, Vector2 direction, float distance = kInfinity,
                          uint32_t layerMask = PhysicsLayers::kDefaultRaycastLayers, bool includeTriggers = true) const;
    std::vector<RaycastHit> CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance = kInfinity,
                                          uint32_t layerMask = PhysicsLayers::kDefaultRaycastLayers,
                                          bool includeTriggers = true) const;
    Collider* OverlapCircle(Vector2 centre, float radius, uint32_t layerMask = PhysicsLayers::kDefaultRaycastLayers,
                            bool includeTriggers = true) const;
    std::vector<Collider*> OverlapCircleAll(Vector2 centre, float radius,
                                            uint32_t layerMask = PhysicsLayers::kDefaultRaycastLayers,
                                            bool includeTriggers = true) const;
    Collider* OverlapPoint(Vector2 point, uint32_t layerMask = PhysicsLayers::kDefaultRaycastLayers,
                           bool includeTriggers = true) const;
    std::vector<Collider*> OverlapPointAll(Vector2 point, uint32_t layerMask = PhysicsLayers::kDefaultRaycastLayers,
                                           bool includeTriggers = true) const;
    // Colliders overlapping this one, leaving out those of its own body.
    std::vector<Collider*> OverlapCollider(const Collider& collider,
                                           uint32_t layerMask = PhysicsLayers::kAllLayers,
                                           bool includeTriggers = true) const;
    ColliderDistance Distance(const Collider& a, const Collider& b) const;
    // The point of the collider nearest to `point` (the point itself when inside).
    Vector2 ClosestPoint(const Collider& collider, Vector2 point) const;

    b2World& box2d() const { return *m_world; }
    b2Body* groundBody() const { return m_ground; }

private:
    friend class Collider;
    friend class Joint;
    friend class Rigidbody;

    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Joint& joint);
    void Unregister(Joint& joint);
    // Joints over the body lose their Box2D joint before the body goes.
    void BodyRemoving(b2Body* body);
    void BodiesChanged();
    // Exits for a collider leaving the world, sent now.
    void Forget(const Collider& collider) { m_contacts.Forget(collider); }

    // Registries keep each member's index for constant-time removal.
    template <class T>
    static void RegisterIn(std::vector<T*>& list, T& item) {
        item.m_worldIndex = list.size();
        list.push_back(&item);
    }
    template <class T>
    static void UnregisterFrom(std::vector<T*>& list, T& item) {
        const size_t index = item.m_worldIndex;
        if (index < list.size() && list[index] == &item) {
            list[index] = list.back();
            list[index]->m_worldIndex = index;
            list.pop_back();
        }
    }
    void SortBodies();
    void SweepMissingContacts();
    // Something that decides which fixtures on still bodies touch changed:
    // shapes, bodies, body kinds, layers, joints or which colliders sweep.
    void StillShapesChanged() {
        m_stillSweeps.clear();
        m_sweptDirty = true;
    }
    // The shapes, layer or enabling of one body changed: only a body that is
    // not dynamic can be one of the still partners kept (a shattered piece
    // or a growing character leaves them be).
    void ShapesChanged(const b2Body& body);
    // A joint between the two bodies came or went: it can only keep still
    // partners apart when neither body is dynamic.
    void JointChanged(const b2Body& a, const b2Body& b);
    // Whether fixture f of a swept collider touches g (a fixture on another
    // body that is not dynamic), with the manifold when neither is a sensor.
    bool SweepPair(const Collider& c, b2Fixture& f, b2Fixture& g, b2WorldManifold& manifold, int& points);

    // b2ContactListener / b2ContactFilter
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    std::unique_ptr<b2World> m_world;
    b2Body* m_ground = nullptr;
    std::vector<Rigidbody*> m_bodies;
    std::vector<Collider*> m_colliders;
    std::vector<Joint*> m_joints;
    bool m_bodiesSorted = false;
    bool m_jointsDirty = false;
    ContactTracker m_contacts;
    StepTimes m_stepTimes;
    std::vector<b2Fixture*> m_sweepFound;  // kept between sweeps to save allocations
    // What each swept fixture on a static body (or a kinematic one at rest)
    // touched of other static bodies: it stays so while nothing moved and
    // nothing changed, so the sweep then only looks at kinematic bodies near it.
    struct StillPartner {
        b2Fixture* fixture = nullptr;
        b2Transform at;
        b2WorldManifold manifold;
        int points = 0;
    };
    struct StillSweep {
        b2Transform at;
        std::vector<StillPartner> partners;
    };
    std::unordered_map<const b2Fixture*, StillSweep> m_stillSweeps;
    struct Moving {
        b2Fixture* fixture;
        b2AABB box;
    };
    std::vector<Moving> m_kinematic;  // this sweep's fixtures on kinematic bodies
    // The colliders the sweep looks at (triggers and full-contact bodies that
    // are not dynamic), in registry order; made again after any change that
    // could add or remove one, instead of going through every collider each step.
    std::vector<Collider*> m_swept;
    bool m_sweptDirty = true;
};

}  // namespace qw
