/*
 * Defines the four songs as data for the renderer; nothing here makes sound. Each song function
 * fills in a description from shared scales, chord builders and a section helper. Scales count
 * semitones from the song's tonic while chord roots count from C, so changing a song's key means
 * changing both.
 */
#include "Tracks.h"

namespace soundsynth::Tracks {

namespace {

// Semitones above the tonic, kept in 0..11 because the composer looks a pitch up by its remainder
// modulo 12.
const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10};
const std::vector<int> kDorian = {0, 2, 3, 5, 7, 9, 10};

Chord Maj7(int root) { return {root, {0, 4, 7, 11}}; }
Chord Min7(int root) { return {root, {0, 3, 7, 10}}; }
Chord Dom7(int root) { return {root, {0, 4, 7, 10}}; }
Chord Sus7(int root) { return {root, {0, 5, 7, 10}}; }
Chord Major(int root) { return {root, {0, 4, 7}}; }
Chord Minor(int root) { return {root, {0, 3, 7}}; }

// Pitch classes for chord roots, with no octave; the voicing and bass code choose that.
constexpr int C = 0, D = 2, Eb = 3, E = 4, F = 5, G = 7, Ab = 8, A = 9, Bb = 10;

// One letter covers four bars, so 4 bars take one letter and 8 take two. Keys play in every
// section built here.
Section Part(int bars, bool bass, bool drums, float intensity, const char* phrases, bool pad = true) {
    Section s;
    s.bars = bars;
    s.pad = pad;
    s.keys = true;
    s.bass = bass;
    s.drums = drums;
    s.intensity = intensity;
    s.phrases = phrases;
    return s;
}

// Morning: an easy major-key walk for the menus, electric piano and a flute over brushes.
SongSpec Morning() {
    SongSpec s;
    s.name = "music_morning";
    s.bpm = 80;
    s.tonic = 60;
    s.scale = kMajor;
    s.progression = {Maj7(C), Min7(A), Min7(D), Dom7(G), Min7(E), Min7(A), Maj7(F), Sus7(G)};
    // 32 bars, four rounds of the eight chords, so the bass at the end leads back to the first
    // chord. At 80 bpm that is 96 seconds.
    s.form = {Part(4, false, false, 0.4f, "-"), Part(8, true, false, 0.55f, "Aa"), Part(8, true, true, 0.75f, "Ba"),
              Part(4, true, false, 0.45f, "-"), Part(8, true, true, 0.8f, "Aa")};
    s.keys = Voice::ElectricPiano;
    s.comping = Comping::Sustain;
    s.lead = Voice::Flute;
    s.groove = Groove::Brushes;
    s.melodyLow = 67;
    s.melodyHigh = 81;
    s.swing = 0.35f;
    s.padBrightness = 0.3f;
    s.seed = 11;
    return s;
}

// Climb: a driving minor-key loop for play, plucked arpeggios and a full kit.
SongSpec Climb() {
    SongSpec s;
    s.name = "music_climb";
    s.bpm = 112;
    s.tonic = 57;
    s.scale = kMinor;
    s.progression = {Minor(A), Major(F), Major(C), Major(G)};
    // In "-C" the tune rests for four bars and then enters with a new phrase. The 48 bars at 112
    // bpm last about 103 seconds.
    s.form = {Part(4, false, false, 0.4f, "-"),  Part(8, true, true, 0.65f, "Aa"), Part(8, true, true, 0.9f, "Bb"),
              Part(8, false, false, 0.45f, "-C"), Part(8, true, true, 0.9f, "Aa"), Part(8, true, true, 1.0f, "Ba"),
              Part(4, true, false, 0.5f, "-")};
    s.keys = Voice::Pluck;
    s.comping = Comping::Arpeggio;
    s.lead = Voice::Flute;
    s.groove = Groove::Pop;
    s.melodyLow = 69;
    s.melodyHigh = 84;
    s.padBrightness = 0.45f;
    s.seed = 23;
    return s;
}

// Drift: a swung dorian groove for play, offbeat piano and a marimba tune over a half-time beat.
SongSpec Drift() {
    SongSpec s;
    s.name = "music_drift";
    s.bpm = 96;
    s.tonic = 62;
    s.scale = kDorian;
    s.progression = {Min7(D), Min7(E), Maj7(F), Dom7(G)};
    // The 0.85 sections just reach the level at which the renderer adds a harmony line. The 40
    // bars at 96 bpm last 100 seconds.
    s.form = {Part(4, true, false, 0.4f, "-"), Part(8, true, true, 0.7f, "Aa"), Part(8, true, true, 0.85f, "Bb"),
              Part(4, true, false, 0.45f, "-"), Part(8, true, true, 0.85f, "Aa"), Part(8, true, true, 0.9f, "Ba")};
    s.keys = Voice::ElectricPiano;
    s.comping = Comping::Offbeat;
    s.lead = Voice::Marimba;
    s.groove = Groove::HalfTime;
    s.melodyLow = 69;
    s.melodyHigh = 86;
    s.swing = 0.5f;
    s.padBrightness = 0.35f;
    s.seed = 37;
    return s;
}

// Evening: a slow music box under soft pads for the menus.
SongSpec Evening() {
    SongSpec s;
    s.name = "music_evening";
    s.bpm = 70;
    s.tonic = 63;
    s.scale = kMajor;
    s.progression = {Maj7(Eb), Min7(C), Maj7(Ab), Dom7(Bb), Min7(G), Min7(C), Min7(F), Sus7(Bb)};
    s.form = {Part(4, false, false, 0.35f, "-"), Part(8, true, false, 0.55f, "Aa"), Part(8, true, true, 0.7f, "Bb"),
              Part(4, false, false, 0.4f, "-"), Part(8, true, true, 0.7f, "Aa")};
    s.keys = Voice::MusicBox;
    s.comping = Comping::Broken;
    s.lead = Voice::ElectricPiano;
    // With this groove the sections that ask for drums get only a shaker.
    s.groove = Groove::None;
    s.melodyLow = 70;
    s.melodyHigh = 84;
    s.padBrightness = 0.25f;
    s.seed = 41;
    return s;
}

}  // namespace

std::vector<SongSpec> All() { return {Morning(), Climb(), Drift(), Evening()}; }

}  // namespace soundsynth::Tracks
