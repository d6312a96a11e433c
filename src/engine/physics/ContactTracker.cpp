/*
 * Folds Box2D's fixture contacts into one state per pair of colliders and reports changes to
 * components as trigger or collision callbacks. OnBegin, OnEnd and the sweep calls update a pair
 * and queue its key; Dispatch later compares the state with what was last reported and sends Enter
 * or Exit, then Stay for triggers. A touch that is over again by then sends nothing. A sweep runs
 * as BeginSweep, Touching for the pairs found, then EndSweep. Handlers may change the pairs, so
 * keys are looked up again after callbacks.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/Rigidbody.h"

namespace qw {

namespace {

Collider* ColliderOf(const b2Fixture& f) { return reinterpret_cast<Collider*>(const_cast<b2Fixture&>(f).GetUserData().pointer); }

}  // namespace

// The same key comes out whichever collider is given first: serials 7 and 3 both ways give 3 in
// the upper half and 7 in the lower, 12884901895.
uint64_t ContactTracker::Key(const Collider& a, const Collider& b) {
    const uint64_t lo = std::min(a.serial(), b.serial());
    const uint64_t hi = std::max(a.serial(), b.serial());
    return (lo << 32) | hi;
}

ContactTracker::Pair* ContactTracker::PairFor(b2Fixture& fa, b2Fixture& fb, bool create) {
    Collider* ca = ColliderOf(fa);
    Collider* cb = ColliderOf(fb);
    // Fixtures without a collider, and two fixtures of the same collider, do not form a pair.
    if (ca == nullptr || cb == nullptr || ca == cb) {
        return nullptr;
    }
    const uint64_t key = Key(*ca, *cb);
    auto it = m_pairs.find(key);
    if (it == m_pairs.end()) {
        if (!create) {
            return nullptr;
        }
        Pair pair;
        // The lower serial is side a regardless of the order Box2D gives the fixtures in, and Send
        // notifies side a first.
        pair.a = ca->serial() < cb->serial() ? ca : cb;
        pair.b = pair.a == ca ? cb : ca;
        it = m_pairs.emplace(key, std::move(pair)).first;
    }
    return &it->second;
}

void ContactTracker::Queue(uint64_t key, Pair& pair) {
    // The flag keeps a key in the queue once, however many fixture contacts change before the next
    // Dispatch.
    if (!pair.queued) {
        pair.queued = true;
        m_queue.push_back(key);
    }
}

void ContactTracker::Capture(Pair& pair, b2Fixture& fa, b2Fixture& fb, const b2WorldManifold* manifold,
                             int pointCount) {
    const bool aFirst = ColliderOf(fa) == pair.a;
    const b2Body* bodyA = fa.GetBody();
    const b2Body* bodyB = fb.GetBody();
    // Everything seen from pair.a: normals out of b, velocities of b minus a.
    const float flip = aFirst ? 1.0f : -1.0f;
    pair.points.clear();
    // With no manifold or no points, as for sensors, the list stays empty while the bodies'
    // velocities are still recorded.
    for (int i = 0; manifold != nullptr && i < pointCount; ++i) {
        const b2Vec2 p = manifold->points[i];
        ContactPoint cp;
        cp.point = ToVector2(p);
        // Box2D's normal points from fixture A to fixture B. If A belongs to pair.a it is reversed
        // to point out of b; if the fixtures came the other way round it already does.
        cp.normal = ToVector2(manifold->normal) * -flip;
        cp.relativeVelocity =
            ToVector2(bodyB->GetLinearVelocityFromWorldPoint(p) - bodyA->GetLinearVelocityFromWorldPoint(p)) * flip;
        cp.separation = manifold->separations[i];
        pair.points.push_back(cp);
    }
    pair.relativeVelocity = ToVector2(bodyB->GetLinearVelocity() - bodyA->GetLinearVelocity()) * flip;
    pair.captured = true;
}

void ContactTracker::OnBegin(b2Contact& contact) {
    b2Fixture& fa = *contact.GetFixtureA();
    b2Fixture& fb = *contact.GetFixtureB();
    Pair* pair = PairFor(fa, fb, true);
    if (pair == nullptr) {
        return;
    }
    // A collider can have several fixtures, so contacts are counted: two pieces landing make 2,
    // and one lifting off leaves 1.
    pair->fixturePairs++;
    pair->trigger = fa.IsSensor() || fb.IsSensor();
    // The first contact of a touch sets the data and later ones do not overwrite it. Dispatch
    // clears captured after the touch ends, so the next touch records afresh.
    if (!pair->reported && !pair->captured) {
        // Called from Collide, before the solver: velocities are still the arrival ones.
        b2WorldManifold manifold;
        contact.GetWorldManifold(&manifold);
        Capture(*pair, fa, fb, &manifold, contact.GetManifold()->pointCount);
        pair->enabled = contact.IsEnabled();
    }
    Queue(Key(*pair->a, *pair->b), *pair);
}

void ContactTracker::OnEnd(b2Contact& contact) {
    // Does not create a pair: Forget may already have erased it and sent its Exit.
    Pair* pair = PairFor(*contact.GetFixtureA(), *contact.GetFixtureB(), false);
    if (pair == nullptr) {
        return;
    }
    // Held at 0 so that an end whose begin was not counted, as for a pair created by the sweep,
    // cannot make the count negative.
    pair->fixturePairs = std::max(0, pair->fixturePairs - 1);
    Queue(Key(*pair->a, *pair->b), *pair);
}

void ContactTracker::BeginSweep() {
    // A new sweep number makes the marks of earlier sweeps stale without visiting the pairs.
    ++m_sweep;
    m_sweptNow.clear();
}

void ContactTracker::Touching(b2Fixture& a, b2Fixture& b, const b2WorldManifold* manifold, int pointCount) {
    Pair* pair = PairFor(a, b, true);
    // The first fixture contact of a pair speaks for it; further ones in the same sweep are
    // ignored.
    if (pair == nullptr || pair->sweepMark == m_sweep) {
        return;
    }
    pair->sweepMark = m_sweep;
    pair->trigger = a.IsSensor() || b.IsSensor();
    const uint64_t key = Key(*pair->a, *pair->b);
    m_sweptNow.push_back(key);
    // swept stays set from one sweep to the next, so a lasting touch is queued by its first sweep
    // alone.
    if (!pair->swept) {
        pair->swept = true;
        if (!pair->reported) {
            Capture(*pair, a, b, manifold, pointCount);
        }
        Queue(key, *pair);
    }
}

void ContactTracker::EndSweep() {
    // Pairs in the previous sweep but not marked in this one have parted. If the last sweep had P
    // and Q and this one has Q and R, P is cleared and queued. The lookup covers pairs forgotten
    // in between.
    for (uint64_t key : m_swept) {
        auto it = m_pairs.find(key);
        if (it != m_pairs.end() && it->second.swept && it->second.sweepMark != m_sweep) {
            it->second.swept = false;
            Queue(key, it->second);
        }
    }
    // This sweep's keys become the baseline for the next; BeginSweep empties the other list.
    m_swept.swap(m_sweptNow);
}

// Does nothing when the key is absent, so it can be called for collision pairs as well.
void ContactTracker::DropTrigger(uint64_t key) { m_triggers.erase(std::remove(m_triggers.begin(), m_triggers.end(), key), m_triggers.end()); }

void ContactTracker::Dispatch() {
    std::vector<uint64_t> queue;
    // Keys queued by handlers land in the emptied m_queue and wait for the next Dispatch.
    queue.swap(m_queue);
    for (uint64_t key : queue) {
        auto it = m_pairs.find(key);
        if (it == m_pairs.end()) {
            continue;
        }
        Pair& pair = it->second;
        pair.queued = false;
        if (pair.touching() && !pair.reported) {
            // Set before sending, so that if a handler makes the world forget a collider, Forget
            // sees a reported pair and sends its Exit.
            pair.reported = true;
            if (pair.trigger) {
                m_triggers.push_back(key);
            }
            Send(key, Event::Enter);
        } else if (!pair.touching() && pair.reported) {
            pair.reported = false;
            pair.captured = false;
            DropTrigger(key);
            Send(key, Event::Exit);
        }
        // Callbacks may have changed the pairs: look again before tidying up.
        it = m_pairs.find(key);
        // A pair queued again during the callbacks is kept for the next Dispatch.
        if (it != m_pairs.end() && !it->second.touching() && !it->second.reported && !it->second.queued) {
            m_pairs.erase(it);
        }
    }
    // Copied because a handler can lead to DropTrigger while this loop runs. Pairs that entered
    // above are included, so Enter and the first Stay come in the same Dispatch.
    const std::vector<uint64_t> triggers = m_triggers;
    for (uint64_t key : triggers) {
        auto it = m_pairs.find(key);
        if (it != m_pairs.end() && it->second.reported && it->second.touching()) {
            Send(key, Event::Stay);
        }
    }
}

void ContactTracker::Forget(const Collider& collider) {
    // Keys are gathered first because the handlers that Send calls may change m_pairs.
    std::vector<uint64_t> keys;
    for (const auto& [key, pair] : m_pairs) {
        if (pair.a == &collider || pair.b == &collider) {
            keys.push_back(key);
        }
    }
    // Sorting makes the order of the Exits follow the colliders' serials, not the container's
    // order.
    std::sort(keys.begin(), keys.end());
    for (uint64_t key : keys) {
        auto it = m_pairs.find(key);
        if (it == m_pairs.end()) {
            continue;
        }
        if (it->second.reported) {
            // Cleared before Send so that a nested Forget from a handler does not send Exit twice.
            // The pair itself stays until afterwards, since Deliver stops once its key is gone.
            it->second.reported = false;
            DropTrigger(key);
            Send(key, Event::Exit);
        }
        m_pairs.erase(key);
    }
}

Collision ContactTracker::Seen(const Pair& pair, bool fromA, bool withContacts) const {
    Collision c;
    Collider* mine = fromA ? pair.a : pair.b;
    Collider* other = fromA ? pair.b : pair.a;
    c.collider = other;
    c.otherCollider = mine;
    c.rigidbody = other->attachedRigidbody();
    c.otherRigidbody = mine->attachedRigidbody();
    c.gameObject = &other->gameObject();
    c.enabled = pair.enabled;
    if (withContacts) {
        // The stored data is seen from side a, so side b gets normals and velocities reversed.
        const float flip = fromA ? 1.0f : -1.0f;
        for (ContactPoint cp : pair.points) {
            cp.normal *= flip;
            cp.relativeVelocity *= flip;
            c.contacts.push_back(cp);
        }
        c.relativeVelocity = pair.relativeVelocity * flip;
    }
    return c;
}

// Calls fn on the components of the collider's own object, then on those of its body's object when
// that is a different one, so a compound body hears about touches on its child colliders.
template <class Fn>
void ContactTracker::Deliver(uint64_t key, Collider& mine, Fn&& fn) {
    GameObject* targets[2] = {&mine.gameObject(), nullptr};
    if (Rigidbody* body = mine.attachedRigidbody(); body != nullptr && &body->gameObject() != targets[0]) {
        targets[1] = &body->gameObject();
    }
    for (GameObject* target : targets) {
        if (target == nullptr) {
            continue;
        }
        // A copy: handlers may add components.
        const std::vector<std::shared_ptr<Component>> components = target->components();
        for (const auto& c : components) {
            if (!m_pairs.contains(key)) {
                return;  // a handler removed one side
            }
            // Tested just before the call, so a component disabled by an earlier handler is passed
            // over.
            if (c->isActiveAndEnabled()) {
                fn(*c);
            }
        }
    }
}

void ContactTracker::Send(uint64_t key, Event event) {
    auto it = m_pairs.find(key);
    if (it == m_pairs.end()) {
        return;
    }
    // A copy, because a handler may erase the pair while the second side is still to be told.
    const Pair pair = it->second;
    for (int side = 0; side < 2; ++side) {
        const bool fromA = side == 0;
        Collider& mine = fromA ? *pair.a : *pair.b;
        Collider& other = fromA ? *pair.b : *pair.a;
        if (pair.trigger) {
            Deliver(key, mine, [&](Component& c) {
                switch (event) {
                    case Event::Enter:
                        c.OnTriggerEnter(other);
                        break;
                    case Event::Stay:
                        c.OnTriggerStay(other);
                        break;
                    case Event::Exit:
                        c.OnTriggerExit(other);
                        break;
                }
            });
        } else if (event != Event::Stay) {
            // Exit carries no contact points and a zero-initialised or default relative velocity,
            // as Seen fills both in for Enter alone.
            const Collision collision = Seen(pair, fromA, event == Event::Enter);
            Deliver(key, mine, [&](Component& c) {
                if (event == Event::Enter) {
                    c.OnCollisionEnter(collision);
                } else {
                    c.OnCollisionExit(collision);
                }
            });
        }
    }
}

}  // namespace qw
