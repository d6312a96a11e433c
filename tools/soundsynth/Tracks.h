#pragma once

#include <vector>

#include "Song.h"

namespace soundsynth {

// The game's music: four songs in different moods, each a loop of at least 90 s.
namespace Tracks {

std::vector<SongSpec> All();

}  // namespace Tracks

}  // namespace soundsynth
