#pragma once

#include <string>
#include <vector>

namespace soundsynth {

// One effect: its file name (without extension) and its mono samples.
struct EffectClip {
    std::string name;
    std::vector<float> samples;
};

// The game's nine sound effects, each built from oscillators, noise and resonances.
namespace EffectClips {

std::vector<EffectClip> All();

}  // namespace EffectClips

}  // namespace soundsynth
