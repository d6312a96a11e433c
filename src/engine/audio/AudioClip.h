#pragma once

#include <memory>
#include <string>

struct Mix_Chunk;

namespace qw {

// A short sound decoded whole into the mixer's format, for effects. Empty
// (and silent) when there is no audio device or the file cannot be read.
class AudioClip {
public:
    // Loads resources/<relativePath>; an empty clip, logged, on failure.
    static std::shared_ptr<AudioClip> Load(const std::string& relativePath);

    explicit AudioClip(std::string name) : m_name(std::move(name)) {}
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    const std::string& name() const { return m_name; }
    Mix_Chunk* chunk() const { return m_chunk; }
    bool empty() const { return m_chunk == nullptr; }
    float length() const;

private:
    std::string m_name;
    Mix_Chunk* m_chunk = nullptr;
};

}  // namespace qw
