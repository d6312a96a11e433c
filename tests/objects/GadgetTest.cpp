/*
 * Tests the special objects of a level by running small physics scenes: magnets, slow-time and
 * destruction zones, contact pads, buttons and no-draw areas. A test builds a scene, adds the
 * component under test to an object, steps the world where the effect needs time, and then reads
 * velocities, flags, colours, counters or the trace. GadgetScene adds a game flow that counts
 * solves and opens the trace from which effect names are read. MagnetScene and PadScene wrap the
 * set-up of their objects, and the parameterised tests take their cases from tables.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TouchItSectionScene.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "flow/GameStateManager.h"
#include "fx/EffectsManager.h"
#include "objects/ContactTrigger.h"
#include "objects/DestructionTrigger.h"
#include "objects/Magnet.h"
#include "objects/Magnetic.h"
#include "objects/NoDrawTrigger.h"
#include "objects/PhysicsButton.h"
#include "objects/PhysicsButtonEvents.h"
#include "objects/SlowTimeTrigger.h"

namespace qw::test {
namespace {

using BodyType = Rigidbody::BodyType;

// A weightless world with a fixed magnet at the origin: a rock body with a
// field of radius 5 under it.
struct MagnetScene : PhysicsScene {
    MagnetScene() { world->SetGravity({0, 0}); }

    // The body sits on the core while the Magnet sits on a child with the field's collider; the
    // magnet finds its body up the parent chain.
    Magnet& MakeMagnet(bool up, Vector2 at = {}, BodyType type = BodyType::Static) {
        GameObject* core = Box("core", at, {2, 1}, type);
        GameObject* field = Object("field", at, core);
        field->AddComponent<CircleCollider>()->SetRadius(5);
        return *field->AddComponent<Magnet>(up, 1.0f);
    }
    // A magnetic ball, with a magnet of its own when `ownUp` is set.
    Magnetic& MakeMagnetic(Vector2 at, std::optional<bool> ownUp = std::nullopt) {
        GameObject* ball = Ball("iron", at, 0.5f);
        // Tests whether a value is present, not whether it is true: false still builds a magnet,
        // with the pole opposite to an up magnet, and only nullopt leaves plain iron.
        if (ownUp) {
            GameObject* field = Object("own field", at, ball);
            field->AddComponent<CircleCollider>()->SetRadius(0.2f);
            field->AddComponent<Magnet>(*ownUp, 1.0f);
        }
        return *ball->AddComponent<Magnetic>();
    }
};

struct PoleCase {
    const char* name;
    std::optional<bool> ownUp;  // the magnetic body's own magnet
    float direction;            // +1 pushed away, -1 pulled in
};

class MagnetPoles : public ::testing::TestWithParam<PoleCase> {};

TEST_P(MagnetPoles, SamePolesPushOthersPull) {
    const PoleCase& c = GetParam();
    MagnetScene s;
    Magnet& magnet = s.MakeMagnet(true);
    Magnetic& magnetic = s.MakeMagnetic({3, 0}, c.ownUp);
    // Lets the field pick up the ball and the force build a velocity. The ball moves meanwhile, so
    // the expected value uses its present position and not the starting 3; the magnet is at the
    // origin, so that position's squared length is d^2.
    s.Run(5);
    ASSERT_EQ(magnet.magneticCount(), 1);
    const Vector2 force = magnet.ForceOn(magnetic);
    // Inverse square: strength x magnet mass x body mass / d^2, along the line between them.
    const float expected = 1.0f * Magnet::MassOf(*magnet.body()) * magnetic.Body->mass() /
                           magnetic.Body->position().SqrMagnitude();
    EXPECT_NEAR(force.Magnitude(), expected, expected * 1e-3f);
    // Multiplying by the direction turns both signs into one check: for a pull, a negative x times
    // -1 is above 0.
    EXPECT_GT(force.x * c.direction, 0.0f);
    EXPECT_GT(magnetic.Body->velocity().x * c.direction, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Gadgets, MagnetPoles,
                         ::testing::Values(PoleCase{"plain_iron_is_pulled", std::nullopt, -1.0f},
                                           PoleCase{"same_up_is_pushed", true, 1.0f},
                                           PoleCase{"opposite_up_is_pulled", false, -1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pull acts on the magnetic body alone: a movable magnet is not drawn
// towards what it pulls, and within 0.01 nothing is pushed at all.
TEST(Magnet, NoReactionAndADistanceFloor) {
    MagnetScene s;
    // A dynamic body, since a static one would stay still whether or not a reaction acted on it.
    Magnet& magnet = s.MakeMagnet(true, {}, BodyType::Dynamic);
    Magnetic& magnetic = s.MakeMagnetic({2, 0});
    s.Run(10);
    EXPECT_LT(magnetic.Body->velocity().x, 0.0f);
    const Rigidbody* own = magnet.body();
    EXPECT_NEAR(own->velocity().x, 0.0f, 1e-4f) << "the magnet's body took a reaction";

    // 0.009 is just inside the 0.01 limit and 0.011 just outside. No step runs between setting and
    // asking, so the bodies stay where they were put.
    magnetic.Body->SetPosition(own->position() + Vector2(0.009f, 0));
    EXPECT_EQ(magnet.ForceOn(magnetic), Vector2());
    magnetic.Body->SetPosition(own->position() + Vector2(0.011f, 0));
    EXPECT_NE(magnet.ForceOn(magnetic), Vector2());
}

// Without a body up its chain a magnet, or a magnetic object, switches itself off.
TEST(Magnet, WithoutABodyItDisablesItself) {
    MagnetScene s;
    GameObject* loose = s.Object("loose", {});
    loose->AddComponent<CircleCollider>()->SetRadius(1);
    // Read straight after AddComponent, with no step run: the component must switch off while it
    // is being added.
    EXPECT_FALSE(loose->AddComponent<Magnet>(true, 1.0f)->enabled());
    EXPECT_FALSE(loose->AddComponent<Magnetic>()->enabled());
    // A fixed magnet weighs what its solid colliders would: it still pulls.
    EXPECT_GT(Magnet::MassOf(*s.MakeMagnet(true, {20, 0}).body()), 0.0f);
}

// The section scene with a game flow in play and the trace open.
struct GadgetScene : TouchItSectionScene {
    explicit GadgetScene(const std::string& trace) {
        OpenTrace(trace);
        flow = scene.CreateObject("Flow")->AddComponent<GameStateManager>();
        flow->SetState(GameState::Playing);
        // The callback keeps the address of this scene, so the object must not be copied or moved
        // while the flow can call it.
        flow->OnSolved = [this](float, int) { ++solves; };
    }
    GameStateManager* flow = nullptr;
    int solves = 0;
};

struct SlowTimeCase {
    const char* name;
    bool areaOnly;  // the falling thing is only a trigger area, like a save point's
    std::vector<std::string> effects;
};

class SlowTimePasses : public ::testing::TestWithParam<SlowTimeCase> {};

TEST_P(SlowTimePasses, SolidThingsSlowTimeAreasDoNot) {
    const SlowTimeCase& c = GetParam();
    GadgetScene s("slowtime");
    // Named with its base because the section scene has a Box of its own, which makes an outline
    // and hides this one.
    GameObject* zone = s.PhysicsScene::Box("zone", {0, 0}, {4, 1}, BodyType::Static);
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    zone->AddComponent<SlowTimeTrigger>();
    GameObject* faller = s.Ball("faller", {0, 3}, 0.3f);
    faller->GetComponent<Collider>()->SetIsTrigger(c.areaOnly);
    s.Run(60);
    // The zone ends at -0.5. Without this stop, the case that expects no effects would also pass
    // if the faller never arrived.
    ASSERT_LT(faller->GetComponent<Rigidbody>()->position().y, -1.5f) << "it never passed the zone";
    std::vector<std::string> names;
    for (const auto& e : s.Events("effect")) {
        names.push_back(e["name"]);
    }
    EXPECT_EQ(names, c.effects);
}

INSTANTIATE_TEST_SUITE_P(Gadgets, SlowTimePasses,
                         ::testing::Values(SlowTimeCase{"a_crate_slows_and_resumes", false,
                                                        {"slow_time", "resume_time"}},
                                           SlowTimeCase{"an_area_passes_unnoticed", true, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A character that dies over a slow-time zone shatters, and its shards fall
// through the zone: they slow time and let it go as any falling thing does,
// but the death's slow motion still ends in its retry.
TEST(SlowTimeZoneTest, ShardsFallingThroughAfterADeathLeaveTheRetryToCome) {
    GadgetScene s("slowdeath");
    GameObject* cam = s.scene.CreateObject("Main Camera");
    cam->transform().SetLocalPosition(Vector3(0, 0, -10));
    cam->AddComponent<Camera>()->SetOrthographicSize(10.0f);
    EffectsManager* effects = s.scene.CreateObject("Effects")->AddComponent<EffectsManager>();
    GameObject* zone = s.PhysicsScene::Box("zone", {0, 0}, {4, 1}, BodyType::Static);
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    zone->AddComponent<SlowTimeTrigger>();
    s.Run(1);
    int retries = 0;
    // As the character's death asks for it.
    effects->SlowTime(0.5f, 0.5f, [&] { ++retries; });
    GameObject* shard = s.Ball("shard", {0, 1.2f}, 0.2f);
    s.Run(150);
    ASSERT_LT(shard->GetComponent<Rigidbody>()->position().y, -1.5f) << "it never passed the zone";
    std::vector<std::string> names;
    for (const auto& e : s.Events("effect")) {
        names.push_back(e["name"]);
    }
    // One pair and no more, although the death has asked for slow time as well as the zone.
    EXPECT_EQ(names, (std::vector<std::string>{"slow_time", "resume_time"}));
    // Zero would mean that the zone's resume dropped the death's callback, and two that it ran
    // again.
    EXPECT_EQ(retries, 1);
    EXPECT_FALSE(effects->IsSlowTime());
}

struct MaskCase {
    const char* name;
    std::vector<std::string> mask;
    const char* objectLayer;
    bool filterOnOther;
    bool destroyed;
};

class DestructionFilter : public ::testing::TestWithParam<MaskCase> {};

TEST_P(DestructionFilter, OnlyAnObjectOnTheWholeMask) {
    const MaskCase& c = GetParam();
    PhysicsScene s;
    GameObject* zone = s.Box("zone", {0, 0}, {4, 4}, BodyType::Static);
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    auto* trigger = zone->AddComponent<DestructionTrigger>();
    // An object has one layer and the filter wants the whole mask on it, so Object plus Fragment
    // lets nothing through. An empty mask filters nothing out.
    trigger->Filter.FilterLayer = TriggerFilter::MaskOf(c.mask);
    GameObject* other = s.Ball("other", {10, 10}, 0.5f);
    if (c.filterOnOther) {
        trigger->Filter.SetFilterObject(other);
    }
    GameObject* crate = s.Ball("crate", {0, 0}, 0.5f);
    crate->SetLayer(PhysicsLayers::NameToLayer(c.objectLayer));
    s.Run(2);
    EXPECT_EQ(crate->isDestroyed(), c.destroyed);
}

INSTANTIATE_TEST_SUITE_P(
    Gadgets, DestructionFilter,
    ::testing::Values(MaskCase{"no_filter", {}, "Object", false, true},
                      MaskCase{"its_one_layer", {"Object"}, "Object", false, true},
                      MaskCase{"another_layer", {"Fragment"}, "Object", false, false},
                      MaskCase{"two_layers_let_nothing_through", {"Object", "Fragment"}, "Object", false, false},
                      MaskCase{"not_the_filter_object", {}, "Object", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A pad touched by a ball: the scene, the pads and the ball.
struct PadScene : GadgetScene {
    PadScene() : GadgetScene("contact") {}
    ContactTrigger& Pad(Vector2 at, int contacts = 1, bool sameObject = false) {
        // The pad is made with a body and then held static, so it hangs in place when the ball
        // lands.
        TouchIt& ti = Make("pad", Box(2, 0.5f), at, Material("ContactPad"), true);
        ti.gameObject().GetComponent<Rigidbody>()->SetBodyType(BodyType::Static);
        auto* pad = ti.gameObject().AddComponent<ContactTrigger>();
        pad->ContactCount = contacts;
        pad->SameObjectMustTouchDependentTriggers = sameObject;
        return *pad;
    }
    // Both pads list the other and not themselves, so the link works whichever of them is touched
    // last.
    static void Group(ContactTrigger& a, ContactTrigger& b) {
        a.DependentTriggers.push_back(RefTo(&b));
        b.DependentTriggers.push_back(RefTo(&a));
    }
    // A ball dropped on the pad at `at`, left to bounce.
    GameObject* Drop(Vector2 at, int frames = 60) {
        GameObject* ball = Ball("ball", at + Vector2(0, 1.5f), 0.4f);
        Run(frames);
        return ball;
    }
    static Color ColourOf(const ContactTrigger& t) { return t.gameObject().GetComponent<Renderer>()->color(); }
};

TEST(ContactTrigger, CountsContactsFlashingUntilTheLast) {
    PadScene s;
    ContactTrigger& pad = s.Pad({0, 0}, 3);
    for (int i = 0; i < 2; ++i) {
        GameObject* ball = s.Ball("ball", {0, 1.5f}, 0.4f);
        // Stepping frame by frame stops at the moment of contact, while the flash still shows; 60
        // frames is the limit if the ball never lands.
        for (int frame = 0; frame < 60 && pad.contactCount() == i; ++frame) {
            s.Run(1);
        }
        ASSERT_EQ(pad.contactCount(), i + 1);
        EXPECT_FALSE(pad.IsTriggered);
        EXPECT_NE(PadScene::ColourOf(pad), Color::White()) << "contact " << i + 1 << " flashes";
        // Removed before it can bounce and add a second contact, which would spoil the count for
        // the next round.
        ball->Destroy();
        s.Run(11);
        EXPECT_EQ(PadScene::ColourOf(pad), Color::White()) << "the flash ends after 10 frames";
    }
    s.Drop({0, 0});
    EXPECT_TRUE(pad.IsTriggered);
    // The last ball is left to bounce for the rest of its 60 frames, yet the solve is counted
    // once.
    EXPECT_EQ(s.solves, 1);
}

TEST(ContactTrigger, DependentsSolveOnlyTogether) {
    PadScene s;
    ContactTrigger& a = s.Pad({0, 0});
    ContactTrigger& b = s.Pad({6, 0});
    PadScene::Group(a, b);
    s.Drop({0, 0});
    // The pad counts as triggered by itself; only the solve waits for its partner.
    EXPECT_TRUE(a.IsTriggered);
    EXPECT_EQ(s.solves, 0) << "one of two pads";
    s.Drop({6, 0});
    EXPECT_EQ(s.solves, 1);
}

TEST(ContactTrigger, SameObjectMustTouchEveryDependent) {
    PadScene s;
    ContactTrigger& a = s.Pad({0, 0}, 1, true);
    ContactTrigger& b = s.Pad({6, 0}, 1, true);
    PadScene::Group(a, b);
    // The ball is destroyed after its drop, so the second pad meets a different object. Unlike in
    // the test above, the first pad does not stay triggered.
    s.Drop({0, 0})->Destroy();
    s.Drop({6, 0})->Destroy();
    EXPECT_EQ(s.solves, 0) << "two different balls";
    EXPECT_FALSE(a.IsTriggered);
    // One ball that touches both: it rolls from one pad onto the other.
    GameObject* ball = s.Ball("roller", {0, 1}, 0.4f);
    s.Run(30);
    // The ball is set down above the second pad, 6 units away, so that the same object touches
    // both.
    ball->GetComponent<Rigidbody>()->SetPosition({6, 1});
    s.Run(30);
    EXPECT_TRUE(a.TouchedBy(ball) && b.TouchedBy(ball));
    EXPECT_EQ(s.solves, 1);
    // Reset clears the count, the trigger flag and the remembered ball, and it also leaves the pad
    // disabled.
    a.Reset();
    EXPECT_FALSE(a.enabled());
    EXPECT_FALSE(a.IsTriggered);
    EXPECT_EQ(a.contactCount(), 0);
    EXPECT_FALSE(a.TouchedBy(ball));
}

TEST(PhysicsButton, PressShowsItsColourAndReleaseClicks) {
    PhysicsScene s;
    GameObject* face = s.Box("button", {0, 0}, {1, 1}, BodyType::Static);
    auto* renderer = face->AddComponent<MeshRenderer>();
    auto* button = face->AddComponent<PhysicsButton>();
    // The three colours differ, so the renderer's colour alone tells which state the button is in.
    button->NormalColor = Color(1, 1, 1, 1);
    button->MouseOverColor = Color(0, 1, 0, 1);
    button->DisableColor = Color(0.5f, 0.5f, 0.5f, 1);
    int clicks = 0;
    button->OnClick.push_back([&] { ++clicks; });
    auto* events = s.scene.CreateObject("events")->AddComponent<PhysicsButtonEvents>();

    events->Press({0.2f, 0.1f});
    EXPECT_EQ(button->animationState(), "Pressed");
    EXPECT_EQ(renderer->color(), button->MouseOverColor);
    events->Release();
    EXPECT_EQ(button->animationState(), "Normal");
    EXPECT_EQ(renderer->color(), button->NormalColor);
    EXPECT_EQ(clicks, 1);

    button->SetActive(false);
    EXPECT_EQ(renderer->color(), button->DisableColor);
    events->Press({0, 0});
    EXPECT_EQ(button->animationState(), "Disabled") << "a disabled button does not show the press";
    events->Release();
    EXPECT_EQ(events->buttonsDown(), 0);
    events->Press({5, 5});
    EXPECT_EQ(events->buttonsDown(), 0) << "a tap beside every button";
}

// Of two buttons under the tap, the one whose position is farther from it is pressed.
TEST(PhysicsButtonEvents, TheFartherOfTwoButtonsIsPressed) {
    PhysicsScene s;
    GameObject* near = s.Box("near", {0, 0}, {1, 1}, BodyType::Static);
    GameObject* far = s.Box("far", {0.8f, 0}, {1, 1}, BodyType::Static);
    near->AddComponent<PhysicsButton>();
    auto* farButton = far->AddComponent<PhysicsButton>();
    // The tap is 0.1 from near's position and 0.7 from far's. The far box spans 0.3 to 1.3, so the
    // tap lies 0.2 outside it and the lookup has to reach a little around the point.
    EXPECT_EQ(PhysicsButtonEvents::ButtonAt(*s.world, {0.1f, 0}), farButton);
}

TEST(NoDrawTrigger, BlocksPointsNearItsArea) {
    PhysicsScene s;
    GameObject* zone = s.Box("zone", {0, 0}, {2, 2}, BodyType::Static);
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    zone->AddComponent<NoDrawTrigger>();
    s.Box("plain", {10, 0}, {2, 2}, BodyType::Static);
    EXPECT_TRUE(NoDrawTrigger::Blocks(*s.world, {0, 0}, 0.1f));
    // The area ends at x = 1, which is 0.4 from the point: a radius of 0.5 reaches it and the 0.1
    // of the next check does not.
    EXPECT_TRUE(NoDrawTrigger::Blocks(*s.world, {1.4f, 0}, 0.5f));
    EXPECT_FALSE(NoDrawTrigger::Blocks(*s.world, {1.4f, 0}, 0.1f));
    EXPECT_FALSE(NoDrawTrigger::Blocks(*s.world, {10, 0}, 0.5f)) << "an area without the marker";
}

}  // namespace
}  // namespace qw::test
