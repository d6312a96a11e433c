#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundsynth {

// A chord as a root pitch class (0 = C) and its intervals above the root.
struct Chord {
    int root = 0;
    std::vector<int> intervals;
};

// A stretch of the form: how many bars, which parts play, and the melody's
// phrases, one letter per four bars ('-' rests; a capital letter ends open on
// the third or fifth, the same letter in lower case repeats it and comes home
// to the root).
struct Section {
    int bars = 4;
    bool pad = true;
    bool keys = true;
    bool bass = false;
    bool drums = false;
    float intensity = 0.7f;
    std::string phrases;
};

enum class Voice { ElectricPiano, Marimba, MusicBox, Pluck, Flute };
enum class Groove { None, Brushes, Pop, HalfTime };
enum class Comping { Sustain, Arpeggio, Offbeat, Broken };

struct SongSpec {
    std::string name;
    double bpm = 90;
    int tonic = 60;
    std::vector<int> scale;
    std::vector<Chord> progression;  // one chord a bar, cycled
    std::vector<Section> form;
    Voice keys = Voice::ElectricPiano;
    Comping comping = Comping::Sustain;
    Voice lead = Voice::Flute;
    Groove groove = Groove::None;
    int melodyLow = 67;
    int melodyHigh = 81;
    float swing = 0.0f;  // 0 straight .. 1 full triplet swing of the eighths
    float padBrightness = 0.4f;
    uint64_t seed = 1;
};

// Renders a song as a stereo loop: whatever rings past the last bar is laid
// over the first, so the track repeats without a seam.
class Song {
public:
    static double LengthSeconds(const SongSpec& spec);
    static std::vector<std::vector<float>> Render(const SongSpec& spec);
};

}  // namespace soundsynth
