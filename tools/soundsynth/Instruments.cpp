/*
 * Renders single notes and drum hits sample by sample and adds them to the caller's Mix. The
 * pitched voices turn the MIDI pitch into Hz, work out a start and a sample count that usually
 * reaches past the note's length for its release, then shape each sample with an envelope. The
 * drums take only a time and a velocity, with pan and send fixed in the code. Voices that use
 * noise advance the caller's Random, so changing the order of calls changes the sound of later
 * ones. Samples past the end of the Mix are dropped there.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace soundsynth::Instruments {

namespace {

// Negative times become 0, because converting a negative double to size_t is undefined. Half a
// second gives 22050 samples.
size_t At(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * kRate); }

// Rises over `attack`, holds, and falls over `release` after `length`.
double Gate(double t, double attack, double length, double release) {
    // A zero attack starts at full level and avoids dividing by zero.
    double g = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    if (t > length) {
        // The factor 4 brings the level to exp(-4), about 0.018, once `release` seconds have
        // passed, so callers that render length + release stop almost silent. The floor on
        // `release` keeps the division valid at zero.
        g *= std::exp(-(t - length) / std::max(release, 1e-4) * 4.0);
    }
    return g;
}

// Band-limited saw (polyBLEP), phase in [0, 1).
double Saw(double phase, double dt) {
    // The plain ramp jumps from 1 to -1 at the wrap, which would alias. One sample either side is
    // bent so both ends meet at 0: at phase 0, v is -1 and the correction adds 1. `dt` is the
    // phase step per sample.
    double v = 2.0 * phase - 1.0;
    if (phase < dt) {
        const double x = phase / dt;
        v -= x + x - x * x - 1.0;
    } else if (phase > 1.0 - dt) {
        const double x = (phase - 1.0) / dt;
        v -= x * x + x + x + 1.0;
    }
    return v;
}

// A sum of decaying sine modes: struck bars, bells and boxes.
struct Mode {
    // Multiple of the note's fundamental frequency.
    double ratio;
    double amplitude;
    double decay;  // per second
};

// Sums the modes directly from t, so no phase is carried between samples. Here `release` is a rate
// per second, not a time as in Gate: 10 means a fall to 1/e in 0.1 s.
void Modal(Mix& mix, const Note& n, const std::vector<Mode>& modes, double seconds, double release) {
    const double f = MidiToHz(n.pitch);
    const size_t start = At(n.start);
    const size_t count = At(seconds);
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0;
        for (const Mode& m : modes) {
            // Modes from 19845 Hz up are left out, since anything above half the sample rate would
            // fold back as a false tone. A mode of ratio 10.65 drops out for fundamentals above
            // about 1863 Hz.
            if (f * m.ratio < kRate * 0.45) {
                v += m.amplitude * std::exp(-t * m.decay) * Sine(f * m.ratio * t);
            }
        }
        if (t > n.length) {
            v *= std::exp(-(t - n.length) * release);
        }
        mix.Add(start + i, static_cast<float>(v * n.velocity), n.pan, n.send);
    }
}

}  // namespace

void ElectricPiano(Mix& mix, const Note& n) {
    // Two-operator FM: the bright strike fades into a round tone, with a faint tine on top.
    const double f = MidiToHz(n.pitch);
    const double release = 0.35;
    const size_t start = At(n.start);
    // The 4 second cap cuts long notes, but by then the decay in `env` is at most exp(-3.6), about
    // 0.027.
    const size_t count = At(std::min(n.length + release, 4.0));
    // Harder notes are brighter as well as louder: velocity 0.8 gives 1.32, so the index below
    // falls from about 2.18 towards 0.33.
    const double brightness = 0.6 + 0.9 * n.velocity;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double index = brightness * (1.4 * std::exp(-t * 3.5) + 0.25);
        // The index is in radians while Sine takes cycles, hence the division by 2 pi.
        const double body = Sine(f * t + index * Sine(f * t) / (2 * kPi));
        const double tine = 0.12 * std::exp(-t * 14.0) * Sine(f * 7.0 * t);
        const double env = std::exp(-t * (0.9 + f / 900.0)) * Gate(t, 0.002, n.length, release);
        mix.Add(start + i, static_cast<float>((body + tine) * env * n.velocity * 0.5), n.pan, n.send);
    }
}

void Pad(Mix& mix, const Note& n, float brightness) {
    // Three slightly detuned saws spread across the field, darkened by two one-pole filters.
    const double f = MidiToHz(n.pitch);
    const double attack = 0.9;
    const double release = 1.6;
    const size_t start = At(n.start);
    const size_t count = At(n.length + release);
    // Brightness 0 to 1 moves the corner from 500 to 1900 Hz; `a` is the matching one-pole step
    // per sample.
    const double cutoff = 500.0 + 1400.0 * brightness;
    const double a = 1.0 - std::exp(-2 * kPi * cutoff / kRate);
    // Multiplied in once per sample, this reaches exp(-4) after `release` seconds, the same curve
    // as Gate without an exp on each pass.
    const double fall = std::exp(-4.0 / (release * kRate));
    double dt[3];
    double phase[3];
    double lp1[3] = {0, 0, 0};
    double lp2[3] = {0, 0, 0};
    for (int v = 0; v < 3; ++v) {
        // The outer saws sit 0.075 semitones below and above the middle one. Their staggered
        // starting phases keep the three from beginning in step.
        dt[v] = f * std::pow(2.0, (v - 1) * 0.075 / 12.0) / kRate;
        phase[v] = 0.31 * v;
    }
    // Left, centre and right saws as equal-power gains.
    const double gainL[3] = {0.92, 0.71, 0.38};
    const double gainR[3] = {0.38, 0.71, 0.92};
    double releaseGain = 1.0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double l = 0;
        double r = 0;
        for (int v = 0; v < 3; ++v) {
            const double s = Saw(phase[v], dt[v]);
            phase[v] += dt[v];
            // Saw needs a phase in [0, 1); one subtraction is enough because each step is under a
            // whole cycle.
            if (phase[v] >= 1.0) {
                phase[v] -= 1.0;
            }
            lp1[v] += a * (s - lp1[v]);
            lp2[v] += a * (lp1[v] - lp2[v]);
            l += lp2[v] * gainL[v];
            r += lp2[v] * gainR[v];
        }
        if (t > n.length) {
            releaseGain *= fall;
        }
        // The last factor drifts between 0.7 and 1.0 at 0.3 Hz. Its pitch offset stops the notes
        // of a chord from swelling together.
        const double env = std::min(1.0, t / attack) * releaseGain * (0.85 + 0.15 * Sine(0.3 * t + n.pitch * 0.1));
        const double g = env * n.velocity * 0.16;
        mix.AddStereo(start + i, static_cast<float>(l * g), static_cast<float>(r * g), n.send);
    }
}

void Pluck(Mix& mix, const Note& n, Random& rng) {
    // Karplus-Strong: a burst of filtered noise circulating in a tuned delay line.
    const double f = MidiToHz(n.pitch);
    // The line length sets the pitch: 440 Hz gives 100 samples. At least 2 are needed so that the
    // two samples averaged below are different ones.
    const size_t period = std::max<size_t>(2, static_cast<size_t>(kRate / f));
    std::vector<float> line(period);
    float prev = 0;
    for (float& s : line) {
        const float noise = rng.Noise();
        prev = 0.5f * (prev + noise);
        s = prev;
    }
    const size_t start = At(n.start);
    const size_t count = At(std::min(n.length + 0.2, 2.5));
    // Higher notes lose a little more per trip: 0.996 at pitch 60, 0.994 at 84. The factor must
    // stay below 1 or the string would not die away, which holds for pitches above 12.
    const double damping = 0.996 - 0.002 * (n.pitch - 60) / 24.0;
    size_t k = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const size_t next = (k + 1) % period;
        const float out = line[k];
        // The sample is read out before it is replaced. Averaging it with its neighbour wears away
        // the high frequencies first, as on a real string.
        line[k] = static_cast<float>(damping * 0.5 * (line[k] + line[next]));
        k = next;
        const double env = Gate(t, 0.0, n.length, 0.2);
        mix.Add(start + i, static_cast<float>(out * env * n.velocity * 0.7), n.pan, n.send);
    }
}

void Bass(Mix& mix, const Note& n) {
    // A round sine bass with a touch of second harmonic and a soft saturation.
    const double f = MidiToHz(n.pitch);
    const size_t start = At(n.start);
    const size_t count = At(n.length + 0.12);
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = (0.65 + 0.35 * std::exp(-t * 6.0)) * Gate(t, 0.006, n.length, 0.12);
        const double raw = Sine(f * t) + 0.25 * Sine(2 * f * t) * std::exp(-t * 3.0);
        // The tanh comes before the envelope and velocity, so the saturation does not change as
        // the note fades or is played softer.
        mix.Add(start + i, static_cast<float>(std::tanh(1.4 * raw) * env * n.velocity * 0.42), n.pan, n.send);
    }
}

void Marimba(Mix& mix, const Note& n) {
    Modal(mix, n, {{1.0, 1.0, 4.0}, {3.99, 0.28, 10.0}, {10.65, 0.08, 28.0}}, std::min(n.length + 0.3, 1.6), 10.0);
}

// The release alone falls to exp(-3), about 0.05, over the extra 1.2 s, so short notes ring on
// after their length.
void MusicBox(Mix& mix, const Note& n) {
    Modal(mix, n, {{1.0, 1.0, 1.8}, {2.0, 0.35, 3.2}, {3.01, 0.12, 5.0}, {5.43, 0.06, 9.0}},
          std::min(n.length + 1.2, 3.0), 2.5);
}

void Flute(Mix& mix, const Note& n, Random& rng) {
    // A soft breathy lead: a few harmonics, delayed vibrato and a little filtered breath.
    const double f = MidiToHz(n.pitch);
    const size_t start = At(n.start);
    const size_t count = At(n.length + 0.18);
    double phase = 0;
    double breath = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Vibrato starts after 0.25 s and reaches its full 0.4% depth at about 0.58 s.
        const double vib = 1.0 + 0.004 * std::min(1.0, std::max(0.0, (t - 0.25) * 3.0)) * Sine(5.2 * t);
        // Phase is accumulated because the frequency varies; multiplying it by t would make the
        // pitch swings grow with time.
        phase += f * vib / kRate;
        phase -= std::floor(phase);
        const double tone = Sine(phase) + 0.18 * Sine(2 * phase) + 0.05 * Sine(3 * phase);
        breath += 0.08 * (rng.Noise() - breath);
        const double env = Gate(t, 0.05, n.length, 0.18);
        mix.Add(start + i, static_cast<float>((tone + breath * 0.6) * env * n.velocity * 0.25), n.pan, n.send);
    }
}

void Kick(Mix& mix, double at, float velocity) {
    // A sine that falls from a knock to a low thump.
    const size_t start = At(at);
    double phase = 0;
    for (size_t i = 0; i < At(0.45); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Falls from 138 Hz towards 48 Hz.
        const double f = 48.0 + 90.0 * std::exp(-t * 28.0);
        phase += f / kRate;
        // The second term is a click that is gone within a few milliseconds.
        const double v = Sine(phase) * std::exp(-t * 7.5) + 0.2 * std::exp(-t * 300.0);
        mix.Add(start + i, static_cast<float>(v * velocity * 0.75), 0.0f, 0.02f);
    }
}

void Snare(Mix& mix, double at, float velocity, Random& rng) {
    // A short tone under a band of noise; brushed rather than cracked.
    const size_t start = At(at);
    double hp = 0;
    double lp = 0;
    double last = 0;
    for (size_t i = 0; i < At(0.3); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double noise = rng.Noise();
        // High pass first, then low pass, leaving a band of noise; `last` must hold the previous
        // raw noise sample, not the filtered one.
        hp = 0.85 * (hp + noise - last);
        last = noise;
        lp += 0.35 * (hp - lp);
        const double v = lp * std::exp(-t * 16.0) + 0.35 * Sine(185.0 * t) * std::exp(-t * 30.0);
        mix.Add(start + i, static_cast<float>(v * velocity * 0.5), 0.05f, 0.2f);
    }
}

void HiHat(Mix& mix, double at, float velocity, bool open, Random& rng) {
    const size_t start = At(at);
    // Each decay suits its length below: both end under 5% of the starting level, so the cut is
    // not heard as a step.
    const double decay = open ? 9.0 : 45.0;
    double last = 0;
    for (size_t i = 0; i < At(open ? 0.35 : 0.08); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double noise = rng.Noise();
        const double hp = noise - last;  // first difference: only the hiss is left
        last = noise;
        mix.Add(start + i, static_cast<float>(hp * std::exp(-t * decay) * velocity * 0.12), 0.3f, 0.1f);
    }
}

void Shaker(Mix& mix, double at, float velocity, Random& rng) {
    const size_t start = At(at);
    double last = 0;
    for (size_t i = 0; i < At(0.12); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double noise = rng.Noise();
        const double hp = noise - last;
        last = noise;
        // The 15 ms rise makes a swish rather than a hit, peaking at about 0.64 as the decay is
        // already running.
        const double env = std::min(1.0, t / 0.015) * std::exp(-t * 30.0);
        mix.Add(start + i, static_cast<float>(hp * env * velocity * 0.08), -0.35f, 0.15f);
    }
}

}  // namespace soundsynth::Instruments
