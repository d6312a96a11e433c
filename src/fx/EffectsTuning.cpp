/*
 * Turns the effects' data into one checked EffectsTuning record. FromData walks the document
 * section by section: plain values go straight into the record, while ReadCount, ReadParticles,
 * ReadGradient and ReadDisc handle values with rules of their own and report a breach through the
 * reader's Fail. Game loads the record on first use and hands the same object to later callers.
 */
#include "fx/EffectsTuning.h"

#include <string>

#include "engine/DataReader.h"

namespace qw {

namespace {


// Stores the value first and checks it afterwards; 1 passes, 0 and negative counts are refused.
void ReadCount(DataReader& reader, const char* field, int& out) {
    reader.Read(field, out, true);
    if (out < 1) {
        reader.Fail(field, "must be at least 1");
    }
}

// [{"Time": t, "Color": c}, ...], times in 0..1.
ColorGradient ReadGradient(DataReader& reader, const char* field) {
    // Keys keep the order of the file, and no minimum count is asked for: ParticleSystem tests
    // both gradients for empty() before it evaluates them.
    std::vector<ColorGradient::Key> keys;
    for (DataReader key : reader.Array(field)) {
        ColorGradient::Key k;
        key.Read("Time", k.time, true);
        if (k.time < 0.0f || k.time > 1.0f) {
            key.Fail("Time", "must be in 0..1");
        }
        key.Read("Color", k.color, true);
        key.Finish();
        keys.push_back(k);
    }
    return ColorGradient(std::move(keys));
}

// The fields a preset gives; the rest keep the particle system's defaults.
ParticleSystem::Settings ReadParticles(DataReader& parent, const char* name) {
    DataReader r = parent.Object(name, true);
    ParticleSystem::Settings s;
    r.Read("MaxParticles", s.MaxParticles, true);
    if (s.MaxParticles < 1) {
        r.Fail("MaxParticles", "must be at least 1");
    }
    r.Read("Looping", s.Looping);
    r.Read("BurstCount", s.BurstCount);
    r.Read("RateOverTime", s.RateOverTime);
    r.Read("RateOverDistance", s.RateOverDistance);
    r.Read("LifetimeMin", s.LifetimeMin);
    r.Read("LifetimeMax", s.LifetimeMax);
    // Compared after both reads, so defaults take part: a preset giving just a LifetimeMin above
    // the default LifetimeMax is refused too. Equal values pass and give the particles one common
    // lifetime.
    if (s.LifetimeMax < s.LifetimeMin) {
        r.Fail("LifetimeMax", "must not be smaller than LifetimeMin");
    }
    r.Read("StartSpeedMin", s.StartSpeedMin);
    r.Read("StartSpeedMax", s.StartSpeedMax);
    r.Read("StartSizeMin", s.StartSizeMin);
    r.Read("StartSizeMax", s.StartSizeMax);
    r.Read("EndSizeFactor", s.EndSizeFactor);
    r.Read("StartColorA", s.StartColorA);
    r.Read("StartColorB", s.StartColorB);
    s.ColorOverLifetime = ReadGradient(r, "ColorOverLifetime");
    r.Read("EmitRadius", s.EmitRadius);
    r.Read("GravityModifier", s.GravityModifier);
    r.Read("Drag", s.Drag);
    r.Read("Streak", s.Streak);
    s.TrailGradient = ReadGradient(r, "TrailGradient");
    r.Read("Additive", s.Additive);
    r.Finish();
    return s;
}

// Reads the bands in file order. Each is checked by itself, not against its neighbours, so gaps
// and overlaps between bands pass.
std::vector<EffectsTuning::Band> ReadDisc(DataReader& parent, const char* name) {
    std::vector<EffectsTuning::Band> bands;
    for (DataReader band : parent.Array(name, true)) {
        EffectsTuning::Band b;
        band.Read("Inner", b.Inner, true);
        band.Read("Outer", b.Outer, true);
        // The three tests together also keep Inner below 1 and Outer above 0. Inner 0.2 with Outer
        // 0.8 passes; 0.5 with 0.5 is refused because the band would have no width. The report
        // names Outer whichever radius is out of range.
        if (b.Inner < 0.0f || b.Outer > 1.0f || b.Outer <= b.Inner) {
            band.Fail("Outer", "needs 0 <= Inner < Outer <= 1");
        }
        band.Read("InnerColor", b.InnerColor, true);
        band.Read("OuterColor", b.OuterColor, true);
        band.Finish();
        bands.push_back(b);
    }
    if (bands.empty()) {
        parent.Fail(name, "a disc needs at least one band");
    }
    return bands;
}

}  // namespace

// Fills a record that starts from the defaults in the header. A new field belongs between the
// opening of its section and that section's Finish.
EffectsTuning EffectsTuning::FromData(DataReader& reader) {
    EffectsTuning t;
    DataReader timings = reader.Object("Timings", true);
    timings.ReadPositive("ScreenFlash", t.ScreenFlashDuration);
    timings.ReadPositive("ScreenFade", t.ScreenFadeDuration);
    timings.ReadPositive("SlowTimeScale", t.SlowTimeScale);
    timings.ReadPositive("CameraZoom", t.CameraZoomDuration);
    timings.Finish();
    DataReader zooms = reader.Object("CameraSizes", true);
    zooms.ReadPositive("Default", t.CameraZoomDefault);
    zooms.ReadPositive("ZoomedIn", t.CameraZoomInSize);
    zooms.Finish();
    DataReader pools = reader.Object("Pools", true);
    ReadCount(pools, "Spark", t.SparkPool);
    ReadCount(pools, "Fireworks", t.FireworksPool);
    ReadCount(pools, "Impact", t.ImpactPool);
    ReadCount(pools, "Explosion", t.ExplosionPool);
    ReadCount(pools, "ImpactRing", t.ImpactRingPool);
    ReadCount(pools, "Crack", t.CrackPool);
    pools.Finish();
    DataReader shake = reader.Object("CameraShake", true);
    shake.ReadPositive("Duration", t.CameraShake.Duration);
    shake.ReadPositive("Amplitude", t.CameraShake.Amplitude);
    shake.ReadPositive("Frequency", t.CameraShake.Frequency);
    shake.Finish();
    DataReader poly = reader.Object("PolyExplosion", true);
    poly.Read("StartColor", t.PolyExplosionStartColor, true);
    poly.Read("EndColor", t.PolyExplosionEndColor, true);
    poly.ReadPositive("StartWidth", t.PolyExplosionStartWidth);
    poly.ReadPositive("EndWidth", t.PolyExplosionEndWidth);
    poly.Finish();
    DataReader particles = reader.Object("Particles", true);
    t.Spark = ReadParticles(particles, "Spark");
    t.Fireworks = ReadParticles(particles, "Fireworks");
    t.Impact = ReadParticles(particles, "Impact");
    // Trail is the one preset here without an entry under Pools.
    t.Trail = ReadParticles(particles, "Trail");
    particles.Finish();
    DataReader discs = reader.Object("Discs", true);
    t.ExplosionDisc = ReadDisc(discs, "Explosion");
    t.ImpactRingDisc = ReadDisc(discs, "ImpactRing");
    discs.Finish();
    DataReader curves = reader.Object("Curves", true);
    t.ScaleCurve = GameplayData::EasingCurve::Read(curves, "Scale");
    t.ColorCurve = GameplayData::EasingCurve::Read(curves, "Color");
    curves.Finish();
    reader.Finish();
    return t;
}

// The static is built on the first call, and C++ makes other threads wait while that happens. If
// loading throws, it stays unbuilt and the next call tries again.
const EffectsTuning& EffectsTuning::Game() {
    static const EffectsTuning tuning = DataReader::LoadResourceAs<EffectsTuning>(s_resourceName);
    return tuning;
}

}  // namespace qw
