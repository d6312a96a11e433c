#pragma once

#include <vector>

namespace soundsynth {

// The last stage of every clip: a gain to the wanted loudness, then a soft
// limiter that rounds off peaks instead of clipping them.
namespace Mastering {

// Scales the channels to `rmsDb` dBFS (RMS over all of them) and limits peaks below full scale.
void Finish(std::vector<std::vector<float>>& channels, float rmsDb);
// Scales the channels so their peak sits at `peakDb` dBFS.
void Peak(std::vector<std::vector<float>>& channels, float peakDb);

}  // namespace Mastering

}  // namespace soundsynth
