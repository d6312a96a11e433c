#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace qw {

// Writes 16-bit PCM to a WAV file as it comes; the header's sizes are filled
// in when the recording is closed.
class WavRecorder {
public:
    WavRecorder() = default;
    WavRecorder(const WavRecorder&) = delete;
    WavRecorder& operator=(const WavRecorder&) = delete;
    ~WavRecorder() { Close(); }

    bool Open(const std::string& path, int rate, int channels);
    void Write(const uint8_t* bytes, size_t count);
    void Close();
    bool IsOpen() const { return m_file != nullptr; }

private:
    void WriteHeader(uint32_t dataBytes);

    FILE* m_file = nullptr;
    int m_rate = 0;
    int m_channels = 0;
    uint64_t m_bytes = 0;
};

}  // namespace qw
