#include "EffectClips.h"

#include <algorithm>
#include <cmath>

#include "Mastering.h"
#include "Mix.h"
#include "Random.h"

namespace soundsynth::EffectClips {

namespace {

std::vector<float> Silence(double seconds) { return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f); }

double T(size_t i) { return static_cast<double>(i) / kRate; }

// A decaying sine that starts at `at`, optionally gliding by `glide` (ratio per second).
void Ping(std::vector<float>& out, double at, double hz, double amplitude, double decay, double glide = 0.0) {
    const size_t start = static_cast<size_t>(at * kRate);
    double phase = 0;
    for (size_t i = start; i < out.size(); ++i) {
        const double t = T(i - start);
        const double env = amplitude * std::exp(-t * decay);
        if (env < 1e-5) {
            break;
        }
        phase += hz * (1.0 + glide * t) / kRate;
        // A 1 ms rise keeps the onset free of a click.
        out[i] += static_cast<float>(env * std::min(1.0, t * 1000.0) * Sine(phase));
    }
}

// Noise shaped by a one-pole high pass then low pass (corner frequencies in Hz).
void NoiseBurst(std::vector<float>& out, Random& rng, double at, double seconds, double amplitude, double decay,
                double highPass, double lowPass) {
    const size_t start = static_cast<size_t>(at * kRate);
    const double h = std::exp(-2 * kPi * highPass / kRate);
    const double l = 1.0 - std::exp(-2 * kPi * lowPass / kRate);
    double hp = 0;
    double last = 0;
    double lp = 0;
    for (size_t i = start; i < out.size() && i < start + static_cast<size_t>(seconds * kRate); ++i) {
        const double t = T(i - start);
        const double x = rng.Noise();
        hp = h * (hp + x - last);
        last = x;
        lp += l * (hp - lp);
        // The last fifth of the burst fades to nothing rather than stopping short.
        const double tail = std::min(1.0, (seconds - t) / (0.2 * seconds));
        out[i] += static_cast<float>(lp * amplitude * std::exp(-t * decay) * std::min(1.0, t * 2000.0) * tail);
    }
}

// Peak-normalised, with the last 15% faded out so no clip ends on a step.
std::vector<float> Finished(std::vector<float> samples, float peakDb) {
    const size_t fade = samples.size() * 15 / 100;
    for (size_t i = 0; i < fade; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(fade);
        samples[samples.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * x));
    }
    std::vector<std::vector<float>> channels = {std::move(samples)};
    Mastering::Peak(channels, peakDb);
    return std::move(channels[0]);
}

std::vector<float> Gong() {
    // A struck gong: a low hum with slowly beating pairs, a body of
    // inharmonic partials, and a shimmer of high ones that blooms a moment
    // after the mallet and fades first; the pitch sags a little as it swells.
    std::vector<float> out = Silence(3.6);
    Random rng(5);
    const double f = 196.0;
    struct Partial {
        double ratio;
        double amplitude;
        double decay;
        double bloom;  // how much of it swells in after the strike
    };
    std::vector<Partial> partials = {{1.0, 1.0, 0.9, 0.0},  {1.52, 0.75, 1.2, 0.0}, {2.03, 0.55, 1.5, 0.3},
                                     {2.74, 0.45, 1.9, 0.5}, {3.46, 0.38, 2.3, 0.6}, {4.18, 0.3, 2.8, 0.7}};
    for (int k = 0; k < 14; ++k) {
        const double ratio = rng.Range(5.0, 28.0);
        partials.push_back({ratio, 0.5 / std::pow(ratio, 0.6), 2.5 + ratio * 0.25, 0.9});
    }
    for (const Partial& p : partials) {
        const double hz = f * p.ratio;
        if (hz > kRate * 0.4) {
            continue;
        }
        for (double detune : {-0.4, 0.4}) {
            double phase = rng.Unit();
            for (size_t i = 0; i < out.size(); ++i) {
                const double t = T(i);
                const double env = std::exp(-t * p.decay);
                if (env < 1e-4) {
                    break;
                }
                const double swell = 1.0 - p.bloom * std::exp(-t * 7.0);
                phase += (hz + detune) * (1.0 - 0.01 * std::exp(-t * 3.0)) / kRate;
                out[i] += static_cast<float>(0.5 * p.amplitude * swell * env * Sine(phase) * std::min(1.0, t * 600.0));
            }
        }
    }
    NoiseBurst(out, rng, 0.0, 0.04, 0.7, 70.0, 150.0, 3000.0);
    return Finished(std::move(out), -5.0f);
}

std::vector<float> Shatter() {
    // The crack of the pane, then shards tinkling down, thinning out.
    std::vector<float> out = Silence(1.4);
    Random rng(17);
    NoiseBurst(out, rng, 0.0, 0.12, 1.0, 35.0, 3000.0, 12000.0);
    NoiseBurst(out, rng, 0.0, 0.3, 0.45, 14.0, 900.0, 6000.0);
    for (int k = 0; k < 46; ++k) {
        const double at = 0.01 + std::pow(rng.Unit(), 1.8) * 0.85;
        const double hz = rng.Range(2600.0, 9000.0);
        const double amp = rng.Range(0.15, 0.45) * std::exp(-at * 2.2);
        const double decay = rng.Range(22.0, 55.0);
        Ping(out, at, hz, amp, decay);
        Ping(out, at, hz * rng.Range(1.37, 1.63), amp * 0.4, decay * 1.4);
    }
    return Finished(std::move(out), -4.5f);
}

