#pragma once

#include "engine/Math.h"

namespace qw {

class DataReader;

// How a save point looks and moves: its pin's place and size, the pin's
// bobbing while it waits and its spin when the character activates it, and
// the dot on the ground under it. Read from data/savepoint.json.
struct SavePointLook {
    static constexpr const char* s_resourceName = "data/savepoint.json";

    float IdleSpeed = 1.5f;     // radians per scaled second of the bobbing
    float BobHeight = 0.5f;     // the pin rises from its rest to twice this
    float SpinSpeed = 360.0f;   // degrees per scaled second of the activation spin
    float SpinDuration = 3.5f;  // scaled seconds of the activation spin
    float PinHeight = 1.5f;     // above the ground under the save point
    Vector2 PinSize{0.8f, 1.2f};
    Vector2 DotSize{1.3f, 0.45f};
    float DotDrop = 0.08f;  // how far the dot sits below the ground's surface
    float DotAlpha = 0.5f;  // not yet reached, passed by a skip, reached
    float PassedDotAlpha = 0.75f;
    float ReachedDotAlpha = 0.9f;

    // Throws DataError naming the file and field on any mistake.
    static SavePointLook FromData(DataReader& reader);
    // The game's record, read once.
    static const SavePointLook& Game();

    bool operator==(const SavePointLook&) const = default;
};

}  // namespace qw
