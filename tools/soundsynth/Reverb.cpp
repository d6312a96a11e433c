/*
 * Turns a dry stereo bus into room sound and adds it to the output. Both sides run through the
 * same private routine with delay lines built afresh in each call, so nothing carries over between
 * calls and a tail lasts only as long as the input buffer.
 */
#include "Reverb.h"

#include <cstddef>

namespace soundsynth {

namespace {

constexpr int kCombs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpasses[4] = {556, 441, 341, 225};

}  // namespace

// A roomSize of 0 to 1 gives a feedback of 0.7 to 0.98, below 1 so that the combs die away.
Reverb::Reverb(float roomSize, float damping) : m_feedback(0.7f + 0.28f * roomSize), m_damping(damping) {}

void Reverb::Process(const std::vector<float>& inL, const std::vector<float>& inR, std::vector<float>& outL,
                     std::vector<float>& outR, float wet) const {
    Channel(inL, outL, 0, wet);
    Channel(inR, outR, 23, wet);
}

void Reverb::Channel(const std::vector<float>& in, std::vector<float>& out, int spread, float wet) const {
    std::vector<std::vector<float>> combs;
    std::vector<float> filters(8, 0.0f);
    std::vector<size_t> combAt(8, 0);
    for (int len : kCombs) {
        combs.emplace_back(static_cast<size_t>(len + spread), 0.0f);
    }
    std::vector<std::vector<float>> passes;
    std::vector<size_t> passAt(4, 0);
    for (int len : kAllpasses) {
        passes.emplace_back(static_cast<size_t>(len + spread), 0.0f);
    }
    for (size_t i = 0; i < in.size(); ++i) {
        const float x = in[i] * 0.015f;
        float sum = 0;
        for (size_t c = 0; c < 8; ++c) {
            std::vector<float>& line = combs[c];
            // Reading before writing makes the delay one full line length; the sum takes only
            // delayed sound, so no dry signal leaks into the output.
            const float y = line[combAt[c]];
            filters[c] = y * (1.0f - m_damping) + filters[c] * m_damping;
            line[combAt[c]] = x + filters[c] * m_feedback;
            combAt[c] = (combAt[c] + 1) % line.size();
            sum += y;
        }
        for (size_t p = 0; p < 4; ++p) {
            std::vector<float>& line = passes[p];
            const float buffered = line[passAt[p]];
            line[passAt[p]] = sum + buffered * 0.5f;
            sum = buffered - sum;
            passAt[p] = (passAt[p] + 1) % line.size();
        }
        out[i] += sum * wet;
    }
}

}  // namespace soundsynth
