#pragma once

#include "Mix.h"
#include "Random.h"

namespace soundsynth {

// One note as the composer asks for it: times in seconds, pitch as a MIDI number.
struct Note {
    double start = 0;
    double length = 0;
    double pitch = 60;
    float velocity = 0.8f;
    float pan = 0;
    float send = 0.25f;
};

// The voices the music is played on. Each adds one note into the mix.
namespace Instruments {

void ElectricPiano(Mix& mix, const Note& n);
void Pad(Mix& mix, const Note& n, float brightness);
void Pluck(Mix& mix, const Note& n, Random& rng);
void Bass(Mix& mix, const Note& n);
void Marimba(Mix& mix, const Note& n);
void MusicBox(Mix& mix, const Note& n);
void Flute(Mix& mix, const Note& n, Random& rng);
void Kick(Mix& mix, double at, float velocity);
void Snare(Mix& mix, double at, float velocity, Random& rng);
void HiHat(Mix& mix, double at, float velocity, bool open, Random& rng);
void Shaker(Mix& mix, double at, float velocity, Random& rng);

}  // namespace Instruments

}  // namespace soundsynth
