#include "player/CharacterTuning.h"

#include "engine/DataReader.h"

namespace qw {

namespace {

// Required and greater than zero.
void ReadPositive(DataReader& reader, const char* field, float& out) {
    reader.Read(field, out, true);
    if (!(out > 0.0f)) {
        reader.Fail(field, "must be greater than 0");
    }
}

}  // namespace

CharacterTuning CharacterTuning::FromData(DataReader& reader) {
    CharacterTuning tuning;
    ReadPositive(reader, "MaxLaunchSpeed", tuning.MaxLaunchSpeed);
    ReadPositive(reader, "ScaleMin", tuning.ScaleMin);
    ReadPositive(reader, "ScaleMax", tuning.ScaleMax);
    if (tuning.ScaleMax < tuning.ScaleMin) {
        reader.Fail("ScaleMax", "must not be smaller than ScaleMin");
    }
    ReadPositive(reader, "TrailLength", tuning.TrailLength);
    ReadPositive(reader, "TrailWidth", tuning.TrailWidth);
    DataReader feel = reader.Object("Feel", true);
    ReadPositive(feel, "MinimumDrag", tuning.Feel.MinimumDrag);
    ReadPositive(feel, "LaunchScale", tuning.Feel.LaunchScale);
    ReadPositive(feel, "TrajectoryFade", tuning.Feel.TrajectoryFade);
    ReadPositive(feel, "HoldDelay", tuning.Feel.HoldDelay);
    ReadPositive(feel, "HoldTolerance", tuning.Feel.HoldTolerance);
    ReadPositive(feel, "SlowMovement", tuning.Feel.SlowMovement);
    ReadPositive(feel, "RestTime", tuning.Feel.RestTime);
    ReadPositive(feel, "LookAhead", tuning.Feel.LookAhead);
    ReadPositive(feel, "SafeGroundTime", tuning.Feel.SafeGroundTime);
    ReadPositive(feel, "DoubleJumpSlow", tuning.Feel.DoubleJumpSlow);
    ReadPositive(feel, "SlowTargeting", tuning.Feel.SlowTargeting);
    ReadPositive(feel, "HitFaceSpeed", tuning.Feel.HitFaceSpeed);
    ReadPositive(feel, "MaxCrackScale", tuning.Feel.MaxCrackScale);
    ReadPositive(feel, "FireworksSpeed", tuning.Feel.FireworksSpeed);
    feel.Finish();
    DataReader mods = reader.Object("Modifiers", true);
    ModifierValues& m = tuning.Modifiers;
    ReadPositive(mods, "TrajectoryPowerFactor", m.TrajectoryPowerFactor);
    ReadPositive(mods, "WeakGravityFactor", m.WeakGravityFactor);
    ReadPositive(mods, "StrongGravityFactor", m.StrongGravityFactor);
    ReadPositive(mods, "TinyScaleMin", m.TinyScaleMin);
    ReadPositive(mods, "TinyScaleMax", m.TinyScaleMax);
    if (m.TinyScaleMax < m.TinyScaleMin) {
        mods.Fail("TinyScaleMax", "must not be smaller than TinyScaleMin");
    }
    ReadPositive(mods, "LongTrailLength", m.LongTrailLength);
    ReadPositive(mods, "WideTrailWidth", m.WideTrailWidth);
    mods.Finish();
    DataReader powers = reader.Object("Powers", true);
    DataReader sticky = powers.Object("Sticky", true);
    ReadPositive(sticky, "ReattachSkipTime", tuning.Sticky.ReattachSkipTime);
    ReadPositive(sticky, "ReattachMinDistance", tuning.Sticky.ReattachMinDistance);
    ReadPositive(sticky, "ReattachMinAngle", tuning.Sticky.ReattachMinAngle);
    ReadPositive(sticky, "ReattachAngleMinDistance", tuning.Sticky.ReattachAngleMinDistance);
    sticky.Finish();
    DataReader blast = powers.Object("Blast", true);
    ReadPositive(blast, "ExplosionScale", tuning.Blast.ExplosionScale);
    ReadPositive(blast, "ExplosionDuration", tuning.Blast.ExplosionDuration);
    ReadPositive(blast, "ExplosionVolume", tuning.Blast.ExplosionVolume);
    blast.Finish();
    powers.Finish();
    reader.Finish();
    return tuning;
}

const CharacterTuning& CharacterTuning::Game() {
    static const CharacterTuning tuning = [] {
        const nlohmann::json json = DataReader::LoadResource(s_resourceName);
        DataReader reader(json, s_resourceName);
        return FromData(reader);
    }();
    return tuning;
}

}  // namespace qw
