#pragma once

#include <vector>

namespace qw {

class DataReader;

// How breakage looks and pushes: the template diagrams the pieces are cut
// from, when a piece counts as a fragment and gets an outline, how fast the
// character must hit to chip, and how a blast spreads. Read from
// data/shatter.json.
struct ShatterTuning {
    static constexpr const char* s_resourceName = "data/shatter.json";

    // A site ring of the impact-centred templates, in template units.
    struct Ring {
        float Radius = 0.0f;
        int Sites = 0;

        bool operator==(const Ring&) const = default;
    };

    int TemplateCount = 3;  // of each kind, one drawn at random per break
    int EvenSites = 16;
    int EvenRelaxations = 1;
    int PointRelaxations = 3;
    std::vector<Ring> PointRings;  // from the impact outwards
    // Bounding-box area below which a piece is a fragment, and below which
    // it gets no outline.
    float FragmentSize = 5.0f;
    float TinyFragmentSize = 0.2f;
    float PieceScale = 0.99f;  // slightly smaller pieces leave a thin crack between neighbours
    float PieceBorderWidth = 0.1f;
    // A fragment waits Delay, then shrinks away over Duration (scaled
    // seconds), each drawn within its variance either side; the duration's
    // variance stays below it, so no fragment shrinks in no time.
    float FragmentDelay = 1.0f;
    float FragmentDelayVariance = 0.25f;
    float FragmentDuration = 1.5f;
    float FragmentDurationVariance = 0.25f;
    float ChipSpeed = 10.0f;  // the character's impact speed that chips an object
    int BlastTargets = 15;  // colliders one blast handles at most
    float BlastPush = 50.0f;
    float BlastMinimumMass = 2.0f;  // lighter bodies are pushed as if this heavy

    // Throws DataError naming the file and field on any mistake.
    static ShatterTuning FromData(DataReader& reader);
    // The game's record, read once.
    static const ShatterTuning& Game();

    bool operator==(const ShatterTuning&) const = default;
};

}  // namespace qw
