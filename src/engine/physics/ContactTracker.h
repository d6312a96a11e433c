#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/Collision.h"

class b2Contact;
class b2Fixture;
struct b2WorldManifold;

namespace qw {

class Collider;

// Turns Box2D's contact begin/end (which may come mid-step, while the world
// is locked, or when fixtures are rebuilt) into enter/stay/exit callbacks per
// collider pair, sent after the step. A pair counts as touching while any of
// its fixture pairs touch, so a rebuild between steps sends nothing.
class ContactTracker {
public:
    void OnBegin(b2Contact& contact);
    void OnEnd(b2Contact& contact);

    // Pairs Box2D never makes (no dynamic body between them) found by the
    // world after each step: BeginSweep, Touching for each, EndSweep.
    void BeginSweep();
    void Touching(b2Fixture& a, b2Fixture& b, const b2WorldManifold* manifold, int pointCount);
    void EndSweep();

    // Sends the enter, exit and stay callbacks owed since the last call.
    void Dispatch();
    // The collider leaves the world (destroyed or disabled): exits now.
    void Forget(const Collider& collider);

private:
    struct Pair {
        Collider* a = nullptr;
        Collider* b = nullptr;
        int fixturePairs = 0;
        bool swept = false;
        uint64_t sweepMark = 0;
        bool reported = false;
        bool trigger = false;
        bool queued = false;
        bool enabled = true;
        bool captured = false;
        // Seen from a: normals out of b towards a, velocities b minus a.
        std::vector<ContactPoint> points;
        Vector2 relativeVelocity;
        bool touching() const { return fixturePairs > 0 || swept; }
    };
    static uint64_t Key(const Collider& a, const Collider& b);
    Pair* PairFor(b2Fixture& fa, b2Fixture& fb, bool create);
    void Queue(uint64_t key, Pair& pair);
    static void Capture(Pair& pair, b2Fixture& fa, b2Fixture& fb, const b2WorldManifold* manifold, int pointCount);
    enum class Event { Enter, Stay, Exit };
    void Send(uint64_t key, Event event);
    template <class Fn>
    void Deliver(uint64_t key, Collider& mine, Fn&& fn);
    void DropTrigger(uint64_t key);
    Collision Seen(const Pair& pair, bool fromA, bool withContacts) const;

    std::unordered_map<uint64_t, Pair> m_pairs;
    std::vector<uint64_t> m_queue;
    std::vector<uint64_t> m_triggers;  // reported trigger pairs, in the order they began
    std::vector<uint64_t> m_swept;
    std::vector<uint64_t> m_sweptNow;
    uint64_t m_sweep = 0;
};

}  // namespace qw
