// Preloaded into a game process (LD_PRELOAD) to record the file-system calls
// it makes under one directory, in order, into a log:
//   QW_RECORD_DIR=DIR QW_RECORD_LOG=FILE LD_PRELOAD=save_call_recorder.so quillowa ...
// One line a call: "open PATH FLAGS FD", "write FD BYTES", "fsync FD",
// "close FD", "rename FROM TO RESULT", "unlink PATH RESULT". Calls on other
// paths and descriptors pass through unrecorded. Every call is the real one.
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

namespace {

// RTLD_NEXT finds the next definition after this library, which is the real function; a lookup by
// plain call would land in the wrapper again.
template <class F>
F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

using OpenFn = int (*)(const char*, int, ...);
using OpenAtFn = int (*)(int, const char*, int, ...);
using WriteFn = ssize_t (*)(int, const void*, size_t);
using FdFn = int (*)(int);
using RenameFn = int (*)(const char*, const char*);
using UnlinkFn = int (*)(const char*);

// Guards g_tracked and g_log. It is not recursive, so nothing that locks it, Record included, may
// be called while it is held.
pthread_mutex_t g_mutex = PTHREAD_MUTEX_INITIALIZER;
constexpr int kMaxFd = 4096;
// Indexed by descriptor and all false at the start. Descriptors of kMaxFd and above are never
// marked, so their writes and closes go unrecorded.
bool g_tracked[kMaxFd];
// -2 means not tried yet, -1 no log path or a failed open, and 0 or more the open log. After -1 no
// further attempt is made.
int g_log = -2;  // not opened yet

// An empty value counts as unset; as a prefix it would match every path.
const char* Dir() {
    const char* dir = getenv("QW_RECORD_DIR");
    return dir != nullptr && dir[0] != '\0' ? dir : nullptr;
}

// Compares the text as the caller passed it, without resolving it, so QW_RECORD_DIR must be
// spelled the way the process spells its paths.
bool Watched(const char* path) {
    const char* dir = Dir();
    return dir != nullptr && path != nullptr && strncmp(path, dir, strlen(dir)) == 0;
}

bool TrackedFd(int fd) {
    pthread_mutex_lock(&g_mutex);
    const bool tracked = fd >= 0 && fd < kMaxFd && g_tracked[fd];
    pthread_mutex_unlock(&g_mutex);
    return tracked;
}

void SetTracked(int fd, bool tracked) {
    if (fd >= 0 && fd < kMaxFd) {
        pthread_mutex_lock(&g_mutex);
        g_tracked[fd] = tracked;
        pthread_mutex_unlock(&g_mutex);
    }
}

void Record(const char* format, ...) {
    // The real functions are needed here: the write wrapper would lock g_mutex through TrackedFd
    // while this function holds it, and the thread would hang.
    static const OpenFn realOpen = Real<OpenFn>("open");
    static const WriteFn realWrite = Real<WriteFn>("write");
    char line[4096];
    va_list args;
    va_start(args, format);
    const int n = vsnprintf(line, sizeof line - 1, format, args);
    va_end(args);
    if (n <= 0) {
        return;
    }
    // vsnprintf returns the length the full text would have had. Text that was cut holds 4094
    // characters, so the newline goes to index 4094, over the terminating null, and 4095 bytes are
    // written.
    const size_t length = static_cast<size_t>(n) < sizeof line - 1 ? static_cast<size_t>(n) : sizeof line - 2;
    line[length] = '\n';
    // Held over both the opening and the write, so that one thread opens the log and lines do not
    // mix.
    pthread_mutex_lock(&g_mutex);
    if (g_log == -2) {
        const char* path = getenv("QW_RECORD_LOG");
        // O_APPEND adds to an existing log, and O_CLOEXEC keeps the descriptor out of programs
        // started with exec.
        g_log = path != nullptr ? realOpen(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }
    if (g_log >= 0) {
        (void)realWrite(g_log, line, length + 1);
    }
    pthread_mutex_unlock(&g_mutex);
}

// Shared end of the open wrappers: it marks the descriptor, records the call and hands fd back. A
// failed open is recorded too, with -1, which SetTracked ignores.
int Opened(const char* path, int flags, int fd) {
    if (Watched(path)) {
        SetTracked(fd, fd >= 0);
        Record("open %s %d %d", path, flags, fd);
    }
    return fd;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    static const OpenFn real = Real<OpenFn>("open");
    // Stays 0 if no mode is read; the real call ignores it unless a file may be created.
    mode_t mode = 0;
    if ((flags & (O_CREAT | O_TMPFILE)) != 0) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    return Opened(path, flags, real(path, flags, mode));
}

// A separate symbol, called by programs built for large file offsets, so wrapping open alone would
// miss them.
int open64(const char* path, int flags, ...) {
    static const OpenFn real = Real<OpenFn>("open64");
    mode_t mode = 0;
    if ((flags & (O_CREAT | O_TMPFILE)) != 0) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    return Opened(path, flags, real(path, flags, mode));
}

int openat(int dirfd, const char* path, int flags, ...) {
    static const OpenAtFn real = Real<OpenAtFn>("openat");
    mode_t mode = 0;
    if ((flags & (O_CREAT | O_TMPFILE)) != 0) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    // dirfd goes to the real call; for recording, the path text alone decides.
    return Opened(path, flags, real(dirfd, path, flags, mode));
}

ssize_t write(int fd, const void* data, size_t size) {
    static const WriteFn real = Real<WriteFn>("write");
    const ssize_t n = real(fd, data, size);
    if (TrackedFd(fd)) {
        // Records what the call returned, so a short write shows its true count and a failure
        // shows -1.
        Record("write %d %zd", fd, n);
    }
    return n;
}

int fsync(int fd) {
    static const FdFn real = Real<FdFn>("fsync");
    const int result = real(fd);
    if (TrackedFd(fd)) {
        Record("fsync %d %d", fd, result);
    }
    return result;
}

int fdatasync(int fd) {
    static const FdFn real = Real<FdFn>("fdatasync");
    const int result = real(fd);
    if (TrackedFd(fd)) {
        Record("fdatasync %d %d", fd, result);
    }
    return result;
}

int close(int fd) {
    static const FdFn real = Real<FdFn>("close");
    const bool tracked = TrackedFd(fd);
    if (tracked) {
        // The mark is cleared before the real close. Once the descriptor is closed, another thread
        // may be given the same number, and clearing it afterwards would wipe the new file's mark.
        SetTracked(fd, false);
        Record("close %d", fd);
    }
    return real(fd);
}

int rename(const char* from, const char* to) {
    static const RenameFn real = Real<RenameFn>("rename");
    const int result = real(from, to);
    // Either end is enough, so moves into and out of the directory are recorded as well.
    if (Watched(from) || Watched(to)) {
        Record("rename %s %s %d", from, to, result);
    }
    return result;
}

int unlink(const char* path) {
    static const UnlinkFn real = Real<UnlinkFn>("unlink");
    const int result = real(path);
    if (Watched(path)) {
        Record("unlink %s %d", path, result);
    }
    return result;
}

}  // extern "C"
