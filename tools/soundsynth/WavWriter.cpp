/*
 * Writes a complete WAV file in one pass: a 44-byte header with the sizes worked out beforehand,
 * then the samples interleaved by frame.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace soundsynth {

namespace {

void Put32(FILE* f, uint32_t v) {
    // Splits the value low byte first, as the format requires, whatever the byte order of the
    // machine.
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f);
}
void Put16(FILE* f, uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

}  // namespace

bool WavWriter::Write(const std::string& path, const std::vector<std::vector<float>>& channels, int rate) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        std::fprintf(stderr, "soundsynth: cannot write %s\n", path.c_str());
        return false;
    }
    const uint16_t count = static_cast<uint16_t>(channels.size());
    // The first channel sets the length, so the others must be at least as long.
    const size_t frames = channels.empty() ? 0 : channels[0].size();
    const uint32_t bytes = static_cast<uint32_t>(frames * count * 2);
    std::fwrite("RIFF", 1, 4, f);
    // Counts what follows this field: 36 more header bytes plus the samples.
    Put32(f, 36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    Put32(f, 16);
    Put16(f, 1);
    Put16(f, count);
    Put32(f, static_cast<uint32_t>(rate));
    Put32(f, static_cast<uint32_t>(rate) * count * 2);
    Put16(f, static_cast<uint16_t>(count * 2));
    Put16(f, 16);
    std::fwrite("data", 1, 4, f);
    Put32(f, bytes);
    for (size_t i = 0; i < frames; ++i) {
        for (const std::vector<float>& c : channels) {
            // Clamping comes first so that an overshoot like 1.2 becomes 32767 and doesn't wrap to
            // a negative sample.
            const float v = std::clamp(c[i], -1.0f, 1.0f);
            Put16(f, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767.0f))));
        }
    }
    return std::fclose(f) == 0;
}

}  // namespace soundsynth