std::vector<float> ShatterSoft() {
    // Light things break lower and rounder: bubbly pings that rise as they fade.
    std::vector<float> out = Silence(1.2);
    Random rng(29);
    NoiseBurst(out, rng, 0.0, 0.15, 0.55, 22.0, 1500.0, 5000.0);
    for (int k = 0; k < 26; ++k) {
        const double at = std::pow(rng.Unit(), 1.5) * 0.7;
        const double hz = rng.Range(900.0, 3200.0);
        const double amp = rng.Range(0.2, 0.5) * std::exp(-at * 2.5);
        Ping(out, at, hz, amp, rng.Range(14.0, 30.0), rng.Range(0.15, 0.5));
    }
    return Finished(std::move(out), -6.0f);
}

std::vector<float> Explosion() {
    // A crack, a falling boom and a rumble that darkens, with embers crackling.
    std::vector<float> out = Silence(2.6);
    Random rng(31);
    NoiseBurst(out, rng, 0.0, 0.03, 1.0, 60.0, 500.0, 14000.0);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = T(i);
        const double hz = 32.0 + 55.0 * std::exp(-t * 5.0);
        phase += hz / kRate;
        out[i] += static_cast<float>(1.1 * std::exp(-t * 2.6) * Sine(phase) * std::min(1.0, t * 300.0));
    }
    double lp = 0;
    double lp2 = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = T(i);
        const double cutoff = 180.0 + 3200.0 * std::exp(-t * 3.0);
        const double a = 1.0 - std::exp(-2 * kPi * cutoff / kRate);
        lp += a * (rng.Noise() - lp);
        lp2 += a * (lp - lp2);
        out[i] += static_cast<float>(2.2 * lp2 * std::exp(-t * 1.5) * std::min(1.0, t * 200.0));
    }
    for (int k = 0; k < 60; ++k) {
        const double at = 0.05 + std::pow(rng.Unit(), 1.6) * 1.4;
        NoiseBurst(out, rng, at, 0.006, rng.Range(0.1, 0.35) * std::exp(-at * 1.5), 600.0, 1500.0, 9000.0);
    }
    for (float& v : out) {
        v = std::tanh(1.3f * v);
    }
    return Finished(std::move(out), -3.0f);
}

std::vector<float> CameraShutter() {
    // Curtain open, a short whir, curtain shut: two mechanical clicks.
    std::vector<float> out = Silence(0.32);
    Random rng(43);
    for (double at : {0.0, 0.105}) {
        const double pitch = at == 0.0 ? 1.0 : 0.86;
        NoiseBurst(out, rng, at, 0.012, 1.0, 300.0, 1800.0, 9000.0);
        Ping(out, at, 2150.0 * pitch, 0.5, 90.0);
        Ping(out, at, 3420.0 * pitch, 0.3, 130.0);
        Ping(out, at + 0.004, 780.0 * pitch, 0.35, 70.0);
    }
    NoiseBurst(out, rng, 0.012, 0.09, 0.06, 8.0, 2500.0, 6000.0);
    return Finished(std::move(out), -6.0f);
}

std::vector<float> Click() {
    std::vector<float> out = Silence(0.09);
    Random rng(47);
    NoiseBurst(out, rng, 0.0, 0.004, 0.6, 900.0, 2000.0, 10000.0);
    Ping(out, 0.0, 1650.0, 0.8, 110.0);
    Ping(out, 0.0, 3300.0, 0.2, 200.0);
    return Finished(std::move(out), -9.0f);
}

std::vector<float> ClickWood() {
    // A hollow wooden pop for picking a level.
    std::vector<float> out = Silence(0.22);
    Random rng(53);
    NoiseBurst(out, rng, 0.0, 0.006, 0.5, 600.0, 800.0, 6000.0);
    Ping(out, 0.0, 720.0, 0.9, 38.0, -0.5);
    Ping(out, 0.0, 1980.0, 0.35, 70.0);
    Ping(out, 0.0, 3150.0, 0.12, 110.0);
    return Finished(std::move(out), -8.0f);
}

std::vector<float> Collision() {
    std::vector<float> out = Silence(0.42);
    Random rng(59);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = T(i);
        phase += (55.0 + 50.0 * std::exp(-t * 25.0)) / kRate;
        out[i] += static_cast<float>(std::exp(-t * 11.0) * Sine(phase) * std::min(1.0, t * 800.0));
    }
    NoiseBurst(out, rng, 0.0, 0.05, 0.5, 60.0, 60.0, 1200.0);
    return Finished(std::move(out), -5.0f);
}

std::vector<float> Blip() {
    std::vector<float> out = Silence(0.16);
    Ping(out, 0.0, 880.0, 0.8, 22.0, 3.5);
    Ping(out, 0.0, 1760.0, 0.2, 35.0, 3.5);
    return Finished(std::move(out), -10.0f);
}

}  // namespace

std::vector<EffectClip> All() {
    return {{"effect_camera_shutter", CameraShutter()}, {"effect_click", Click()},
            {"effect_click2", ClickWood()},             {"effect_shatter", Shatter()},
            {"effect_shatter2", ShatterSoft()},         {"effect_collision", Collision()},
            {"effect_explosion", Explosion()},          {"effect_gong", Gong()},
            {"effect_blip", Blip()}};
}

}  // namespace soundsynth::EffectClips
