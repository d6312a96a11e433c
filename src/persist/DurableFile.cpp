/*
 * Wraps the POSIX calls for writing a new file, flushing a directory and reading a file with a
 * size limit. A write that must last takes two steps: WriteNew flushes the contents, then
 * SyncDirectory on the parent flushes the name. Failures come back as the step's name with the
 * system's reason.
 */
#include "persist/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qw {

namespace {
// Reads errno, so call it straight after the failing step, before another call can change it.
std::string ErrnoText(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

}  // namespace

bool DurableFile::WriteNew(const std::filesystem::path& path, std::string_view bytes, std::string& error,
                           bool& exists) {
    exists = false;
    // O_EXCL makes creation fail if the name is taken, so the unlink below can only follow a file
    // created here.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        exists = errno == EEXIST;
        error = ErrnoText("open");
        return false;
    }
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        // write may take fewer bytes than asked, so done moves on by what was accepted and the
        // loop sends the rest.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            error = n < 0 ? ErrnoText("write") : "write: nothing was written";
            ok = false;
        } else {
            done += static_cast<std::size_t>(n);
        }
    }
    if (ok && ::fsync(fd) != 0) {
        error = ErrnoText("fsync");
        ok = false;
    }
    // The descriptor is closed in any case, but a close error is reported only if nothing failed
    // earlier, which keeps the first reason.
    if (::close(fd) != 0 && ok) {
        error = ErrnoText("close");
        ok = false;
    }
    if (!ok) {
        ::unlink(path.c_str());
    }
    return ok;
}

bool DurableFile::SyncDirectory(const std::filesystem::path& dir, std::string& error) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = ErrnoText("open");
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    if (!ok) {
        error = ErrnoText("fsync");
    }
    ::close(fd);
    return ok;
}

DurableFile::Read DurableFile::ReadAll(const std::filesystem::path& path, std::string& bytes, std::string& error,
                                      std::size_t limit) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Tested before ErrnoText, whose string work could change errno.
        const bool missing = errno == ENOENT;
        error = ErrnoText("open");
        return missing ? Read::Missing : Read::Failed;
    }
    Read result = Read::Ok;
    char buffer[65536];
    while (result == Read::Ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error = ErrnoText("read");
            result = Read::Failed;
        } else if (n == 0) {
            break;
        } else if (bytes.size() + static_cast<std::size_t>(n) > limit) {
            error = "the file is larger than the " + std::to_string(limit) + " bytes a save may hold";
            result = Read::TooLarge;
        } else {
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    // After Failed or TooLarge, bytes may still hold the part read so far.
    return result;
}

}  // namespace qw
