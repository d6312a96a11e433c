#pragma once

#include <memory>
#include <string>

typedef struct _Mix_Music Mix_Music;

namespace qw {

// A piece of music, streamed from its file while it plays. Empty (and
// silent) when there is no audio device or the file cannot be read.
class MusicClip {
public:
    static std::shared_ptr<MusicClip> Load(const std::string& relativePath);

    explicit MusicClip(std::string name) : m_name(std::move(name)) {}
    MusicClip(const MusicClip&) = delete;
    MusicClip& operator=(const MusicClip&) = delete;
    ~MusicClip();

    const std::string& name() const { return m_name; }
    Mix_Music* music() const { return m_music; }
    bool empty() const { return m_music == nullptr; }

private:
    std::string m_name;
    Mix_Music* m_music = nullptr;
};

}  // namespace qw
