#pragma once

#include <filesystem>
#include <string>

namespace qw {

// The data directory held by one running game: an exclusive lock on its
// "quillowa.lock", let go when the holder goes (or the process ends, however
// it ends).
class SaveLock {
public:
    static const char* const s_filename;

    SaveLock() = default;
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // Takes the lock on dir without waiting; false with the reason when
    // another process holds it or the file cannot be made.
    bool Acquire(const std::filesystem::path& dir, std::string& error);
    void Release();
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

}  // namespace qw
