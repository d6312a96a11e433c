/*
 * Checks that switching a modifier on or off only edits a list, and that ApplyMods turns the list
 * into the gravity and tuning the next character gets. Settings gathers all those values in one
 * snapshot. A test takes the snapshot from before any modifier, edits a copy into what it expects
 * and compares the whole, so a side effect on some other setting fails too. The remaining tests
 * cover the limit of two, lookup by name, the end of a session and the change listeners.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Logger.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "player/CharacterPowerResize.h"
#include "player/ModManager.h"
#include "player/PlayerController.h"
#include "player/SlingshotProjectile.h"

namespace qw {
namespace {

// Everything the modifiers touch, as the next character would find it.
struct Settings {
    Vector2 gravity;
    float maxVelocity;
    float scaleMin;
    float scaleMax;
    PlayerShape shape;
    float trailLength;
    float trailWidth;
    PlayerJumpType jumpType;
    PlayerTargettingSpeed targetting;

    // Compares floats exactly, so a setting that comes back only roughly to its old value counts
    // as changed.
    bool operator==(const Settings&) const = default;
};

// Lets a failed comparison print the values; the enums appear as their numbers.
std::ostream& operator<<(std::ostream& out, const Settings& s) {
    return out << "gravity (" << s.gravity.x << ", " << s.gravity.y << ") velocity " << s.maxVelocity << " scale "
               << s.scaleMin << ".." << s.scaleMax << " shape " << static_cast<int>(s.shape) << " trail "
               << s.trailLength << " x " << s.trailWidth << " jump " << static_cast<int>(s.jumpType)
               << " targetting " << static_cast<int>(s.targetting);
}

class ModManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the manager is created, so that this is the gravity it finds when it starts.
        PhysicsWorld::Of(scene).SetGravity(kGravity);
        mods = scene.CreateObject("Mods")->AddComponent<ModManager>();
        ASSERT_EQ(ModManager::Instance(), mods);
        // Counts the change calls for all tests. It is registered before any test's own listener.
        mods->AddOnChangeListener([this] { ++changes; });
        base = Current();
    }
    void TearDown() override { scene.Clear(); }

    // Gravity is read from the physics world and the rest from the run tuning, so ApplyMods has to
    // reach both places.
    Settings Current() {
        const CharacterTuning& run = mods->RunTuning();
        return {PhysicsWorld::Of(scene).gravity(),
                run.MaxLaunchSpeed,
                run.ScaleMin,
                run.ScaleMax,
                run.Shape,
                run.TrailLength,
                run.TrailWidth,
                run.JumpType,
                run.TargettingSpeed};
    }

    static constexpr Vector2 kGravity{0.0f, -30.0f};
    Scene scene;
    ModManager* mods = nullptr;
    Settings base{};
    int changes = 0;
};

// The other tests mostly compare with `base`, whatever it holds. This one ties it to actual
// numbers, so a changed default is noticed.
TEST_F(ModManagerTest, TheGameDefaultsAreWhatClearingRestores) {
    EXPECT_EQ(base, (Settings{kGravity, 25.0f, 1.0f, 3.0f, PlayerShape::Circle, 1.0f, 3.0f, PlayerJumpType::Single,
                              PlayerTargettingSpeed::Normal}));
}

TEST_F(ModManagerTest, EachModifierChangesItsSettingWhenApplied) {
    struct Case {
        ModType mod;
        // Edits a copy of the defaults into the expected result. A row names only what its
        // modifier changes, and the rest must stay equal.
        std::function<void(Settings&)> effect;
    };
    const Case cases[] = {
        {ModType::TrajectoryPowerIncrease_10, [](Settings& s) { s.maxVelocity = 25.0f * 1.1f; }},
        {ModType::Tiny, [](Settings& s) { s.scaleMin = 0.5f, s.scaleMax = 1.0f; }},
        {ModType::ZeroGravity, [](Settings& s) { s.gravity = {0, 0}; }},
        {ModType::WeakGravity, [](Settings& s) { s.gravity = kGravity * 0.1f; }},
        {ModType::StrongGravity, [](Settings& s) { s.gravity = kGravity * 2.0f; }},
        {ModType::ReverseGravity, [](Settings& s) { s.gravity = -kGravity; }},
        {ModType::SquarePlayer, [](Settings& s) { s.shape = PlayerShape::Square; }},
        {ModType::TrianglePlayer, [](Settings& s) { s.shape = PlayerShape::Triangle; }},
        {ModType::LongTrail, [](Settings& s) { s.trailLength = 60.0f; }},
        {ModType::WideTrail, [](Settings& s) { s.trailWidth = 4.0f; }},
        {ModType::DoubleJump, [](Settings& s) { s.jumpType = PlayerJumpType::Double; }},
        {ModType::SlowTargetting, [](Settings& s) { s.targetting = PlayerTargettingSpeed::Slow; }},
    };
    // The rows share one manager, so each has to end back at the defaults or the next row starts
    // wrong. The power row shows why a second apply matters: 25 becomes 27.5 and must stay there,
    // where compounding would give 30.25.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ModTypeName(c.mod)));
        mods->Activate(c.mod);
        EXPECT_EQ(Current(), base) << "nothing changes before the next character";
        mods->ApplyMods();
        Settings want = base;
        c.effect(want);
        EXPECT_EQ(Current(), want);
        // Applying again does not compound.
        mods->ApplyMods();
        EXPECT_EQ(Current(), want);
        mods->Deactivate(c.mod);
        EXPECT_EQ(Current(), want) << "switching off also waits for the next character";
        mods->ApplyMods();
        EXPECT_EQ(Current(), base);
    }
}

// Where both modifiers set the same thing the one activated first wins, for shape as well as
// gravity: square then triangle stays square. Modifiers that set different things both take
// effect.
TEST_F(ModManagerTest, TwoModifiersCombineAndTheOlderGravityWins) {
    struct Case {
        ModType older, newer;
        std::function<void(Settings&)> effect;
    };
    const Case cases[] = {
        {ModType::ZeroGravity, ModType::StrongGravity, [](Settings& s) { s.gravity = {0, 0}; }},
        {ModType::StrongGravity, ModType::ReverseGravity, [](Settings& s) { s.gravity = kGravity * 2.0f; }},
        {ModType::SquarePlayer, ModType::TrianglePlayer, [](Settings& s) { s.shape = PlayerShape::Square; }},
        {ModType::Tiny, ModType::DoubleJump,
         [](Settings& s) { s.scaleMin = 0.5f, s.scaleMax = 1.0f, s.jumpType = PlayerJumpType::Double; }},
    };
    for (const Case& c : cases) {
        mods->Activate(c.older);
        mods->Activate(c.newer);
        mods->ApplyMods();
        Settings want = base;
        c.effect(want);
        EXPECT_EQ(Current(), want) << ModTypeName(c.older) << " then " << ModTypeName(c.newer);
        // Switching off changes nothing until the apply below, which brings back the defaults for
        // the next row.
        mods->Deactivate(c.older);
        mods->Deactivate(c.newer);
        mods->ApplyMods();
    }
}

TEST_F(ModManagerTest, AtMostTwoAreActiveTheNewestFirst) {
    // The steps run in order on one manager, so each starts from the list the previous one left
    // and the change count keeps adding up. Activating an active modifier or None, or switching
    // off one that is not active, changes neither the list nor the count.
    struct Step {
        std::function<void(ModManager&)> action;
        std::vector<ModType> active;
        int changes;  // OnChange calls so far
    };
    const std::vector<Step> steps = {
        {[](ModManager& m) { m.Activate(ModType::Tiny); }, {ModType::Tiny}, 1},
        {[](ModManager& m) { m.Activate(ModType::LongTrail); }, {ModType::LongTrail, ModType::Tiny}, 2},
        {[](ModManager& m) { m.Activate(ModType::Tiny); }, {ModType::LongTrail, ModType::Tiny}, 2},
        {[](ModManager& m) { m.Activate(ModType::None); }, {ModType::LongTrail, ModType::Tiny}, 2},
        // A third drops the oldest.
        {[](ModManager& m) { m.Activate(ModType::WideTrail); }, {ModType::WideTrail, ModType::LongTrail}, 3},
        {[](ModManager& m) { m.Deactivate(ModType::Tiny); }, {ModType::WideTrail, ModType::LongTrail}, 3},
        {[](ModManager& m) { m.Deactivate(ModType::WideTrail); }, {ModType::LongTrail}, 4},
        {[](ModManager& m) { m.Activate(std::string("zerogravity")); }, {ModType::ZeroGravity, ModType::LongTrail}, 5},
        {[](ModManager& m) { m.Activate(std::string("REVERSEGRAVITY")); },
         {ModType::ReverseGravity, ModType::ZeroGravity},
         6},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].action(*mods);
        EXPECT_EQ(mods->ActiveMods(), steps[i].active) << "step " << i;
        EXPECT_EQ(changes, steps[i].changes) << "step " << i;
        for (ModType m : steps[i].active) {
            EXPECT_TRUE(mods->IsActive(m));
        }
    }
    // It was the oldest of two when the last step added a third, so it was dropped. That step and
    // the one before also show that names match in any letter case.
    EXPECT_FALSE(mods->IsActive(ModType::LongTrail));
}

// "None" is a known name and logs nothing, yet it activates nothing either. "Zero Gravity" is
// refused because of its space, as only letter case is ignored.
TEST_F(ModManagerTest, AnUnknownNameIsLoggedAndChangesNothing) {
    Logger::SetQuiet(false);  // scenes of earlier tests may have left it on
    for (const char* name : {"Huge", "", "Zero Gravity", "None"}) {
        ::testing::internal::CaptureStderr();
        mods->Activate(std::string(name));
        const std::string err = ::testing::internal::GetCapturedStderr();
        const bool known = std::string(name) == "None";
        // The message must be there exactly when the name is unknown, so both a missing and a
        // needless log line fail.
        EXPECT_EQ(err.find("ModManager.Activate: no modifier is named '" + std::string(name) + "'") !=
                      std::string::npos,
                  !known)
            << name << ": " << err;
    }
    EXPECT_TRUE(mods->ActiveMods().empty());
    EXPECT_EQ(changes, 0);
}

TEST_F(ModManagerTest, ModifiersLastForTheSessionOnly) {
    mods->Activate(ModType::Tiny);
    mods->Activate(ModType::TrajectoryPowerIncrease_10);
    mods->ApplyMods();
    // Destroyed with both modifiers still applied, so nothing has put the settings back
    // beforehand. The frame after it completes the destruction and clears the instance.
    mods->gameObject().Destroy();
    scene.Frame(1.0f / 60.0f);
    ASSERT_EQ(ModManager::Instance(), nullptr);
    // The next session's manager starts with nothing switched on.
    mods = scene.CreateObject("Mods")->AddComponent<ModManager>();
    EXPECT_TRUE(mods->ActiveMods().empty());
    EXPECT_EQ(Current(), base) << "the game's own defaults are back";
    mods->Activate(ModType::TrajectoryPowerIncrease_10);
    mods->ApplyMods();
    // 27.5 again. Had the first session's raised power been left behind, this would be 30.25.
    EXPECT_FLOAT_EQ(mods->RunTuning().MaxLaunchSpeed, 25.0f * 1.1f) << "raised once, from the game's own power";
}

TEST_F(ModManagerTest, IconsAndDescriptionsAreLookedUpByModifier) {
    // Only three entries are set, so a modifier further down gets an empty text instead of a read
    // past the end. No icons are set at all, and the lookup then gives null.
    mods->Descriptions = {"", "Launch 10% harder", "Tiny"};
    EXPECT_EQ(mods->GetDescription(ModType::TrajectoryPowerIncrease_10), "Launch 10% harder");
    EXPECT_EQ(mods->GetDescription(ModType::ReverseGravity), "") << "past the end of the list";
    EXPECT_EQ(mods->GetIcon(ModType::Tiny), nullptr);
}

TEST_F(ModManagerTest, AListenerMayRemoveItselfWhileTold) {
    int calls = 0;
    int id = 0;
    // The id is captured by reference because it is known only after this call returns. The
    // listener first runs on the Activate below, when it is already set.
    id = mods->AddOnChangeListener([&] {
        ++calls;
        mods->RemoveOnChangeListener(id);
    });
    mods->Activate(ModType::Tiny);
    mods->Activate(ModType::WideTrail);
    EXPECT_EQ(calls, 1);
    // The fixture's listener must hear both changes, so a removal during the first round may not
    // make the list skip others.
    EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace qw
