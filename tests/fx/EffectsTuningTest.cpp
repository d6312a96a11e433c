/*
 * Checks both sides of reading the effects tuning: the game's own file must parse into the
 * expected values, and a damaged copy must be refused with a message that names the exact field.
 * The JSON is loaded once. The first half reads it through a DataReader into an EffectsTuning, and
 * the second hands the same JSON to a shared helper with a table of mistakes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../engine/DataMistakes.h"
#include "engine/DataReader.h"
#include "fx/EffectsTuning.h"

namespace qw {
namespace {

TEST(EffectsTuning, TheGameFileReadsAndMistakesNameTheField) {
    const nlohmann::json game = DataReader::LoadResource(EffectsTuning::s_resourceName);
    {
        DataReader reader(game, EffectsTuning::s_resourceName);
        const EffectsTuning read = EffectsTuning::FromData(reader);
        EXPECT_EQ(read.Fireworks.MaxParticles, 90);
        EXPECT_TRUE(read.Spark.Additive);
        EXPECT_FALSE(read.Fireworks.Additive);
        EXPECT_TRUE(read.Impact.TrailGradient.empty()) << "a preset without a trail draws none";
        // The gradient's keys in order: the spark's middle key at 0.4.
        const Color middle = read.Spark.TrailGradient.Evaluate(0.4f);
        EXPECT_FLOAT_EQ(middle.g, 0.6f);
        EXPECT_FLOAT_EQ(middle.a, 0.8f);
        // Element 1 is read next, so a wrong size has to end the test here instead of indexing
        // past the vector.
        ASSERT_EQ(read.ExplosionDisc.size(), 3u);
        EXPECT_FLOAT_EQ(read.ExplosionDisc[1].Outer, 0.93f);
        EXPECT_EQ(read.ScaleCurve.Samples, (std::vector<float>{0.0f, 1.0f}));
    }
    // A row holds the JSON pointer of the field, the value for it, a flag set in the two rows that
    // expect "missing", and the message. Array steps are written differently in the two:
    // TrailGradient/1/Time in the pointer becomes TrailGradient[1].Time in the message.
    test::ExpectEachMistakeRefused<EffectsTuning>(game, EffectsTuning::s_resourceName, {
        {"/Pools/Crack", 0, false, "effects.json.Pools.Crack: must be at least 1"},
        {"/Timings/SlowTimeScale", nullptr, true, "effects.json.Timings.SlowTimeScale: missing"},
        {"/Particles/Spark/LifetimeMax", 0.1, false, "effects.json.Particles.Spark.LifetimeMax: must not be smaller"},
        {"/Particles/Trail/Colour", "red", false, "effects.json.Particles.Trail.Colour: unknown field"},
        {"/Particles/Spark/TrailGradient/1/Time", 1.5, false,
         "effects.json.Particles.Spark.TrailGradient[1].Time: must be in 0..1"},
        {"/Discs/ImpactRing/0/Outer", 0.5, false, "effects.json.Discs.ImpactRing[0].Outer: needs 0 <= Inner < Outer"},
        {"/Discs/Explosion", nlohmann::json::array(), false, "effects.json.Discs.Explosion: a disc needs at least one"},
        {"/PolyExplosion/EndColor", "pink", false, "effects.json.PolyExplosion.EndColor: expected a colour"},
        {"/Curves/Scale", nlohmann::json::array({0}), false, "effects.json.Curves.Scale: needs at least 2 values"},
        {"/Curves/Color", nullptr, true, "effects.json.Curves.Color: missing"},
    });
}

}  // namespace
}  // namespace qw
