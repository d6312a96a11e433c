#pragma once

#include <string>
#include <vector>

namespace soundsynth {

// Encodes float samples (-1..1, one vector per channel) as an Ogg Vorbis file.
class OggWriter {
public:
    // False with a message on stderr when the file cannot be written.
    static bool Write(const std::string& path, const std::vector<std::vector<float>>& channels, int rate,
                      float quality);
};

}  // namespace soundsynth
