#pragma once

#include "player/PlayerJumpType.h"
#include "player/PlayerShape.h"
#include "player/PlayerTargettingSpeed.h"

namespace qw {

class DataReader;

// How the character plays: the slingshot's launch power and feel, taps and
// holds, the resize power's size range, its trail and what the modifiers change. The numbers come from
// data/character.json; each run works on its own copy, which the active
// modifiers change before a character is made, so the record itself never
// changes.
struct CharacterTuning {
    // The file under resources/, for messages about it.
    static constexpr const char* s_resourceName = "data/character.json";

    // What the modifiers set; a run without modifiers plays these.
    PlayerShape Shape = PlayerShape::Circle;
    PlayerJumpType JumpType = PlayerJumpType::Single;
    PlayerTargettingSpeed TargettingSpeed = PlayerTargettingSpeed::Normal;

    float MaxLaunchSpeed = 25.0f;  // the slingshot's cap, units a second
    float ScaleMin = 1.0f;         // the resize power's range
    float ScaleMax = 3.0f;
    float TrailLength = 1.0f;  // seconds of trail are twice this
    float TrailWidth = 3.0f;

    // How the slingshot, taps, holds and impacts feel.
    struct FeelValues {
        float MinimumDrag = 4.0f;  // slingshot: drags shorter than this (world units) launch nothing
        float LaunchScale = 1.25f;  // slingshot: launch velocity per unit of drag
        float TrajectoryFade = 0.8f;  // slingshot: seconds the released preview takes to fade
        float HoldDelay = 0.3f;  // a still press longer than this (s) is a hold
        float HoldTolerance = 2.0f;  // a press moved further (world units) is neither tap nor hold
        float SlowMovement = 3.0f;  // slower than this counts as still
        float RestTime = 0.75f;  // still this long (s) is at rest
        float LookAhead = 0.75f;  // the camera leads the aim by this share
        float SafeGroundTime = 2.0f;  // on still ground this long (s), its height is safe
        float DoubleJumpSlow = 0.3f;  // slow motion (s) of a granted double jump
        float SlowTargeting = 0.4f;  // slow motion (s) of the slow targeting modifier
        float HitFaceSpeed = 20.0f;  // the face looks hit from this contact speed
        float MaxCrackScale = 3.0f;  // largest crack an impact leaves
        float FireworksSpeed = 1.5f;  // speed of the goal and last-collectable fireworks
        bool operator==(const FeelValues&) const = default;
    } Feel;

    // The modifiers' own values.
    struct ModifierValues {
        float TrajectoryPowerFactor = 1.1f;
        float WeakGravityFactor = 0.1f;
        float StrongGravityFactor = 2.0f;
        float TinyScaleMin = 0.5f;
        float TinyScaleMax = 1.0f;
        float LongTrailLength = 60.0f;
        float WideTrailWidth = 4.0f;
        bool operator==(const ModifierValues&) const = default;
    } Modifiers;

    // The powers' own values.
    struct StickyValues {
        float ReattachSkipTime = 0.4f;  // unscaled s after letting go when the same hold is refused
        float ReattachMinDistance = 2.0f;  // further from the last hold sticks at once
        float ReattachMinAngle = 25.0f;  // degrees between the surfaces that count as a new face
        float ReattachAngleMinDistance = 1.0f;  // ...when also this far from the last hold
        bool operator==(const StickyValues&) const = default;
    } Sticky;
    struct BlastValues {
        float ExplosionScale = 4.0f;  // blast size at the smallest character, 3/4 of it at the largest
        float ExplosionDuration = 0.5f;  // seconds of the outline's ring
        float ExplosionVolume = 0.75f;
        bool operator==(const BlastValues&) const = default;
    } Blast;

    // Throws DataError naming the file and field on any mistake.
    static CharacterTuning FromData(DataReader& reader);
    // The game's record, read once.
    static const CharacterTuning& Game();

    bool operator==(const CharacterTuning&) const = default;
};

}  // namespace qw
