/*
 * Writes raw sample bytes behind a 44-byte WAV header. Open puts down a header with a data size of
 * zero to reserve its place, Write appends and counts bytes, and Close seeks back to write the
 * final sizes. Until Close the file's header does not describe its data.
 */
#include "engine/audio/WavRecorder.h"

#include <limits>

namespace qw {

namespace {

// WAV numbers are little-endian; shifting gives that order on any machine.
void Put32(uint8_t* at, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<uint8_t>(v >> (8 * i));
    }
}
void Put16(uint8_t* at, uint16_t v) {
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
}

}  // namespace

bool WavRecorder::Open(const std::string& path, int rate, int channels) {
    Close();
    m_file = std::fopen(path.c_str(), "wb");
    if (m_file == nullptr) {
        return false;
    }
    m_rate = rate;
    m_channels = channels;
    m_bytes = 0;
    WriteHeader(0);
    return true;
}

void WavRecorder::Write(const uint8_t* bytes, size_t count) {
    if (m_file == nullptr) {
        return;
    }
    // A WAV file's sizes are 32-bit: stop short of 4 GiB rather than write a broken header.
    if (m_bytes + count > std::numeric_limits<uint32_t>::max() - 64) {
        return;
    }
    // Adds what fwrite reports as written, so a short write counts only the part that was
    // accepted.
    m_bytes += std::fwrite(bytes, 1, count, m_file);
}

void WavRecorder::Close() {
    if (m_file == nullptr) {
        return;
    }
    std::fseek(m_file, 0, SEEK_SET);
    WriteHeader(static_cast<uint32_t>(m_bytes));
    std::fclose(m_file);
    m_file = nullptr;
}

void WavRecorder::WriteHeader(uint32_t dataBytes) {
    uint8_t h[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    // The RIFF size leaves out the first 8 bytes: 176400 data bytes give 176436.
    Put32(h + 4, 36 + dataBytes);
    Put32(h + 16, 16);
    Put16(h + 20, 1);
    Put16(h + 22, static_cast<uint16_t>(m_channels));
    Put32(h + 24, static_cast<uint32_t>(m_rate));
    Put32(h + 28, static_cast<uint32_t>(m_rate * m_channels * 2));
    Put16(h + 32, static_cast<uint16_t>(m_channels * 2));
    Put16(h + 34, 16);
    h[36] = 'd';
    h[37] = 'a';
    h[38] = 't';
    h[39] = 'a';
    Put32(h + 40, dataBytes);
    std::fwrite(h, 1, sizeof h, m_file);
}

}  // namespace qw
