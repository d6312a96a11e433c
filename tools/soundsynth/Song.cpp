/*
 * Turns a song description into a finished stereo loop, bar by bar. Each bar takes its chord from
 * the progression, voices it close to the last one, and hands it to the pad, keys, bass and drum
 * parts, which place notes in a shared mix. Melody phrases are composed once per letter as scale
 * steps, then fitted to the chords wherever that letter returns. Afterwards the reverb runs, the
 * ringing tail is folded onto the start, and the result is mastered, in that order. The chance
 * comes from two seeded generators, so adding or reordering draws changes what follows.
 */
#include "Song.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "Instruments.h"
#include "Mastering.h"
#include "Random.h"
#include "Reverb.h"

namespace soundsynth {

namespace {

// Seconds a note may ring past the loop's end before it wraps round.
constexpr double kTail = 5.0;
constexpr float kHarmonyIntensity = 0.85f;

// Compares distances above the root modulo 12, so the octave doesn't matter; the added 12 keeps a
// pitch below the root from giving a negative remainder. Intervals must therefore lie in 0..11.
bool InChord(const Chord& c, int pitch) {
    const int pc = ((pitch - c.root) % 12 + 12) % 12;
    return std::find(c.intervals.begin(), c.intervals.end(), pc) != c.intervals.end();
}

// The chord's tones from `low` up, the inversion nearest the previous voicing.
std::vector<int> VoiceChord(const Chord& c, const std::vector<int>& previous, int low, int high) {
    // Tries each interval as the lowest note and stacks the rest closely above it. For a C major
    // seventh within 55..72 and no previous voicing, the inversions cost 16, 22, 16 and 12 against
    // the midpoint 63, so 59, 60, 64, 67 wins. The result is empty if none fits under `high`.
    std::vector<int> best;
    int bestCost = 1 << 30;
    const size_t k = c.intervals.size();
    for (size_t r = 0; r < k; ++r) {
        std::vector<int> notes;
        int p = low + (((c.root + c.intervals[r]) - low) % 12 + 12) % 12;
        notes.push_back(p);
        for (size_t j = 1; j < k; ++j) {
            const int pc = (c.root + c.intervals[(r + j) % k]) % 12;
            int q = notes.back() + 1;
            while (((q % 12) + 12) % 12 != pc) {
                ++q;
            }
            notes.push_back(q);
        }
        if (notes.back() > high) {
            continue;
        }
        int cost = 0;
        for (size_t j = 0; j < k; ++j) {
            // Voices are compared by position from the bottom; one with no counterpart, as when a
            // seventh chord follows a triad, is measured from the middle of the range.
            cost += std::abs(notes[j] - (j < previous.size() ? previous[j] : (low + high) / 2));
        }
        if (cost < bestCost) {
            bestCost = cost;
            best = notes;
        }
    }
    return best;
}

struct MelodyNote {
    double beat;    // from the phrase's start
    double length;  // in beats
    int step;       // index into the scale ladder
    bool strong;
};

struct Phrase {
    std::vector<MelodyNote> notes;
};

// Rhythms of one bar: onset and length in beats.
using Rhythm = std::vector<std::pair<double, double>>;

const std::vector<Rhythm>& Rhythms() {
    static const std::vector<Rhythm> r = {
        {{0, 1.5}, {1.5, 0.5}, {2, 1}, {3, 1}},
        {{0, 0.5}, {0.5, 0.5}, {1, 1}, {2.5, 0.5}, {3, 1}},
        {{0, 2}, {2, 0.5}, {2.5, 0.5}, {3, 1}},
        {{0.5, 0.5}, {1, 0.5}, {1.5, 1.5}, {3, 0.5}, {3.5, 0.5}},
        {{0, 1}, {1, 1}, {2, 1.5}, {3.5, 0.5}},
        {{0, 0.75}, {0.75, 0.75}, {1.5, 0.5}, {2, 2}},
    };
    return r;
}
const Rhythm kCadence = {{0, 1}, {1, 3}};

// Writes the tune for one song. It keeps a reference to the spec, which must outlive it, and has a
// generator of its own that only Make draws from, so the tunes don't depend on how many draws the
// players take.
class Composer {
public:
    Composer(const SongSpec& spec) : m_spec(spec), m_rng(spec.seed) {
        // The ladder reaches an octave past the melody's range on both sides, so a harmony note
        // below the lowest melody note still finds a scale tone.
        for (int p = spec.melodyLow - 12; p <= spec.melodyHigh + 12; ++p) {
            const int pc = ((p - spec.tonic) % 12 + 12) % 12;
            if (std::find(spec.scale.begin(), spec.scale.end(), pc) != spec.scale.end()) {
                m_ladder.push_back(p);
            }
        }
    }

