/*
 * Tests what a blast does to the objects around it: how the push weakens with distance, how many
 * objects it reaches, and which materials shatter, get chipped or stay. BlastScene builds a
 * weightless world with a blast shape at the origin, and Fire sets it off. The tests place their
 * targets, fire, and then read velocities, collider areas or the pieces under the fragments
 * object.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ShatterScene.h"
#include "objects/ShatterTuning.h"

namespace qw::test {
namespace {

TEST(BlastDissipation, FullAtTheCentreFallingToFortyPercentAtTheRim) {
    struct Case {
        float radius, distance, expected;
    } const cases[] = {
        {4, 0, 1.0f}, {4, 2, 0.7f}, {4, 4, 0.4f}, {4, 9, 0.4f}, {0.5f, 0.25f, 0.7f}, {10, 1, 0.94f},
    };
    // The expected values follow 1 - 0.6 * distance / radius, held at 0.4 past the rim: radius 10
    // and distance 1 give 0.94, radius 4 and distance 9 give 0.4.
    for (const Case& c : cases) {
        EXPECT_NEAR(PolyShatter::getBlastDissipation(c.radius, c.distance), c.expected, 1e-5f)
            << "radius " << c.radius << " distance " << c.distance;
    }
}

// A blast from a 2 x 2 shape at the origin with scale 3: radius 3.
struct BlastScene : ShatterScene {
    static constexpr float kScale = 3.0f;
    // Half the side of the shape, 1, times the scale; the corners of the scaled box lie farther
    // out, at about 4.24.
    static constexpr float kRadius = 3.0f;

    BlastScene() {
        world->SetGravity({0, 0});
        source = Object("source", {0, 0});
        shape = source->AddComponent<PolygonCollider>();
        shape->SetPoints(Box(2, 2));
    }
    void Fire() {
        PolyShatter::Blast(nullptr, *shape, {0, 0}, kScale, fragments, PhysicsLayers::GetMask({"Object"}), true, false);
    }

    GameObject* source = nullptr;
    PolygonCollider* shape = nullptr;
};

TEST(Blast, PushFadesWithDistanceFromTheCentre) {
    BlastScene s;
    // Small movable blocks: their nearest point to the shape is what the push uses.
    struct Target {
        Vector2 at;
        TouchIt* ti;
    };
    std::vector<Target> targets;
    for (Vector2 at : {Vector2(1.5f, 0), Vector2(0, -2.5f), Vector2(-2.8f, 0)}) {
        targets.push_back({at, &s.Make("block", ShatterScene::Box(0.2f, 0.2f), at, s.Material("Stone"), true)});
    }
    s.Run(1);
    s.Fire();
    s.Run(1);
    for (const Target& t : targets) {
        Rigidbody& body = *t.ti->Body;
        // The side facing the blast: 0.1 nearer than the block's centre.
        const Vector2 nearest = t.at - t.at.Normalized() * 0.1f;
        // The block at 1.5 is met at 1.4, which gives 1 - 0.6 * 1.4 / 3 = 0.72 of the push. A body
        // lighter than the minimum mass is pushed as if it had that mass, so it ends up faster.
        const float force = BlastScene::kRadius * PolyShatter::getBlastDissipation(BlastScene::kRadius, nearest.Magnitude()) *
                            ShatterTuning::Game().BlastPush * std::max(body.mass(), ShatterTuning::Game().BlastMinimumMass);
        const float expected = force / body.mass() * PhysicsScene::kStep;
        EXPECT_NEAR(body.velocity().Magnitude(), expected, expected * 0.02f) << "at " << t.at.x << "," << t.at.y;
        EXPECT_GT(Vector2::Dot(body.velocity(), t.at), 0.0f) << "pushed away";
    }
}

TEST(Blast, HandlesAtMostFifteenColliders) {
    BlastScene s;
    std::vector<TouchIt*> blocks;
    for (int i = 0; i < 20; ++i) {
        // Twenty blocks at steps of 18 degrees fill the circle evenly at distance 2, inside the
        // blast radius and without touching one another.
        const Vector2 at = Vector2(2.0f, 0).Rotated(18.0f * static_cast<float>(i));
        blocks.push_back(&s.Make("block", ShatterScene::Box(0.2f, 0.2f), at, s.Material("Stone"), true));
    }
    s.Run(1);
    s.Fire();
    s.Run(1);
    int pushed = 0;
    for (TouchIt* b : blocks) {
        pushed += b->Body->velocity().Magnitude() > 1e-3f ? 1 : 0;
    }
    EXPECT_EQ(pushed, ShatterTuning::Game().BlastTargets);
}

struct RuleCase {
    const char* name;
    const char* material;
    Vector2 size;
    Vector2 at;
    bool withBody;
    bool destroyed;
    bool piecesUnderFragments;
    bool reshaped;
};

TEST(Blast, EachKindOfObjectMeetsItsRule) {
    // The scaled box reaches from -3 to 3. The 1 x 1 rock at 1.5 ends at 2 and lies inside; the 12
    // x 1 rock at 4 runs from -2 to 10, so 5 of its 12 units are within reach.
    const RuleCase cases[] = {
        {"glass shatters", "Glass", {1, 1}, {1.5f, 0}, false, true, true, false},
        {"small rock inside the blast box shatters whole", "ChippableRock", {1, 1}, {1.5f, 0}, false, true, true, false},
        {"big rock reaching out is chipped", "ChippableRock", {12, 1}, {4, 0}, false, false, true, true},
        {"explosive goes off", "ExplosiveCrate", {1, 1}, {1.5f, 0}, true, true, true, false},
        {"fixed ground stays", "Ground", {2, 1}, {1.5f, 0}, false, false, false, false},
    };
    for (const RuleCase& c : cases) {
        BlastScene s;
        TouchIt& target = s.Make(c.name, ShatterScene::Box(c.size.x, c.size.y), c.at, s.Material(c.material), c.withBody);
        // A shattered target may already be freed, so its end is read through the handle, and the
        // plain reference is used again only when the target is meant to stay.
        const Ref<GameObject> handle = target.gameObject().ref();
        const float areaBefore = ShatterScene::Area(ShatterScene::WorldOutline(*target.Collider));
        s.Run(1);
        s.Fire();
        if (s.Material(c.material)->IsExplosive) {
            // Set off on a later frame, never inside the blast.
            EXPECT_FALSE(handle->isDestroyed()) << c.name;
            s.Run(40);
        }
        EXPECT_EQ(!handle || handle->isDestroyed(), c.destroyed) << c.name;
        EXPECT_EQ(s.fragments->transform().children().empty(), !c.piecesUnderFragments) << c.name;
        if (!c.destroyed) {
            const float areaAfter = ShatterScene::Area(ShatterScene::WorldOutline(*target.Collider));
            if (c.reshaped) {
                EXPECT_LT(areaAfter, areaBefore - 1.0f) << c.name;
            } else {
                EXPECT_NEAR(areaAfter, areaBefore, 1e-4f) << c.name;
            }
        }
    }
}

TEST(Blast, SpareItsSourceAndAShapeOfNoSize) {
    BlastScene s;
    TouchIt& source = s.Make("source glass", ShatterScene::Box(1, 1), {0.5f, 0}, s.Material("Glass"), false);
    // This glass spans 0 to 1, well within the blast; naming it as the source is what saves it.
    PolyShatter::Blast(&source, *s.shape, {0, 0}, BlastScene::kScale, s.fragments, PhysicsLayers::GetMask({"Object"}),
                       true, false);
    EXPECT_FALSE(source.gameObject().isDestroyed());
    // No source is named this time, so only the zero scale keeps the glass whole.
    PolyShatter::Blast(nullptr, *s.shape, {0, 0}, 0.0f, s.fragments, PhysicsLayers::GetMask({"Object"}), true, false);
    EXPECT_FALSE(source.gameObject().isDestroyed());
    EXPECT_TRUE(s.fragments->transform().children().empty());
}

}  // namespace
}  // namespace qw::test
