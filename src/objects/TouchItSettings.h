#pragma once

namespace qw {

// What a section stores about an object that the object itself acts on, as
// the section stores it and the object holds it. The section's object record
// adds where the object stands, its shape, its joint and its links.
struct TouchItSettings {
    bool MotorReverses = false;  // a slider's motor turns back at either end of its travel

    bool operator==(const TouchItSettings&) const = default;
};

}  // namespace qw
