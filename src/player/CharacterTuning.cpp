/*
 * Builds the tuning record from a data reader and keeps the game's one shared copy. FromData
 * starts from the defaults in the struct, then overwrites them group by group, checking each size
 * range once both of its ends are read. Shape, JumpType and TargettingSpeed are not read here, so
 * a loaded record keeps their defaults.
 */
#include "player/CharacterTuning.h"

#include "engine/DataReader.h"

namespace qw {

CharacterTuning CharacterTuning::FromData(DataReader& reader) {
    CharacterTuning tuning;
    reader.ReadPositive("MaxLaunchSpeed", tuning.MaxLaunchSpeed);
    reader.ReadPositive("ScaleMin", tuning.ScaleMin);
    reader.ReadPositive("ScaleMax", tuning.ScaleMax);
    // Both ends must be read before they are compared. Equal ends pass, so 2 and 2 is a fixed
    // size, while a minimum of 2 with a maximum of 1.5 fails.
    if (tuning.ScaleMax < tuning.ScaleMin) {
        reader.Fail("ScaleMax", "must not be smaller than ScaleMin");
    }
    reader.ReadPositive("TrailLength", tuning.TrailLength);
    reader.ReadPositive("TrailWidth", tuning.TrailWidth);
    DataReader feel = reader.Object("Feel", true);
    feel.ReadPositive("MinimumDrag", tuning.Feel.MinimumDrag);
    feel.ReadPositive("LaunchScale", tuning.Feel.LaunchScale);
    feel.ReadPositive("TrajectoryFade", tuning.Feel.TrajectoryFade);
    feel.ReadPositive("HoldDelay", tuning.Feel.HoldDelay);
    feel.ReadPositive("HoldTolerance", tuning.Feel.HoldTolerance);
    feel.ReadPositive("SlowMovement", tuning.Feel.SlowMovement);
    feel.ReadPositive("RestTime", tuning.Feel.RestTime);
    feel.ReadPositive("LookAhead", tuning.Feel.LookAhead);
    feel.ReadPositive("SafeGroundTime", tuning.Feel.SafeGroundTime);
    feel.ReadPositive("DoubleJumpSlow", tuning.Feel.DoubleJumpSlow);
    feel.ReadPositive("SlowTargeting", tuning.Feel.SlowTargeting);
    feel.ReadPositive("HitFaceSpeed", tuning.Feel.HitFaceSpeed);
    feel.ReadPositive("MaxCrackScale", tuning.Feel.MaxCrackScale);
    feel.ReadPositive("FireworksSpeed", tuning.Feel.FireworksSpeed);
    feel.Finish();
    DataReader mods = reader.Object("Modifiers", true);
    ModifierValues& m = tuning.Modifiers;
    mods.ReadPositive("TrajectoryPowerFactor", m.TrajectoryPowerFactor);
    mods.ReadPositive("WeakGravityFactor", m.WeakGravityFactor);
    mods.ReadPositive("StrongGravityFactor", m.StrongGravityFactor);
    mods.ReadPositive("TinyScaleMin", m.TinyScaleMin);
    mods.ReadPositive("TinyScaleMax", m.TinyScaleMax);
    if (m.TinyScaleMax < m.TinyScaleMin) {
        mods.Fail("TinyScaleMax", "must not be smaller than TinyScaleMin");
    }
    mods.ReadPositive("LongTrailLength", m.LongTrailLength);
    mods.ReadPositive("WideTrailWidth", m.WideTrailWidth);
    mods.Finish();
    // Sticky and Blast are nested under Powers in the data but sit directly on the record. Each
    // inner reader is finished before the one it was opened from.
    DataReader powers = reader.Object("Powers", true);
    DataReader sticky = powers.Object("Sticky", true);
    sticky.ReadPositive("ReattachSkipTime", tuning.Sticky.ReattachSkipTime);
    sticky.ReadPositive("ReattachMinDistance", tuning.Sticky.ReattachMinDistance);
    sticky.ReadPositive("ReattachMinAngle", tuning.Sticky.ReattachMinAngle);
    sticky.ReadPositive("ReattachAngleMinDistance", tuning.Sticky.ReattachAngleMinDistance);
    sticky.Finish();
    DataReader blast = powers.Object("Blast", true);
    blast.ReadPositive("ExplosionScale", tuning.Blast.ExplosionScale);
    blast.ReadPositive("ExplosionDuration", tuning.Blast.ExplosionDuration);
    blast.ReadPositive("ExplosionVolume", tuning.Blast.ExplosionVolume);
    blast.Finish();
    powers.Finish();
    reader.Finish();
    return tuning;
}

// The local static is set on the first call and shared by later ones, so the returned reference
// stays valid until the program ends. If loading throws, the static stays unset and the next call
// tries again.
const CharacterTuning& CharacterTuning::Game() {
    static const CharacterTuning tuning = DataReader::LoadResourceAs<CharacterTuning>(s_resourceName);
    return tuning;
}

}  // namespace qw
