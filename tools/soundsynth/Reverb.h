#pragma once

#include <vector>

namespace soundsynth {

// A Schroeder-Moorer room (eight damped combs and four allpasses a side, the
// right side's lines a little longer for width), applied to a whole bus.
class Reverb {
public:
    Reverb(float roomSize, float damping);

    // Adds the reverberated `inL`/`inR` into `outL`/`outR`.
    void Process(const std::vector<float>& inL, const std::vector<float>& inR, std::vector<float>& outL,
                 std::vector<float>& outR, float wet) const;

private:
    void Channel(const std::vector<float>& in, std::vector<float>& out, int spread, float wet) const;

    float m_feedback;
    float m_damping;
};

}  // namespace soundsynth
