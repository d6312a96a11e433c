/*
 * Runs a scene's Box2D world, turns its contacts into collider callbacks and answers ray, circle
 * and overlap queries. A fixed step pushes transforms into the bodies, steps Box2D, reads the
 * poses back, searches for touching pairs that Box2D makes no contacts for, and sends the
 * callbacks last. Both kinds of contact go through the same tracker. The search keeps results
 * between steps, so changes to colliders, still shapes and joints must be announced through the
 * change methods. Queries take candidates from the broad phase, filter them by layer and trigger,
 * and then test the exact shapes.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/Rigidbody.h"

namespace qw {

namespace {

Collider* ColliderOf(const b2Fixture* f) { return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer); }

bool Accepts(const b2Fixture* f, uint32_t layerMask, bool includeTriggers) {
    const Collider* c = ColliderOf(f);
    // An object destroyed this frame keeps its fixtures until the frame ends;
    // a query must not find it (a character placed on a reloaded level would
    // stick to the old ground and go with it).
    if (c == nullptr || (f->IsSensor() && !includeTriggers) || c->gameObject().isDestroyed()) {
        return false;
    }
    const int layer = c->gameObject().layer();
    // The range test comes first because shifting a 32-bit value by a negative count or by 32 and
    // more is undefined.
    return layer >= 0 && layer < PhysicsLayers::kLayerCount && (layerMask & (1u << layer)) != 0;
}

// Collects fixtures from a broad-phase query.
class AabbQuery : public b2QueryCallback {
public:
    explicit AabbQuery(std::vector<b2Fixture*>& out) : m_out(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
        m_out.push_back(fixture);
        // True keeps the query going; false would end it at the first fixture.
        return true;
    }

private:
    std::vector<b2Fixture*>& m_out;
};

std::vector<b2Fixture*> Query(const b2World& world, const b2AABB& box) {
    std::vector<b2Fixture*> found;
    AabbQuery query(found);
    world.QueryAABB(&query, box);
    return found;
}

// The fixture's box where it is now. The broad phase's own box is fattened,
// and stretched over the whole way a body moved in the step, which after a
// jump (a teleport) covers half the level.
b2AABB TightBox(const b2Fixture& fixture) {
    const b2Shape& shape = *fixture.GetShape();
    const b2Transform& at = fixture.GetBody()->GetTransform();
    b2AABB box;
    shape.ComputeAABB(&box, at, 0);
    // A shape can have several children, each with its own box, so the result has to enclose all
    // of them.
    for (int child = 1; child < shape.GetChildCount(); ++child) {
        b2AABB more;
        shape.ComputeAABB(&more, at, child);
        box.Combine(more);
    }
    return box;
}

// A distance proxy of the true outline: polygons without Box2D's skin.
b2DistanceProxy Proxy(const b2Shape& shape) {
    b2DistanceProxy proxy;
    proxy.Set(&shape, 0);
    // Box2D pads each polygon by a radius of 0.01 in its stock settings. With the padding left in,
    // two boxes 0.015 apart would measure as touching.
    if (shape.GetType() == b2Shape::e_polygon) {
        proxy.m_radius = 0.0f;
    }
    return proxy;
}

struct Closest {
    float distance;
    Vector2 pointA;
    Vector2 pointB;
};

Closest DistanceBetween(const b2DistanceProxy& a, const b2Transform& xa, const b2DistanceProxy& b,
                        const b2Transform& xb) {
    b2DistanceInput input;
    input.proxyA = a;
    input.proxyB = b;
    input.transformA = xa;
    input.transformB = xb;
    // Takes the radii off the distance, so circles are measured from their edge. The result stops
    // at 0 for overlapping shapes and doesn't tell how deep they are.
    input.useRadii = true;
    b2SimplexCache cache;
    // An empty cache makes Box2D start from scratch; the struct doesn't clear itself.
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return {output.distance, ToVector2(output.pointA), ToVector2(output.pointB)};
}

float Skin(const b2Shape& shape) { return shape.GetType() == b2Shape::e_polygon ? b2_polygonRadius : 0.0f; }

// The contact manifold Box2D would build for two fixtures; the normal runs from a to b.
int Manifold(const b2Fixture& a, const b2Fixture& b, b2WorldManifold& out) {
    // Shapes must be circles or polygons, as whatever isn't a circle is cast to a polygon. When
    // the returned count is 0, the contents of out mean nothing and must not be read.
    const b2Shape* sa = a.GetShape();
    const b2Shape* sb = b.GetShape();
    const b2Transform& xa = a.GetBody()->GetTransform();
    const b2Transform& xb = b.GetBody()->GetTransform();
    const bool circleA = sa->GetType() == b2Shape::e_circle;
    const bool circleB = sb->GetType() == b2Shape::e_circle;
    b2Manifold m;
    if (circleA && circleB) {
        b2CollideCircles(&m, static_cast<const b2CircleShape*>(sa), xa, static_cast<const b2CircleShape*>(sb), xb);
    } else if (!circleA && circleB) {
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(sa), xa,
                                  static_cast<const b2CircleShape*>(sb), xb);
    } else if (circleA && !circleB) {
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(sb), xb,
                                  static_cast<const b2CircleShape*>(sa), xa);
        // Box2D takes this pair only as polygon first, circle second. The call therefore runs with
        // b in front, and the normal comes out from b to a until it is negated below.
        out.Initialize(&m, xb, sb->m_radius, xa, sa->m_radius);
        out.normal = -out.normal;
        return m.pointCount;
    } else {
        b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(sa), xa, static_cast<const b2PolygonShape*>(sb), xb);
    }
    out.Initialize(&m, xa, sa->m_radius, xb, sb->m_radius);
    return m.pointCount;
}

bool JointKeepsApart(const b2Body* a, const b2Body* b) {
    for (const b2JointEdge* e = a->GetJointList(); e != nullptr; e = e->next) {
        // One joint with collision switched off is enough, even if another joint between the same
        // bodies allows it. Box2D applies the same rule to the contacts it makes itself.
        if (e->other == b && !e->joint->GetCollideConnected()) {
            return true;
        }
    }
    return false;
}

Vector2 SafeDirection(Vector2 direction) { return direction.Normalized(); }

// Infinity and NaN both become the longest cast, because an end point can't be computed from them.
// Finite negative lengths pass through and are refused by the casts.
float CastLength(float distance) { return std::isfinite(distance) ? distance : PhysicsWorld::s_maxCastDistance; }

void SortHits(std::vector<RaycastHit>& hits) {
    // Hits at the same fraction keep the order in which they were found.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.fraction < b.fraction;
    });
}

// Keeps the nearest hit per collider (concave colliders have several fixtures).
void KeepNearest(std::vector<RaycastHit>& hits, const RaycastHit& hit) {
    for (RaycastHit& h : hits) {
        if (h.collider == hit.collider) {
            // If one collider is hit at 0.6 and then at 0.4 through another fixture, a single
            // entry at 0.4 remains.
            if (hit.fraction < h.fraction) {
                h = hit;
            }
            return;
        }
    }
    hits.push_back(hit);
}

}  // namespace

PhysicsWorld::PhysicsWorld() : m_world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {
    // Fail on a broken layer file here, not inside a Box2D callback.
    PhysicsLayers::EnsureLoaded();
    m_world->SetContactListener(this);
    m_world->SetContactFilter(this);
    // A default body definition is static, at the origin and unrotated, so this body's local
    // coordinates are world coordinates. Joints without a partner attach to it, as Box2D needs two
    // bodies.
    b2BodyDef ground;
    m_ground = m_world->CreateBody(&ground);
}

PhysicsWorld::~PhysicsWorld() {
    // From here on Box2D can't call back into this object while its members are torn down.
    m_world->SetContactListener(nullptr);
    m_world->SetContactFilter(nullptr);
}

PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
    // The first caller in a scene creates the world, and later callers share it.
    if (PhysicsWorld* world = scene.GetSystem<PhysicsWorld>()) {
        return *world;
    }
    return *scene.AddSystem<PhysicsWorld>();
}

Vector2 PhysicsWorld::gravity() const { return ToVector2(m_world->GetGravity()); }

void PhysicsWorld::SetGravity(Vector2 gravity) { m_world->SetGravity(ToB2(gravity)); }

void PhysicsWorld::Register(Rigidbody& body) {
    RegisterIn(m_bodies, body);
    m_bodiesSorted = false;
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    UnregisterFrom(m_bodies, body);
    m_bodiesSorted = false;
}

void PhysicsWorld::Register(Collider& collider) {
    RegisterIn(m_colliders, collider);
    m_sweptDirty = true;
}

void PhysicsWorld::Unregister(Collider& collider) {
    UnregisterFrom(m_colliders, collider);
    // The list of swept colliders holds raw pointers, so it must be rebuilt before the next sweep
    // reads it.
    m_sweptDirty = true;
}

void PhysicsWorld::Register(Joint& joint) { m_joints.push_back(&joint); }

void PhysicsWorld::Unregister(Joint& joint) { m_joints.erase(std::remove(m_joints.begin(), m_joints.end(), &joint), m_joints.end()); }

// Must run while the body still exists: Box2D destroys a body's joints along with it, which would
// leave the joint components with dangling pointers. The joints are marked dirty, so the next
// SyncTransforms tries to build them again.
void PhysicsWorld::BodyRemoving(b2Body* body) {
    for (Joint* j : m_joints) {
        if (j->Uses(body)) {
            j->DestroyJoint();
            j->m_dirty = true;
            m_jointsDirty = true;
        }
    }
}

void PhysicsWorld::BodiesChanged() {
    m_bodiesSorted = false;
    for (Joint* j : m_joints) {
        // A joint that couldn't be built may have been waiting for a body that exists now, so it
        // gets another try at the next sync. Joints that are built stay untouched.
        if (!j->isBuilt()) {
            j->m_dirty = true;
            m_jointsDirty = true;
        }
    }
}

void PhysicsWorld::ShapesChanged(const b2Body& body) {
    // The sweep leaves out pairs with a dynamic body, so shapes on dynamic bodies can't change its
    // remembered results.
    if (body.GetType() != b2_dynamicBody) {
        StillShapesChanged();
    }
}

void PhysicsWorld::JointChanged(const b2Body& a, const b2Body& b) {
    // Matters because JointKeepsApart helps decide which pairs the sweep remembers. With a dynamic
    // body on either side, Box2D handles the pair itself.
    if (a.GetType() != b2_dynamicBody && b.GetType() != b2_dynamicBody) {
        StillShapesChanged();
    }
}

void PhysicsWorld::SortBodies() {
    // Parents write their pose back before their children read theirs.
    std::vector<std::pair<int, Rigidbody*>> byDepth;
    byDepth.reserve(m_bodies.size());
    for (Rigidbody* b : m_bodies) {
        int depth = 0;
        // Depth is the number of ancestors: 0 for a root, 1 for its child, 2 for a grandchild. The
        // stable sort keeps the present order among bodies of equal depth.
        for (const GameObject* p = b->transform().parent(); p != nullptr; p = p->transform().parent()) {
            ++depth;
        }
        byDepth.emplace_back(depth, b);
    }
    std::stable_sort(byDepth.begin(), byDepth.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < byDepth.size(); ++i) {
        m_bodies[i] = byDepth[i].second;
        // Each body stores its own position in the list, so the index has to be rewritten whenever
        // the order changes.
        m_bodies[i]->m_worldIndex = i;
    }
    m_bodiesSorted = true;
}

void PhysicsWorld::SyncTransforms() {
    if (!m_bodiesSorted) {
        SortBodies();
    }
    for (Rigidbody* b : m_bodies) {
        b->SyncTransform();
    }
    for (Collider* c : m_colliders) {
        c->SyncBeforeStep();
    }
    if (m_jointsDirty) {
        // Cleared before the rebuilds, so that a joint marked dirty during them is picked up by
        // the next sync instead of being forgotten.
        m_jointsDirty = false;
        // Loops over a copy, because an addition to m_joints during a rebuild would invalidate the
        // iterators.
        const std::vector<Joint*> joints = m_joints;
        for (Joint* j : joints) {
            if (j->m_dirty) {
                j->Rebuild();
            }
        }
    }
}

// The order matters. Transforms must reach the bodies before moves are applied to them, and the
// sweep needs the poses the step produced. Callbacks go last, when Box2D is no longer locked and
// the poses have been read back.
void PhysicsWorld::FixedStep(float dt) {
    const auto start = std::chrono::steady_clock::now();
    SyncTransforms();
    for (Rigidbody* b : m_bodies) {
        b->ApplyMoves(dt);
    }
    m_world->Step(dt, s_velocityIterations, s_positionIterations);
    // Box2D's profile is in milliseconds and the totals are in seconds, so a step of 2.5 adds
    // 0.0025.
    m_stepTimes.box2d += static_cast<double>(m_world->GetProfile().step) * 1e-3;
    for (Rigidbody* b : m_bodies) {
        b->SyncAfterStep();
    }
    SweepMissingContacts();
    m_stepTimes.total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Sent after the time was taken, so work done in callbacks doesn't count towards the step
    // total.
    m_contacts.Dispatch();
}

bool PhysicsWorld::SweepPair(const Collider& c, b2Fixture& f, b2Fixture& g, b2WorldManifold& manifold, int& points) {
    const b2Body* body = f.GetBody();
    const b2Body* other = g.GetBody();
    // Pairs with a dynamic body are left to Box2D's own contacts. A solid collider also skips
    // sensors: the sensor belongs to a trigger, which is swept itself and finds the pair from its
    // side. Layers and joints are checked here because Box2D's filtering doesn't run for these
    // pairs.
    if (other == body || other->GetType() == b2_dynamicBody || ColliderOf(&g) == nullptr ||
        (!c.isTrigger() && g.IsSensor()) || !ShouldCollide(&f, &g) || JointKeepsApart(body, other)) {
        return false;
    }
    if (f.IsSensor() || g.IsSensor()) {
        // Sensors report only that they overlap. The manifold may still hold an earlier pair's
        // data, and a count of 0 tells the callers not to pass it on.
        points = 0;
        return b2TestOverlap(f.GetShape(), 0, g.GetShape(), 0, body->GetTransform(), other->GetTransform());
    }
    points = Manifold(f, g, manifold);
    return points > 0;
}

// Finds touching pairs in which neither body is dynamic, starting from triggers and from colliders
// with full kinematic contacts. For a swept fixture at rest, the static partners are remembered
// along with the poses they were found at, and reused while those poses hold. Kinematic partners
// are looked up anew on each sweep. Moving fixtures query the broad phase each time.
void PhysicsWorld::SweepMissingContacts() {
    m_contacts.BeginSweep();
    auto same = [](const b2Transform& a, const b2Transform& b) {
        // Compares exactly, so even the smallest movement makes a remembered result invalid.
        return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
    };
    bool kinematicFound = false;
    // Run at most once per sweep, and only when a remembered result is reused; a full query finds
    // the kinematic fixtures by itself.
    auto findKinematic = [&] {
        m_kinematic.clear();
        for (const Collider* k : m_colliders) {
            const b2Body* kb = k->body();
            if (kb == nullptr || !kb->IsEnabled() || kb->GetType() != b2_kinematicBody) {
                continue;
            }
            for (b2Fixture* g : k->fixtures()) {
                m_kinematic.push_back({g, TightBox(*g)});
            }
        }
        kinematicFound = true;
    };
    // The list holds candidates only. Body type, trigger flag and contact setting are tested again
    // in the loop below, since they are read fresh on each sweep.
    if (m_sweptDirty) {
        m_swept.clear();
        for (Collider* c : m_colliders) {
            const b2Body* body = c->body();
            const Rigidbody* rb = c->attachedRigidbody();
            if (body != nullptr && body->GetType() != b2_dynamicBody &&
                (c->isTrigger() || (rb != nullptr && rb->useFullKinematicContacts()))) {
                m_swept.push_back(c);
            }
        }
        m_sweptDirty = false;
    }
    b2WorldManifold manifold;
    int points = 0;
    for (Collider* c : m_swept) {
        const b2Body* body = c->body();
        if (c->fixtures().empty() || body == nullptr || !body->IsEnabled() || body->GetType() == b2_dynamicBody) {
            continue;
        }
        const Rigidbody* rb = c->attachedRigidbody();
        const bool full = rb != nullptr && rb->useFullKinematicContacts();
        if (!full && !c->isTrigger()) {
            continue;
        }
        // A kinematic body at rest keeps what it touched like a static one.
        const bool still = body->GetType() == b2_staticBody ||
                           (body->GetLinearVelocity().x == 0.0f && body->GetLinearVelocity().y == 0.0f &&
                            body->GetAngularVelocity() == 0.0f);
        // Box2D makes no contacts without a dynamic body: look for them here.
        for (b2Fixture* f : c->fixtures()) {
            const b2AABB box = TightBox(*f);
            if (still) {
                auto known = m_stillSweeps.find(f);
                // Valid only if this body and every remembered partner stand exactly where they
                // stood. The partner fixtures are dereferenced here, so a remembered entry must be
                // gone before one of its fixtures is destroyed.
                bool valid = known != m_stillSweeps.end() && same(known->second.at, body->GetTransform());
                for (size_t i = 0; valid && i < known->second.partners.size(); ++i) {
                    const StillPartner& p = known->second.partners[i];
                    valid = same(p.at, p.fixture->GetBody()->GetTransform());
                }
                if (valid) {
                    // Nothing still moved: the same still partners, and
                    // whatever kinematic bodies are near now.
                    for (const StillPartner& p : known->second.partners) {
                        // Reused pairs are still reported on each sweep, as the tracker expects to
                        // hear of every touching pair between BeginSweep and EndSweep.
                        m_contacts.Touching(*f, *p.fixture, p.points > 0 ? &p.manifold : nullptr, p.points);
                    }
                    if (!kinematicFound) {
                        findKinematic();
                    }
                    for (const Moving& k : m_kinematic) {
                        // The cheap box test goes first, so the full pair test runs only for
                        // kinematic fixtures close by.
                        if (b2TestOverlap(box, k.box) && SweepPair(*c, *f, *k.fixture, manifold, points)) {
                            m_contacts.Touching(*f, *k.fixture, points > 0 ? &manifold : nullptr, points);
                        }
                    }
                    continue;
                }
            }
            StillSweep* remember = nullptr;
            if (still) {
                remember = &m_stillSweeps[f];
                // The entry is overwritten as a whole, pose and partners, so nothing of an
                // outdated result is left.
                remember->at = body->GetTransform();
                remember->partners.clear();
            }
            // A member serves as the buffer, so its capacity carries over from one fixture and
            // step to the next.
            m_sweepFound.clear();
            AabbQuery query(m_sweepFound);
            m_world->QueryAABB(&query, box);
            for (b2Fixture* g : m_sweepFound) {
                if (!SweepPair(*c, *f, *g, manifold, points)) {
                    continue;
                }
                m_contacts.Touching(*f, *g, points > 0 ? &manifold : nullptr, points);
                // Only static partners are stored. The reuse path searches the kinematic ones
                // separately, so storing them here would report them twice.
                if (remember != nullptr && g->GetBody()->GetType() == b2_staticBody) {
                    remember->partners.push_back({g, g->GetBody()->GetTransform(), manifold, points});
                }
            }
        }
    }
    m_contacts.EndSweep();
}

void PhysicsWorld::BeginContact(b2Contact* contact) { m_contacts.OnBegin(*contact); }

void PhysicsWorld::EndContact(b2Contact* contact) { m_contacts.OnEnd(*contact); }

// Takes the place of Box2D's default filter, so category bits, mask bits and groups on fixtures
// play no part and the layers of the two objects decide. The sweep calls it too, which holds both
// kinds of contact to the same rule.
bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const Collider* ca = ColliderOf(a);
    const Collider* cb = ColliderOf(b);
    if (ca == nullptr || cb == nullptr) {
        return false;
    }
    return !PhysicsLayers::GetIgnoreLayerCollision(ca->gameObject().layer(), cb->gameObject().layer());
}

// Queries -------------------------------------------------------------------

namespace {

class RayQuery : public b2RayCastCallback {
public:
    RayQuery(uint32_t mask, bool triggers, bool all, float length)
        : m_mask(mask), m_triggers(triggers), m_all(all), m_length(length) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (!Accepts(fixture, m_mask, m_triggers)) {
            // Box2D reads -1 as a fixture to pass through: the ray goes on at its present length.
            return -1.0f;
        }
        RaycastHit hit;
        hit.collider = ColliderOf(fixture);
        hit.rigidbody = hit.collider->attachedRigidbody();
        hit.point = ToVector2(point);
        hit.centroid = hit.point;
        hit.normal = ToVector2(normal);
        hit.fraction = fraction;
        hit.distance = fraction * m_length;
        if (m_all) {
            KeepNearest(hits, hit);
            // Returning 1 leaves the ray at full length, so fixtures behind this one are reported
            // as well.
            return 1.0f;
        }
        // Returning the fraction cuts the ray off at this hit, so what is reported later is not
        // farther away and may replace it. With fixtures at 0.7 and 0.3, the 0.3 one remains
        // whichever comes first.
        hits.assign(1, hit);
        return fraction;
    }

    std::vector<RaycastHit> hits;

private:
    uint32_t m_mask;
    bool m_triggers;
    bool m_all;
    float m_length;
};

}  // namespace

RaycastHit PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask,
                                 bool includeTriggers) const {
    const Vector2 dir = SafeDirection(direction);
    const float length = CastLength(distance);
    // Box2D can't cast a ray without length, so a zero direction or a distance of 0 or less gives
    // an empty hit.
    if (dir == Vector2() || !(length > 0.0f)) {
        return {};
    }
    RayQuery query(layerMask, includeTriggers, false, length);
    m_world->RayCast(&query, ToB2(origin), ToB2(origin + dir * length));
    return query.hits.empty() ? RaycastHit{} : query.hits.front();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                 uint32_t layerMask, bool includeTriggers) const {
    const Vector2 dir = SafeDirection(direction);
    const float length = CastLength(distance);
    if (dir == Vector2() || !(length > 0.0f)) {
        return {};
    }
    RayQuery query(layerMask, includeTriggers, true, length);
    m_world->RayCast(&query, ToB2(origin), ToB2(origin + dir * length));
    // The broad phase reports fixtures in the order of its tree, not by distance.
    SortHits(query.hits);
    return query.hits;
}

std::vector<RaycastHit> PhysicsWorld::CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance,
                                                    uint32_t layerMask, bool includeTriggers) const {
    const Vector2 dir = SafeDirection(direction);
    const float length = CastLength(distance);
    std::vector<RaycastHit> hits;
    // Unlike a ray, a circle may be cast over length 0, which then finds what it touches where it
    // stands.
    if (dir == Vector2() || !(length >= 0.0f) || !(radius > 0.0f)) {
        return hits;
    }
    const Vector2 translation = dir * length;
    b2CircleShape circle;
    circle.m_radius = radius;
    const b2Transform start(ToB2(origin), b2Rot(0.0f));
    b2AABB box;
    // The box covers the circle along its whole way: radius 1 moved from (0, 0) by (5, 0) gives
    // (-1, -1) to (6, 1).
    box.lowerBound = ToB2(Vector2(std::min(origin.x, origin.x + translation.x) - radius,
                                  std::min(origin.y, origin.y + translation.y) - radius));
    box.upperBound = ToB2(Vector2(std::max(origin.x, origin.x + translation.x) + radius,
                                  std::max(origin.y, origin.y + translation.y) + radius));
    for (b2Fixture* f : Query(*m_world, box)) {
        if (!Accepts(f, layerMask, includeTriggers)) {
            continue;
        }
        const b2Transform& xf = f->GetBody()->GetTransform();
        RaycastHit hit;
        hit.collider = ColliderOf(f);
        hit.rigidbody = hit.collider->attachedRigidbody();
        const b2DistanceProxy shapeProxy = Proxy(*f->GetShape());
        b2DistanceProxy circleProxy;
        circleProxy.Set(&circle, 0);
        const Closest atStart = DistanceBetween(shapeProxy, xf, circleProxy, start);
        if (atStart.distance <= 0.0f) {
            // Already touching where the cast begins.
            hit.point = atStart.pointA;
            // An overlap at the start has no direction of impact, so the normal simply points
            // against the motion.
            hit.normal = -dir;
            hit.centroid = origin;
            hits.push_back(hit);
            continue;
        }
        b2ShapeCastInput input;
        input.proxyA = shapeProxy;
        input.proxyB = circleProxy;
        input.transformA = xf;
        input.transformB = start;
        input.translationB = ToB2(translation);
        b2ShapeCastOutput output;
        if (!b2ShapeCast(&output, &input)) {
            continue;
        }
        // Lambda is the part of the way covered before contact. A circle of radius 1 cast 10 to
        // the right from x = 0 at a wall at x = 5 gets 0.4, so the distance is 4 and the centroid
        // lies at x = 4.
        hit.fraction = output.lambda;
        hit.distance = output.lambda * length;
        hit.point = ToVector2(output.point);
        hit.normal = ToVector2(output.normal);
        hit.centroid = origin + translation * output.lambda;
        KeepNearest(hits, hit);
    }
    SortHits(hits);
    return hits;
}

RaycastHit PhysicsWorld::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                    uint32_t layerMask, bool includeTriggers) const {
    const std::vector<RaycastHit> hits = CircleCastAll(origin, radius, direction, distance, layerMask, includeTriggers);
    return hits.empty() ? RaycastHit{} : hits.front();
}

std::vector<Collider*> PhysicsWorld::OverlapCircleAll(Vector2 centre, float radius, uint32_t layerMask,
                                                      bool includeTriggers) const {
    std::vector<Collider*> out;
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 0.0f);
    const b2Transform at(ToB2(centre), b2Rot(0.0f));
    b2AABB box;
    box.lowerBound = ToB2(centre - Vector2(radius, radius));
    box.upperBound = ToB2(centre + Vector2(radius, radius));
    b2DistanceProxy circleProxy;
    circleProxy.Set(&circle, 0);
    for (b2Fixture* f : Query(*m_world, box)) {
        Collider* c = ColliderOf(f);
        // A collider can own several fixtures, so one that is already in the list is skipped
        // before the costlier distance test.
        if (!Accepts(f, layerMask, includeTriggers) || std::find(out.begin(), out.end(), c) != out.end()) {
            continue;
        }
        // The box query also finds shapes near its corners: for radius 1, a corner at (0.9, 0.9)
        // is inside the box but about 1.27 from the centre.
        if (DistanceBetween(Proxy(*f->GetShape()), f->GetBody()->GetTransform(), circleProxy, at).distance <= 0.0f) {
            out.push_back(c);
        }
    }
    return out;
}

Collider* PhysicsWorld::OverlapCircle(Vector2 centre, float radius, uint32_t layerMask, bool includeTriggers) const {
    const std::vector<Collider*> all = OverlapCircleAll(centre, radius, layerMask, includeTriggers);
    // This is the first match in broad-phase order, not the nearest.
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider*> PhysicsWorld::OverlapPointAll(Vector2 point, uint32_t layerMask, bool includeTriggers) const {
    std::vector<Collider*> out;
    b2AABB box;
    box.lowerBound = ToB2(point);
    box.upperBound = ToB2(point);
    for (b2Fixture* f : Query(*m_world, box)) {
        Collider* c = ColliderOf(f);
        // The broad phase's boxes are larger than the shapes, so the point is tested against the
        // shape itself.
        if (Accepts(f, layerMask, includeTriggers) && f->TestPoint(ToB2(point)) &&
            std::find(out.begin(), out.end(), c) == out.end()) {
            out.push_back(c);
        }
    }
    return out;
}

Collider* PhysicsWorld::OverlapPoint(Vector2 point, uint32_t layerMask, bool includeTriggers) const {
    const std::vector<Collider*> all = OverlapPointAll(point, layerMask, includeTriggers);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider*> PhysicsWorld::OverlapCollider(const Collider& collider, uint32_t layerMask,
                                                     bool includeTriggers) const {
    std::vector<Collider*> out;
    const b2Body* own = collider.body();
    for (const b2Fixture* f : collider.fixtures()) {
        for (b2Fixture* g : Query(*m_world, f->GetAABB(0))) {
            Collider* c = ColliderOf(g);
            // Fixtures on the same body are left out, so neither the collider itself nor its
            // siblings on that body are listed.
            if (g->GetBody() == own || !Accepts(g, layerMask, includeTriggers) ||
                std::find(out.begin(), out.end(), c) != out.end()) {
                continue;
            }
            if (DistanceBetween(Proxy(*f->GetShape()), own->GetTransform(), Proxy(*g->GetShape()),
                                g->GetBody()->GetTransform())
                    .distance <= 0.0f) {
                out.push_back(c);
            }
        }
    }
    return out;
}

// Compares each fixture of one collider with each of the other and keeps the smallest signed
// distance, so an overlap beats a gap and a deeper overlap beats a shallower one. The normal runs
// from a to b. If either collider has no fixtures, the default result comes back.
ColliderDistance PhysicsWorld::Distance(const Collider& a, const Collider& b) const {
    ColliderDistance best;
    for (const b2Fixture* fa : a.fixtures()) {
        for (const b2Fixture* fb : b.fixtures()) {
            const b2Transform& xa = fa->GetBody()->GetTransform();
            const b2Transform& xb = fb->GetBody()->GetTransform();
            const Closest closest = DistanceBetween(Proxy(*fa->GetShape()), xa, Proxy(*fb->GetShape()), xb);
            ColliderDistance d;
            d.isValid = true;
            d.distance = closest.distance;
            d.pointA = closest.pointA;
            d.pointB = closest.pointB;
            d.normal = (closest.pointB - closest.pointA).Normalized();
            if (closest.distance <= 0.0f) {
                // Overlapping: the manifold gives the depth along its normal.
                b2WorldManifold manifold;
                const int points = Manifold(*fa, *fb, manifold);
                if (points > 0) {
                    int deepest = 0;
                    for (int i = 1; i < points; ++i) {
                        if (manifold.separations[i] < manifold.separations[deepest]) {
                            deepest = i;
                        }
                    }
                    // Box2D measures separation between the padded outlines, so the padding is
                    // added back. Two boxes that overlap by 0.10 have a separation of -0.12 with
                    // 0.01 of padding each, and adding 0.02 gives -0.10.
                    const float depth = manifold.separations[deepest] + Skin(*fa->GetShape()) + Skin(*fb->GetShape());
                    const Vector2 n = ToVector2(manifold.normal);
                    const Vector2 mid = ToVector2(manifold.points[deepest]);
                    // If only the padding overlaps, the corrected depth is above 0 and is cut to
                    // 0, which counts as touching and not as overlapping.
                    d.distance = std::min(depth, 0.0f);
                    d.normal = n;
                    // The distance is not positive here, so the points cross over: at -0.10,
                    // pointA lies 0.05 along the normal from the middle and pointB 0.05 against
                    // it.
                    d.pointA = mid - n * (d.distance * 0.5f);
                    d.pointB = mid + n * (d.distance * 0.5f);
                }
                d.isOverlapped = d.distance < 0.0f;
            }
            if (!best.isValid || d.distance < best.distance) {
                best = d;
            }
        }
    }
    return best;
}

Vector2 PhysicsWorld::ClosestPoint(const Collider& collider, Vector2 point) const {
    b2CircleShape dot;
    // A circle of radius 0 stands in for the point, so the shape distance code can be used as it
    // is.
    dot.m_radius = 0.0f;
    b2DistanceProxy dotProxy;
    dotProxy.Set(&dot, 0);
    const b2Transform at(ToB2(point), b2Rot(0.0f));
    // Returned unchanged if the collider has no fixtures.
    Vector2 nearest = point;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const b2Fixture* f : collider.fixtures()) {
        // A point inside one of the fixtures is its own closest point, so the search can stop
        // there.
        if (f->TestPoint(ToB2(point))) {
            return point;
        }
        const Closest c = DistanceBetween(Proxy(*f->GetShape()), f->GetBody()->GetTransform(), dotProxy, at);
        if (c.distance < bestDistance) {
            bestDistance = c.distance;
            nearest = c.pointA;
        }
    }
    return nearest;
}

}  // namespace qw