    int Pitch(int step) const { return m_ladder[static_cast<size_t>(std::clamp(step, 0, static_cast<int>(m_ladder.size()) - 1))]; }

    // A four-bar phrase: an arch up and back down, chord tones on the strong beats.
    Phrase Make(int firstBar) {
        Phrase phrase;
        // The bars run a, b, a, cadence. If both draws match, b moves to the next rhythm, so the
        // second bar differs from the first.
        const int a = m_rng.Below(static_cast<int>(Rhythms().size()));
        int b = m_rng.Below(static_cast<int>(Rhythms().size()));
        if (b == a) {
            b = (b + 1) % static_cast<int>(Rhythms().size());
        }
        const Rhythm* bars[4] = {&Rhythms()[static_cast<size_t>(a)], &Rhythms()[static_cast<size_t>(b)],
                                 &Rhythms()[static_cast<size_t>(a)], &kCadence};
        int step = Nearest(Lowest() + 3 + m_rng.Below(3), ChordAt(firstBar));
        for (int bar = 0; bar < 4; ++bar) {
            for (const auto& [onset, length] : *bars[bar]) {
                const double beat = bar * 4 + onset;
                const bool rising = beat < 7.0;
                // Up and down moves are equally likely here; the flip below tilts them. Before
                // beat 7 a downward move is turned up with chance 0.6, giving about 69% up, 17%
                // down and 14% level. From beat 7 on the odds are mirrored.
                const int choices[] = {-2, -1, -1, 1, 1, 2, 0};
                int delta = choices[m_rng.Below(7)];
                if (rising && delta < 0 && m_rng.Unit() < 0.6) {
                    delta = -delta;
                } else if (!rising && delta > 0 && m_rng.Unit() < 0.6) {
                    delta = -delta;
                }
                step = std::clamp(step + delta, Lowest(), Highest());
                const bool strong = std::fmod(onset, 2.0) == 0.0;
                phrase.notes.push_back({beat, length, step, strong});
            }
        }
        return phrase;
    }

    // The phrase fitted to the chords from `firstBar`; `home` ends on the root.
    std::vector<Note> Place(const Phrase& phrase, int firstBar, double beatSeconds, bool home, Random& rng) const {
        std::vector<Note> out;
        for (size_t i = 0; i < phrase.notes.size(); ++i) {
            const MelodyNote& m = phrase.notes[i];
            // Beat 9.5 of a phrase falls in its third bar, so it uses the chord at firstBar + 2.
            // The stored phrase keeps its own steps, so a repeat over other chords is fitted anew.
            const Chord& chord = ChordAt(firstBar + static_cast<int>(m.beat / 4));
            int step = m.strong ? Nearest(m.step, chord) : m.step;
            if (i + 1 == phrase.notes.size()) {
                step = EndOn(step, chord, home);
            }
            Note n;
            n.start = (firstBar * 4 + Swung(m.beat)) * beatSeconds + rng.Range(0, 0.008);
            n.length = m.length * beatSeconds * 0.92;
            n.pitch = Pitch(step);
            n.velocity = static_cast<float>((m.strong ? 0.78 : 0.64) + rng.Range(-0.05, 0.05));
            n.pan = 0.1f;
            n.send = 0.32f;
            out.push_back(n);
        }
        return out;
    }

    // The scale tone `steps` below the pitch: a diatonic third below is two.
    int Below(int pitch, int steps) const {
        // lower_bound finds the exact entry when the pitch came from this ladder. In C major, 72
        // with two steps gives 69, a third below.
        const auto at = std::lower_bound(m_ladder.begin(), m_ladder.end(), pitch);
        const int i = static_cast<int>(at - m_ladder.begin());
        return Pitch(i - steps);
    }

    // Moves only notes halfway between beats, later by up to a sixth of a beat: at full swing 0.5
    // becomes 0.667, the last third of a triplet; at 0.35 it becomes 0.558.
    double Swung(double beat) const {
        const double frac = beat - std::floor(beat);
        return std::abs(frac - 0.5) < 1e-6 ? beat + m_spec.swing / 6.0 : beat;
    }

