#pragma once

namespace qw {

class DataReader;

// The rules every level object plays by: how far it may fall before it is
// culled, how a reversing slider and a hinge's motor behave, how long a
// trigger holds back what it finds at load, when a hazard rings, how far
// an explosive reaches, how loud breakage sounds, and the effects objects
// set off. Read from data/objects.json.
struct TouchItTuning {
    static constexpr const char* s_resourceName = "data/objects.json";

    float DestroyDistance = 600.0f;  // from the world's origin
    float MotorReversalDelay = 0.5f;  // unscaled seconds at either end of a slider's travel
    float MotorOnAngularDrag = 0.05f;  // a hinged body while its motor drives it
    float MotorOffAngularDrag = 0.2f;  // and while it swings free
    float TriggerSettleTime = 3.0f;  // unscaled seconds after load: bodies inside are stopped first
    float HazardGongSpeed = 3.0f;  // relative speed above which a hazard rings the gong
    float ExplosionReach = 3.0f;  // an explosive's reach, in its own sizes
    float ChainBlastScale = 3.0f;  // the blast of an explosion set off by another
    float ChainBlastVolume = 0.75f;
    float FullVolumeSpeed = 25.0f;  // impact speed (or size) that breaks at full volume
    float RingEndScale = 10.0f;  // a hazard's gong ring grows to this many times its size
    float RingDuration = 1.5f;
    float ExplosionEndScale = 3.0f;  // an explosive's outline spreads to this many times its size
    float ExplosionDuration = 0.5f;
    float LossSlowTime = 1.0f;  // a lost collectable slows time this long
    float LossFlashDuration = 0.75f;  // and flashes the screen

    // Throws DataError naming the file and field on any mistake.
    static TouchItTuning FromData(DataReader& reader);
    // The game's record, read once.
    static const TouchItTuning& Game();

    bool operator==(const TouchItTuning&) const = default;
};

}  // namespace qw
