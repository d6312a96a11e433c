/*
 * Builds the tuning record group by group: one value is read at the top level, then each group
 * gets its own nested reader, which is finished before the next is opened. The record starts with
 * the struct's defaults, and each read is handed the field it fills. Game loads the named resource
 * through the same type on its first call and returns that one record from then on.
 */
#include "objects/TouchItTuning.h"

#include "engine/DataReader.h"

namespace qw {

TouchItTuning TouchItTuning::FromData(DataReader& reader) {
    TouchItTuning tuning;
    reader.ReadPositive("DestroyDistance", tuning.DestroyDistance);
    DataReader motor = reader.Object("Motor", true);
    motor.ReadPositive("ReversalDelay", tuning.MotorReversalDelay);
    motor.ReadPositive("OnAngularDrag", tuning.MotorOnAngularDrag);
    motor.ReadPositive("OffAngularDrag", tuning.MotorOffAngularDrag);
    motor.Finish();
    DataReader trigger = reader.Object("Trigger", true);
    trigger.ReadPositive("SettleTime", tuning.TriggerSettleTime);
    trigger.Finish();
    DataReader hazard = reader.Object("Hazard", true);
    hazard.ReadPositive("GongSpeed", tuning.HazardGongSpeed);
    hazard.Finish();
    DataReader explosive = reader.Object("Explosive", true);
    explosive.ReadPositive("Reach", tuning.ExplosionReach);
    explosive.ReadPositive("ChainBlastScale", tuning.ChainBlastScale);
    explosive.ReadPositive("ChainBlastVolume", tuning.ChainBlastVolume);
    explosive.Finish();
    DataReader sound = reader.Object("Breakage", true);
    sound.ReadPositive("FullVolumeSpeed", tuning.FullVolumeSpeed);
    sound.Finish();
    DataReader effects = reader.Object("Effects", true);
    effects.ReadPositive("RingEndScale", tuning.RingEndScale);
    effects.ReadPositive("RingDuration", tuning.RingDuration);
    effects.ReadPositive("ExplosionEndScale", tuning.ExplosionEndScale);
    effects.ReadPositive("ExplosionDuration", tuning.ExplosionDuration);
    effects.ReadPositive("LossSlowTime", tuning.LossSlowTime);
    effects.ReadPositive("LossFlashDuration", tuning.LossFlashDuration);
    effects.Finish();
    reader.Finish();
    return tuning;
}

const TouchItTuning& TouchItTuning::Game() {
    // A local static is set up once even if two threads arrive together. If loading throws, it
    // stays unset and the next call tries again.
    static const TouchItTuning tuning = DataReader::LoadResourceAs<TouchItTuning>(s_resourceName);
    return tuning;
}

}  // namespace qw
