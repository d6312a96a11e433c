#pragma once

namespace qw {

// A section's share of a generated level's goals.
struct SectionInfo {
    float Time = 0.0f;  // seconds
    int Jumps = 0;
};

}  // namespace qw
