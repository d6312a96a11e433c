#pragma once

#include <string>
#include <vector>

namespace soundsynth {

// Writes float samples (-1..1, one vector per channel) as a 16-bit PCM WAV file.
class WavWriter {
public:
    static bool Write(const std::string& path, const std::vector<std::vector<float>>& channels, int rate);
};

}  // namespace soundsynth
