#pragma once

namespace qw {

class DataReader;

// How a save point's pin moves: its bobbing while it waits and the spin
// when the character activates it. Read from data/savepoint.json.
struct SavePointLook {
    static constexpr const char* s_resourceName = "data/savepoint.json";

    float IdleSpeed = 1.5f;     // radians per scaled second of the bobbing
    float BobHeight = 0.5f;     // the pin rises from its rest to twice this
    float SpinSpeed = 360.0f;   // degrees per scaled second of the activation spin
    float SpinDuration = 3.5f;  // scaled seconds of the activation spin

    // Throws DataError naming the file and field on any mistake.
    static SavePointLook FromData(DataReader& reader);
    // The game's record, read once.
    static const SavePointLook& Game();

    bool operator==(const SavePointLook&) const = default;
};

}  // namespace qw
