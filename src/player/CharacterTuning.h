#pragma once

#include "player/PlayerJumpType.h"
#include "player/PlayerShape.h"
#include "player/PlayerTargettingSpeed.h"

namespace qw {

class DataReader;

// How the character plays: the slingshot's launch power, the resize power's
// size range, its trail and what the modifiers change. The numbers come from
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

    // Throws DataError naming the file and field on any mistake.
    static CharacterTuning FromData(DataReader& reader);
    // The game's record, read once.
    static const CharacterTuning& Game();

    bool operator==(const CharacterTuning&) const = default;
};

}  // namespace qw
