/*
 * Ties the lock to an open descriptor: closing m_fd lets it go, and -1 means nothing is held. The
 * lock file stays on disk, so its presence alone says nothing.
 */
#include "persist/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qw {

const char* const SaveLock::s_filename = "quillowa.lock";

SaveLock::~SaveLock() { Release(); }

bool SaveLock::Acquire(const std::filesystem::path& dir, std::string& error) {
    // A failed call therefore leaves nothing held, not even an earlier lock.
    Release();
    const std::filesystem::path path = dir / s_filename;
    // Close-on-exec stops a started program from inheriting the descriptor and keeping the lock.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK ? "another Quillowa is already running on " + dir.string()
                                     : "cannot lock " + path.string() + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void SaveLock::Release() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

}  // namespace qw