    // Bars past the end of the progression start it again, so looking one bar ahead needs no
    // special case. The progression must not be empty.
    const Chord& ChordAt(int bar) const {
        return m_spec.progression[static_cast<size_t>(bar) % m_spec.progression.size()];
    }

private:
    int Lowest() const {
        int i = 0;
        while (m_ladder[static_cast<size_t>(i)] < m_spec.melodyLow) {
            ++i;
        }
        return i;
    }
    int Highest() const {
        int i = static_cast<int>(m_ladder.size()) - 1;
        while (m_ladder[static_cast<size_t>(i)] > m_spec.melodyHigh) {
            --i;
        }
        return i;
    }
    // The chord tone nearest the step, looking up to three steps each way.
    int Nearest(int step, const Chord& c) const {
        // Upward is tried first, so ties go up: over a C major seventh, D at 74 becomes E at 76
        // and not C at 72. With no chord tone in reach the step is kept.
        for (int d = 0; d <= 3; ++d) {
            if (InChord(c, Pitch(step + d)) && step + d <= Highest()) {
                return step + d;
            }
            if (InChord(c, Pitch(step - d)) && step - d >= Lowest()) {
                return step - d;
            }
        }
        return step;
    }
    // Picks the phrase's last note: the root when `home`, otherwise a third or fifth. It goes by
    // distance from the root and not by the chord's own intervals, so over a suspended chord the
    // scale's third still counts. Ties go down, the opposite of Nearest.
    int EndOn(int step, const Chord& c, bool home) const {
        for (int d = 0; d <= 4; ++d) {
            for (int s : {step - d, step + d}) {
                const int pc = ((Pitch(s) - c.root) % 12 + 12) % 12;
                if (s >= Lowest() && s <= Highest() && (home ? pc == 0 : (pc == 3 || pc == 4 || pc == 7))) {
                    return s;
                }
            }
        }
        return step;
    }

