/*
 * Exercises the limits of the effects manager's pools and lists, and what happens to a request
 * that finds them full: a ring is dropped or takes over the first slot, a crack pushes the oldest
 * off the list, a spark is dropped, and a polygon explosion bursts at once. The tests also follow
 * pooled objects as they are lent to a target and handed back to the manager. The rest cover
 * clearing, pausing and hiding running effects, and the curves that the pooled effects receive.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "fx/EffectsScene.h"
#include "fx/ParticleSystem.h"
#include "fx/ExplosionEffect.h"
#include "objects/TouchItEffects.h"

namespace qw::test {

namespace {

// Counts the rings in use. The reference is tested first because a slot is empty after its ring
// has been destroyed, until a later request fills it again.
int ActiveRings(const EffectsManager& fx) {
    int n = 0;
    for (const auto& r : fx.ImpactRings()) {
        n += r && r->activeSelf() ? 1 : 0;
    }
    return n;
}

struct RingCase {
    const char* name;
    bool canOverride;
    bool takesOver;
};

class ImpactRingTest : public ::testing::TestWithParam<RingCase> {};

// Five requests without override fill the pool, one ring per block, and the sixth goes to the last
// block. With override the ring of block 0 must move there; without it the request must leave
// everything as it was.
TEST_P(ImpactRingTest, SixthRingWithAllFiveBusy) {
    const RingCase& c = GetParam();
    EffectsScene s;
    std::vector<TouchIt*> blocks;
    for (int i = 0; i < 6; ++i) {
        blocks.push_back(&s.Block(std::to_string(i), {static_cast<float>(i) * 3.0f, 0.0f}));
    }
    for (int i = 0; i < 5; ++i) {
        s.effects->ImpactRing(blocks[static_cast<size_t>(i)]->gameObject(), Vector3(blocks[static_cast<size_t>(i)]->transform().position()),
                              {1, 1, 1}, {10, 10, 1}, 1.5f, false, {});
    }
    // The sixth request means something only if all five slots are really taken, so a wrong count
    // ends the test here.
    ASSERT_EQ(ActiveRings(*s.effects), 5);
    s.effects->ImpactRing(blocks[5]->gameObject(), {15, 0, 0}, {1, 1, 1}, {10, 10, 1}, 1.5f, c.canOverride, {});
    EXPECT_EQ(EffectsScene::RingsOn(*blocks[5]), c.takesOver ? 1u : 0u);
    EXPECT_EQ(EffectsScene::RingsOn(*blocks[0]), c.takesOver ? 0u : 1u) << "a taken-over ring leaves its old object";
    // The parent of the first slot shows that the same pooled ring was moved, which the counts
    // alone could not tell from a new ring.
    GameObject* first = s.effects->ImpactRings().front().get();
    EXPECT_EQ(first->transform().parent(), c.takesOver ? &blocks[5]->gameObject() : &blocks[0]->gameObject());
    // When the rings end they return to the manager and leave every object's list.
    s.StepUntil([&] { return ActiveRings(*s.effects) == 0; }, 3.0f);
    for (TouchIt* b : blocks) {
        EXPECT_EQ(EffectsScene::RingsOn(*b), 0u);
    }
    for (const auto& r : s.effects->ImpactRings()) {
        EXPECT_EQ(r->transform().parent(), &s.effects->gameObject());
    }
}

INSTANTIATE_TEST_SUITE_P(Effects, ImpactRingTest,
                         ::testing::Values(RingCase{"WithoutOverrideDropped", false, false},
                                           RingCase{"WithOverrideTakesTheFirst", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImpactRing, DestroyedRingIsRecreatedAndARemovedObjectHandsItBack) {
    EffectsScene s;
    // This goes through the static entry point, which is given no manager and so has to find the
    // running one itself.
    TouchIt& a = s.Block("a", {0, 0});
    // The object goes while its ring runs: Cleanup hands the ring to the manager.
    TouchItEffects::ImpactRing(a.gameObject(), {0, 0});
    ASSERT_EQ(EffectsScene::RingsOn(a), 1u);
    GameObject* ring = s.effects->ImpactRings().front().get();
    a.Cleanup();
    // The frame gives the removal time to take effect, so the checks show that the ring outlived
    // the object it was riding on.
    s.Step();
    ASSERT_TRUE(s.effects->ImpactRings().front());
    EXPECT_EQ(ring->transform().parent(), &s.effects->gameObject());
    // A ring destroyed behind the manager's back is made again on the next request.
    s.effects->ImpactRings().front()->Destroy();
    // Destruction takes effect in a frame, so after this step the slot's reference is empty and
    // the next request has to fill it.
    s.Step();
    TouchIt& b = s.Block("b", {4, 0});
    s.effects->ImpactRing(b.gameObject(), {4, 0, 0}, {1, 1, 1}, {2, 2, 1}, 0.5f, false, {});
    ASSERT_TRUE(s.effects->ImpactRings().front());
    EXPECT_EQ(s.effects->ImpactRings().front()->transform().parent(), &b.gameObject());
}

// Requests 0 to 20 alternate between glass on even numbers and rock on odd ones. With room for 20,
// request 0 leaves the list, so the front is request 1, a CrackDirt on the rock, and the back is
// request 20, a CrackIce on the glass.
TEST(ImpactCrack, TheTwentyFirstDropsTheOldestFromTheListOnly) {
    EffectsScene s;
    TouchIt& glass = s.Block("glass", {0, 0}, "Glass");
    TouchIt& rock = s.Block("rock", {5, 0}, "ChippableRock");
    for (int i = 0; i < 21; ++i) {
        TouchIt& on = i % 2 == 0 ? glass : rock;
        s.effects->ImpactCrack(on.gameObject(), on.transform().position(), 1.5f, Color(1, 1, 1, 0.8f), &on == &glass);
    }
    const auto& list = s.effects->Cracks();
    ASSERT_EQ(list.size(), 20u);
    const auto onGlass = glass.gameObject().transform().children();
    ASSERT_FALSE(onGlass.empty());
    GameObject* oldest = nullptr;
    for (GameObject* child : onGlass) {
        // The first match is kept as the oldest, which relies on children being listed in the
        // order they were attached.
        if (child->name() == "CrackIce" && (oldest == nullptr)) {
            oldest = child;
        }
    }
    ASSERT_NE(oldest, nullptr);
    EXPECT_EQ(std::count(list.begin(), list.end(), oldest), 0) << "dropped from the list";
    // A pending destruction would show only after a frame, so the crack is given one before it is
    // asked whether it still exists.
    s.Step();
    EXPECT_FALSE(oldest->isDestroyed()) << "still on its object";
    EXPECT_EQ(list.back()->name(), "CrackIce");
    EXPECT_EQ(list.front()->name(), "CrackDirt");
}

TEST(ImpactCrack, LinesStayInsideTheObject) {
    EffectsScene s;
    // A concave star, so the mask must follow a notched edge.
    TouchIt& star = s.Make("star", EffectsScene::Star(5, 2.0f, 0.8f), {1, 1}, s.Material("Glass"), false);
    s.effects->ImpactCrack(star.gameObject(), Vector3(1.3f, 1.2f, 0.0f), 2.5f, Color::White(), true);
    GameObject* crack = s.effects->Cracks().back().get();
    const auto* mesh = crack->GetComponent<MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    // More than 30 indices means more than ten triangles. Without this an almost empty mesh would
    // pass the outline check below.
    ASSERT_GT(mesh->indices().size(), 30u);
    const auto outline = EffectsScene::WorldOutline(*star.Collider);
    ClipperLib::Path path;
    for (Vector2 p : outline) {
        // Clipper works on integers, so both the outline and the tested points are scaled by 1000
        // and cut off: 1.2345 becomes 1234. The two must use the same scale.
        path.push_back({static_cast<ClipperLib::cInt>(p.x * 1000), static_cast<ClipperLib::cInt>(p.y * 1000)});
    }
    // Every strip corner lies inside or within half a line width of the outline.
    const float slack = 2.5f * 0.06f;
    int outside = 0;
    for (Vector2 v : mesh->vertices()) {
        const Vector2 w = crack->transform().TransformPoint(v);
        // PointInPolygon gives 0 outside, 1 inside and -1 on the edge, so comparing with 0 accepts
        // points on the edge too.
        bool near = ClipperLib::PointInPolygon({static_cast<ClipperLib::cInt>(w.x * 1000), static_cast<ClipperLib::cInt>(w.y * 1000)}, path) != 0;
        for (size_t i = 0; !near && i < outline.size(); ++i) {
            const Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
            // Finds the nearest point on the edge from a to b. With a = (0,0), b = (2,0) and w =
            // (3,0), t is 6 / 4 = 1.5 and is clamped to 1, so the distance is measured to b and is
            // 1. Without the clamp the edge would count as an endless line.
            const float t = Clamp01(Vector2::Dot(w - a, b - a) / (b - a).SqrMagnitude());
            near = Vector2::Distance(w, a + (b - a) * t) <= slack;
        }
        outside += near ? 0 : 1;
    }
    EXPECT_EQ(outside, 0);
    // The scene's camera stands at z = -10, so a smaller z is nearer to it.
    EXPECT_LT(crack->transform().position().z, star.transform().position().z) << "in front of the object";
}

TEST(Particles, PoolsDoNotGrowAndABusyPoolDropsTheRequest) {
    EffectsScene s;
    const TouchItMaterial& mat = *s.Material("Rock");
    // Capacities are kept in the order of ParticleSystems() and compared by index later, so that
    // order has to stay the same during the test.
    std::vector<size_t> capacity;
    for (ParticleSystem* p : s.effects->ParticleSystems()) {
        capacity.push_back(p->poolCapacity());
    }
    GameObject* target = s.Object("runner", {0, 0});
    s.effects->StartTrailParticles(*target, Color(1, 0, 0, 1), Color(1, 1, 0, 1));
    // Forty rounds of three frames make 2.4 s of steady requests, while the trail's target moves
    // 0.3 units a round.
    for (int round = 0; round < 40; ++round) {
        s.effects->ImpactParticles({0, 0, 0}, {10, 0, 0}, mat.BorderColor, mat.MoveableBorderColor, mat.GravityScale);
        s.effects->ShowSparkParticles({1, 0, 0}, s.effects->Tuning.Spark.TrailGradient, 1.0f, 0.5f);
        s.effects->ShowFireworksParticles({2, 0, 0}, 1.0f);
        target->transform().SetPosition(Vector2(static_cast<float>(round) * 0.3f, 0.0f));
        s.Step(3);
    }
    const auto systems = s.effects->ParticleSystems();
    for (size_t i = 0; i < systems.size(); ++i) {
        EXPECT_EQ(systems[i]->poolCapacity(), capacity[i]);
        EXPECT_LE(systems[i]->particleCount(), static_cast<size_t>(systems[i]->settings.MaxParticles));
    }
    EXPECT_GT(systems.back()->particleCount(), 0u) << "the trail follows its target";
    // Every spark emitter busy: one more request changes nothing.
    s.effects->ClearAll();
    s.effects->ShowSparkParticles({0, 0, 0}, s.effects->Tuning.Spark.TrailGradient, 1.0f, 0.0f);
    s.effects->ShowSparkParticles({0, 0, 0}, s.effects->Tuning.Spark.TrailGradient, 1.0f, 0.0f);
    // Several systems carry this name, so their particles are summed. No frame runs between the
    // two sums, which leaves the extra request as the only thing that could change the total.
    size_t sparks = 0;
    for (ParticleSystem* p : systems) {
        sparks += p->gameObject().name() == "SparkParticles" ? p->particleCount() : 0;
    }
    s.effects->ShowSparkParticles({5, 5, 0}, s.effects->Tuning.Spark.TrailGradient, 1.0f, 0.0f);
    size_t after = 0;
    for (ParticleSystem* p : systems) {
        after += p->gameObject().name() == "SparkParticles" ? p->particleCount() : 0;
    }
    // Without this check, equal totals could simply mean that both were zero.
    EXPECT_GT(sparks, 0u);
    EXPECT_EQ(after, sparks);
    s.effects->StopTrailParticles();
    EXPECT_EQ(systems.back()->particleCount(), 0u);
}

TEST(PolyExplosion, AChainLongerThanThePoolStillBurstsEveryNeighbour) {
    EffectsScene s;
    s.Step();
    // One more than the pool holds, read from the tuning so that the test follows a changed pool
    // size. With a pool of 3 the counts would be {0,0,0,1} right after the requests and {1,1,1,1}
    // at the end.
    const int chain = s.effects->Tuning.ExplosionPool + 1;
    std::vector<int> bursts(static_cast<size_t>(chain), 0);
    for (int i = 0; i < chain; ++i) {
        TouchIt& crate = s.Block("crate" + std::to_string(i), {static_cast<float>(i) * 3.0f, 0});
        // The index is captured by value because the callback runs after the loop has moved on,
        // and the counters by reference so that they outlive it.
        TouchItEffects::PolyExplosion(crate.gameObject(), [] {}, [&bursts, i] { ++bursts[static_cast<size_t>(i)]; });
    }
    // The pooled ones wait for their outline to spread; the one left over goes at once.
    EXPECT_EQ(bursts, [&] {
        std::vector<int> v(static_cast<size_t>(chain), 0);
        v.back() = 1;
        return v;
    }());
    s.Step(60);
    // Comparing with exactly 1 catches a burst that was lost as well as one that ran twice.
    EXPECT_EQ(bursts, std::vector<int>(static_cast<size_t>(chain), 1));
}

TEST(ClearAll, StopsEverythingAndRestoresTheTimeScale) {
    EffectsScene s;
    TouchIt& glass = s.Block("glass", {0, 0});
    s.effects->SlowTime(0.2f, 0.0f, {});
    s.effects->ImpactRing(glass.gameObject(), {0, 0, 0}, {1, 1, 1}, {10, 10, 1}, 1.5f, false, {});
    s.effects->Explosion({0, 0, 0}, {1, 1, 1}, {5, 5, 1}, 1.0f, {}, {});
    s.effects->PolyExplosion(EffectsScene::Box(2, 2), glass.transform(), {1, 1, 1}, {3, 3, 3}, 1.0f, {}, {});
    s.effects->ImpactCrack(glass.gameObject(), {0, 0, 0}, 1.0f, Color::White(), true);
    s.effects->ShowFireworksParticles({0, 0, 0}, 1.0f);
    s.effects->ScreenFade(Color::Clear(), Color::White(), {});
    s.effects->GreyScale(0.5f);
    s.effects->CameraShake({});
    s.effects->Pause();
    s.Step(10);
    // A Ref turns false once its object is destroyed, so it can be tested after the list has been
    // emptied. A raw pointer could not.
    const Ref<GameObject> crack = s.effects->Cracks().front();

    s.effects->ClearAll();
    // No frame runs between ClearAll and these checks, so the time scale, rings, explosions,
    // particles, grey amount, shake and pause must all be reset within the call itself.
    EXPECT_FLOAT_EQ(PhysicsTime::TimeScale(), PhysicsTime::NormalTimeScale());
    EXPECT_FALSE(s.effects->IsSlowTime());
    EXPECT_EQ(ActiveRings(*s.effects), 0);
    EXPECT_EQ(EffectsScene::RingsOn(glass), 0u);
    for (const auto& e : s.effects->Explosions()) {
        EXPECT_FALSE(e->activeSelf());
    }
    EXPECT_TRUE(s.effects->Cracks().empty());
    for (ParticleSystem* p : s.effects->ParticleSystems()) {
        EXPECT_EQ(p->particleCount(), 0u);
    }
    EXPECT_EQ(s.effects->GreyScaleAmount(), 0.0f);
    EXPECT_FALSE(s.effects->IsShaking());
    EXPECT_FALSE(s.effects->IsPaused());
    // Left running: the polygon explosion and the fade.
    EXPECT_TRUE(s.effects->PolyExplosions().front()->activeSelf());
    EXPECT_TRUE(s.effects->IsScreenFadeRunning());
    s.Step();
    EXPECT_FALSE(crack) << "the crack is destroyed, not kept";
}

TEST(PauseAndHide, RingsAndExplosionsFreezeAndHide) {
    EffectsScene s;
    TouchIt& glass = s.Block("glass", {0, 0});
    s.effects->ImpactRing(glass.gameObject(), {0, 0, 0}, {1, 1, 1}, {10, 10, 1}, 1.0f, false, {});
    int exploded = 0;
    s.effects->Explosion({0, 0, 0}, {1, 1, 1}, {5, 5, 1}, 0.5f, {}, [&] { ++exploded; });
    s.Step(5);
    s.effects->Pause();
    s.effects->Hide();
    GameObject* ring = s.effects->ImpactRings().front().get();
    // The scale is taken after the pause. The 60 frames that follow last 1.2 s, so any growth
    // during the pause would show as a difference.
    const Vector2 scale = ring->transform().localScale();
    s.Step(60);
    EXPECT_EQ(exploded, 0);
    EXPECT_EQ(ring->transform().localScale(), scale);
    EXPECT_FALSE(ring->GetComponent<MeshRenderer>()->visible());
    s.effects->Resume();
    s.effects->Show();
    EXPECT_TRUE(ring->GetComponent<MeshRenderer>()->visible());
    s.Step(60);
    EXPECT_EQ(exploded, 1);
}

// The pooled grow-and-fade effects move along the tuning's curves as the
// manager found them when it made its pools, not straight lines of their own.
TEST(EffectPools, TimedEffectsGrowAndFadeAlongTheTuningsCurves) {
    // EffectsScene is not used here because its constructor already runs the first frame, which
    // makes the pools. The curves have to be replaced before that frame.
    ShatterScene s;
    s.scene.CreateObject("Main Camera")->AddComponent<Camera>();
    auto* fx = s.scene.CreateObject("Effects")->AddComponent<EffectsManager>();
    fx->Tuning.ScaleCurve = {{0.0f, 0.0f, 1.0f}};  // still through the first half
    fx->Tuning.ColorCurve = {{1.0f, 0.0f}};  // the end colour first
    s.scene.Frame(ShatterScene::kStep);
    // An empty pool would skip the loop below and check no curve at all.
    ASSERT_FALSE(fx->ImpactRings().empty());
    for (const Ref<GameObject>& ring : fx->ImpactRings()) {
        const auto* effect = ring->GetComponent<ExplosionEffect>();
        ASSERT_NE(effect, nullptr);
        // The samples are spread evenly over 0..1. The scale curve has them at 0, 0.5 and 1, so
        // 0.75 lies halfway between 0 and 1 and gives 0.5; the colour curve falls from 1 to 0, so
        // 0.25 gives 0.75.
        EXPECT_EQ(effect->ScaleCurve(0.5f), 0.0f);
        EXPECT_EQ(effect->ScaleCurve(0.75f), 0.5f);
        EXPECT_EQ(effect->ColorCurve(0.25f), 0.75f);
    }
}

}  // namespace

}  // namespace qw::test
