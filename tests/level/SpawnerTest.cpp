#include <ostream>
#include <string>
#include <vector>

#include "BehaviourFixture.h"
#include "level/LevelSpawner.h"

namespace qw::test {
namespace {

class Spawners : public BehaviourFixture {
protected:
    // A spawner at (0, 5) with a circle area of radius 6, making copies of
    // a small box of the given material.
    LevelSpawner* Spawner(const std::string& material, int maxCount, float rate, bool destroyOutside) {
        TouchItLevel level;
        level.Id = 930;
        LevelSpawnerObject s;
        s.Position = {0, 5};
        s.Shape = LevelSpawnerTriggerShape::Circle;
        s.Radius = 6;
        s.Size = {1, 1};
        s.Rate = rate;
        s.MaxCount = maxCount;
        s.DestroyOutsideRadius = destroyOutside;
        s.TIObject = Box(material, {0, 0}, {0.5f, 0.5f}, 40);
        level.Spawners.push_back(s);
        return Restore(std::move(level)).Spawners[0].Ref.get();
    }
    static int Alive(const LevelSpawner& spawner) {
        int n = 0;
        for (const auto& s : spawner.Spawned()) n += s && !s->isDestroyed();
        return n;
    }
};

TEST_F(Spawners, SpawnAtTheirRateUpToMaxCountOnlyWhileTheCharacterIsInside) {
    GameObject* character = Character({20, 5});
    LevelSpawner* spawner = Spawner("Rock", 2, 1.0f, false);
    Run(2.0f);
    EXPECT_EQ(Alive(*spawner), 0) << "nothing while the character is away";

    Move(character, {3, 5});
    // Rate is in real seconds: a copy on entering, one a second later, then the limit.
    struct Check {
        float after;  // real seconds since the character came
        int count;
    };
    const Check checks[] = {{0.1f, 1}, {0.9f, 1}, {1.15f, 2}, {3.5f, 2}};
    float t = 0.0f;
    for (const Check& c : checks) {
        Run(c.after - t);
        t = c.after;
        EXPECT_EQ(Alive(*spawner), c.count) << "at " << c.after << " s";
    }
    const GameObject* copy = spawner->Spawned().front().get();
    EXPECT_EQ(copy->transform().parent(), levels->LevelParent.get());
    EXPECT_EQ(copy->transform().position2D(), Vector2(0, 5));
    EXPECT_EQ(copy->GetComponent<TouchIt>()->Id, "0-40");

    // A copy that goes is replaced at the next attempt, not before.
    spawner->Spawned().front()->GetComponent<TouchIt>()->Cleanup();
    Frames(1, kFrame);
    EXPECT_EQ(Alive(*spawner), 1);
    Run(1.1f);
    EXPECT_EQ(Alive(*spawner), 2);

    // Leaving stops it: an object destroyed now stays missing.
    Move(character, {20, 5});
    Frames(2, kFrame);
    EXPECT_FALSE(spawner->IsActive());
    spawner->Spawned().front()->GetComponent<TouchIt>()->Cleanup();
    Run(2.5f);
    EXPECT_EQ(Alive(*spawner), 1);
}

TEST_F(Spawners, CharacterAlreadyInsideOnTheFirstFrameSpawnsAtOnce) {
    Character({1, 4});
    LevelSpawner* spawner = Spawner("Rock", 3, 1.0f, false);
    Frames(1, kFrame);
    EXPECT_TRUE(spawner->IsActive());
    EXPECT_EQ(Alive(*spawner), 1);
}

struct LeavingCase {
    const char* name;
    bool destroyOutside;
    bool shattered;
};

void PrintTo(const LeavingCase& c, std::ostream* os) { *os << c.name; }

class LeavingTheArea : public Spawners, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(LeavingTheArea, FallingCopiesShatterOnlyWhenAsked) {
    Character({3, 5});
    LevelSpawner* spawner = Spawner("Wood", 1, 100.0f, GetParam().destroyOutside);
    Frames(1, kFrame);
    ASSERT_EQ(Alive(*spawner), 1);
    Ref<GameObject> copy = spawner->Spawned().front();
    // It falls out of the area, radius 6 below (0, 5), in about a second.
    Run(1.6f);
    EXPECT_EQ(!copy, GetParam().shattered);
    EXPECT_EQ(Alive(*spawner), GetParam().shattered ? 0 : 1);
    EXPECT_EQ(levels->FragmentParent->transform().children().empty(), !GetParam().shattered);
    if (!GetParam().shattered) {
        EXPECT_LT(copy->transform().position().y, -1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(DestroyOutsideRadius, LeavingTheArea,
                         ::testing::Values(LeavingCase{"Shattered", true, true}, LeavingCase{"Kept", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qw::test