    const SongSpec& m_spec;
    Random m_rng;
    std::vector<int> m_ladder;
};

void PlayVoice(Voice voice, Mix& mix, const Note& n, Random& rng) {
    switch (voice) {
        case Voice::ElectricPiano: Instruments::ElectricPiano(mix, n); break;
        case Voice::Marimba: Instruments::Marimba(mix, n); break;
        case Voice::MusicBox: Instruments::MusicBox(mix, n); break;
        case Voice::Pluck: Instruments::Pluck(mix, n, rng); break;
        case Voice::Flute: Instruments::Flute(mix, n, rng); break;
    }
}

void Comp(const SongSpec& spec, Mix& mix, const std::vector<int>& voicing, double barStart, double beat,
          float level, Random& rng, const Composer& composer) {
    // `at` and `len` are in beats, `at` counted from the bar's start. Each note gets its own small
    // delay and level change, so the notes of a chord don't land as one rigid block.
    auto note = [&](double at, double len, int pitch, float vel, float pan) {
        Note n;
        n.start = barStart + composer.Swung(at) * beat + rng.Range(0, 0.006);
        n.length = len * beat;
        n.pitch = pitch;
        n.velocity = vel * level * static_cast<float>(rng.Range(0.9, 1.05));
        n.pan = pan;
        n.send = 0.3f;
        PlayVoice(spec.keys, mix, n, rng);
    };
    const size_t k = voicing.size();
    switch (spec.comping) {
        case Comping::Sustain:
            for (double at : {0.0, 2.0}) {
                for (size_t i = 0; i < k; ++i) {
                    note(at + 0.02 * static_cast<double>(i), 1.9, voicing[i], at == 0.0 ? 0.5f : 0.38f,
                         -0.3f + 0.2f * static_cast<float>(i));
                }
            }
            break;
        case Comping::Arpeggio: {
            const int order[8] = {0, 1, 2, 3, 4, 3, 2, 1};
            for (int i = 0; i < 8; ++i) {
                const size_t j = static_cast<size_t>(order[i]);
                // Indexes beyond the voicing wrap round an octave higher: a triad's fourth and
                // fifth steps are its two lowest notes plus 12, so chords of three and four notes
                // both fill the pattern.
                const int pitch = j < k ? voicing[j] : voicing[j % k] + 12;
                note(i * 0.5, 0.9, pitch, i % 2 == 0 ? 0.55f : 0.42f, i % 2 == 0 ? -0.35f : 0.35f);
            }
            break;
        }
        case Comping::Offbeat:
            for (int b = 0; b < 4; ++b) {
                for (size_t i = 0; i < k; ++i) {
                    note(b + 0.5 + 0.01 * static_cast<double>(i), 0.35, voicing[i], b % 2 == 0 ? 0.48f : 0.4f,
                         -0.2f + 0.15f * static_cast<float>(i));
                }
            }
            break;
        case Comping::Broken: {
            const double at[6] = {0, 0.5, 1, 2, 2.5, 3};
            const size_t pick[6] = {0, 2, 1, 3, 2, 1};
            for (int i = 0; i < 6; ++i) {
                note(at[i], 1.4, voicing[pick[i] % k] + (i == 3 ? 12 : 0), i == 0 ? 0.55f : 0.42f,
                     i % 2 == 0 ? -0.4f : 0.4f);
            }
            break;
        }
    }
}

void BassLine(const SongSpec& spec, Mix& mix, const Chord& chord, const Chord& next, double barStart, double beat,
              float level, const Composer& composer) {
    const int root = 36 + chord.root % 12;
    // Keeps the fifth within 36..47 by going down when up would leave it: C at 36 gives 43, A at
    // 45 gives 40.
    const int fifth = root + 7 > 47 ? root - 5 : root + 7;
    int target = 36 + next.root % 12;
    // A semitone short of the next bar's root, on the side the line comes from. From A to F that
    // is 45 to 41, so the approach is 42; an unchanged root is approached from above.
    const int approach = target > root ? target - 1 : target + 1;
    auto note = [&](double at, double len, int pitch, float vel) {
        Note n;
        n.start = barStart + composer.Swung(at) * beat;
        n.length = len * beat;
        n.pitch = pitch;
        n.velocity = vel * level;
        n.pan = 0;
        n.send = 0.05f;
        Instruments::Bass(mix, n);
    };
    switch (spec.groove) {
        case Groove::Pop:
            note(0, 0.9, root, 0.9f);
            note(1.5, 0.45, root, 0.7f);
            note(2, 0.9, fifth, 0.8f);
            note(3, 0.45, root + 12, 0.65f);
            note(3.5, 0.45, approach, 0.7f);
            break;
        case Groove::HalfTime:
            note(0, 1.8, root, 0.9f);
            note(2.5, 0.9, fifth, 0.7f);
            note(3.5, 0.45, approach, 0.65f);
            break;
        default:
            note(0, 1.9, root, 0.85f);
            note(2, 1.4, fifth, 0.7f);
            note(3.5, 0.45, approach, 0.55f);
            break;
    }
}

void Drums(const SongSpec& spec, Mix& mix, double barStart, double beat, float level, bool fill, Random& rng,
           const Composer& composer) {
    auto t = [&](double at) { return barStart + composer.Swung(at) * beat; };
    switch (spec.groove) {
        // Groove None still has a shaker; a section goes without percussion through its `drums`
        // flag.
        case Groove::None:
            for (int i = 0; i < 8; ++i) {
                Instruments::Shaker(mix, t(i * 0.5), level * (i % 2 == 0 ? 0.5f : 0.35f), rng);
            }
            break;
        case Groove::Brushes:
            Instruments::Kick(mix, t(0), 0.5f * level);
            Instruments::Kick(mix, t(2.5), 0.35f * level);
            Instruments::Snare(mix, t(1), 0.3f * level, rng);
            Instruments::Snare(mix, t(3), 0.32f * level, rng);
            for (int i = 0; i < 8; ++i) {
                Instruments::Shaker(mix, t(i * 0.5), level * (i % 2 == 0 ? 0.7f : 0.5f), rng);
            }
            break;
        case Groove::Pop:
            Instruments::Kick(mix, t(0), 0.85f * level);
            Instruments::Kick(mix, t(1.5), 0.55f * level);
            Instruments::Kick(mix, t(2), 0.8f * level);
            Instruments::Snare(mix, t(1), 0.6f * level, rng);
            Instruments::Snare(mix, t(3), 0.62f * level, rng);
            for (int i = 0; i < 8; ++i) {
                Instruments::HiHat(mix, t(i * 0.5), level * (i % 2 == 0 ? 0.8f : 0.55f), i == 7, rng);
            }
            break;
        case Groove::HalfTime:
            Instruments::Kick(mix, t(0), 0.8f * level);
            Instruments::Kick(mix, t(2.5), 0.5f * level);
            Instruments::Snare(mix, t(2), 0.55f * level, rng);
            for (int i = 0; i < 8; ++i) {
                Instruments::HiHat(mix, t(i * 0.5), level * (i % 2 == 0 ? 0.6f : 0.45f), false, rng);
            }
            for (int i = 0; i < 16; ++i) {
                Instruments::Shaker(mix, t(i * 0.25), level * 0.35f, rng);
            }
            break;
    }
    // On a section's last bar, four rising snare hits are laid over beat four on top of the
    // regular pattern, from 0.25 to 0.55 of the level.
    if (fill && spec.groove != Groove::None) {
        for (int i = 0; i < 4; ++i) {
            Instruments::Snare(mix, t(3 + i * 0.25), level * (0.25f + 0.1f * static_cast<float>(i)), rng);
        }
    }
}

}  // namespace

// 32 bars at 80 bpm give 32 * 4 * 60 / 80 = 96 seconds. Render cuts the loop to this length, so
// the tail isn't counted.
double Song::LengthSeconds(const SongSpec& spec) {
    int bars = 0;
    for (const Section& s : spec.form) {
        bars += s.bars;
    }
    return bars * 4 * 60.0 / spec.bpm;
}

std::vector<std::vector<float>> Song::Render(const SongSpec& spec) {
    const double beat = 60.0 / spec.bpm;
    const double bar = 4 * beat;
    const size_t loop = static_cast<size_t>(LengthSeconds(spec) * kRate);
    Mix mix(loop + static_cast<size_t>(kTail * kRate));
    Composer composer(spec);
    Random rng(spec.seed * 7 + 3);
    std::map<char, Phrase> phrases;

    std::vector<int> voicing = VoiceChord(spec.progression[0], {}, 55, 72);
    int barIndex = 0;
    for (const Section& section : spec.form) {
        for (int b = 0; b < section.bars; ++b, ++barIndex) {
            const double start = barIndex * bar;
            const Chord& chord = composer.ChordAt(barIndex);
            const Chord& next = composer.ChordAt(barIndex + 1);
            voicing = VoiceChord(chord, voicing, 55, 72);
            if (section.pad) {
                for (int p : voicing) {
                    // Voices above 66 drop an octave, so the pad stays in 55..66, and the extra
                    // 0.05 s overlaps the next bar's chord to cover the change.
                    Note n{start, bar + 0.05, static_cast<double>(p - 12 * (p > 66 ? 1 : 0)), 0.55f * section.intensity + 0.2f,
                           0, 0.5f};
                    Instruments::Pad(mix, n, spec.padBrightness);
                }
            }
            if (section.keys) {
                Comp(spec, mix, voicing, start, beat, 0.6f + 0.4f * section.intensity, rng, composer);
            }
            if (section.bass) {
                BassLine(spec, mix, chord, next, start, beat, 0.7f + 0.3f * section.intensity, composer);
            }
            if (section.drums) {
                Drums(spec, mix, start, beat, 0.55f + 0.45f * section.intensity, b == section.bars - 1, rng, composer);
            }
            if (b % 4 == 0 && b / 4 < static_cast<int>(section.phrases.size())) {
                const char letter = section.phrases[static_cast<size_t>(b / 4)];
                if (letter != '-') {
                    // 'A' and 'a' share one entry, composed where the letter first appears. The
                    // unsigned char cast is needed because toupper is undefined for a negative
                    // char.
                    const char key = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
                    if (!phrases.count(key)) {
                        phrases[key] = composer.Make(barIndex);
                    }
                    const bool home = std::islower(static_cast<unsigned char>(letter)) != 0;
                    for (Note n : composer.Place(phrases[key], barIndex, beat, home, rng)) {
                        n.velocity *= 0.75f + 0.25f * section.intensity;
                        PlayVoice(spec.lead, mix, n, rng);
                        // The fullest sections double the tune a third below, softly.
                        if (section.intensity >= kHarmonyIntensity) {
                            Note third = n;
                            third.pitch = composer.Below(static_cast<int>(n.pitch), 2);
                            third.velocity *= 0.45f;
                            third.pan = -0.25f;
                            PlayVoice(spec.lead, mix, third, rng);
                        }
                    }
                }
            }
        }
    }

    const Reverb room(0.82f, 0.35f);
    // Must come before the fold: the reverb fills the extra tail too, and folding first would cut
    // its decay at the loop's end.
    room.Process(mix.sendL, mix.sendR, mix.dryL, mix.dryR, 1.0f);
    std::vector<std::vector<float>> out = {std::move(mix.dryL), std::move(mix.dryR)};
    for (std::vector<float>& channel : out) {
        for (size_t i = loop; i < channel.size(); ++i) {
            // Adds, since the start already holds the first bar: frame loop + 100 lands on frame
            // 100. Mastering waits until this is done because the fold changes the levels.
            channel[i - loop] += channel[i];
        }
        channel.resize(loop);
    }
    Mastering::Finish(out, -17.0f);
    return out;
}

}  // namespace soundsynth
