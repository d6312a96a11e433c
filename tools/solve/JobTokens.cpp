#include "solve/JobTokens.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace qw {

JobTokens::JobTokens() {
    int fds[2];
    // Both ends never block: a token is a byte, and a pipe holds far more
    // of them than there are cores.
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("cannot share the workers: ") + std::strerror(errno));
    }
    m_read = fds[0];
    m_write = fds[1];
}

JobTokens::~JobTokens() {
    ::close(m_read);
    ::close(m_write);
}

void JobTokens::Add(int count) {
    for (int i = 0; i < count; ++i) {
        Give();
    }
}

bool JobTokens::Take() {
    char token = 0;
    for (;;) {
        const ssize_t n = ::read(m_read, &token, 1);
        if (n == 1) return true;
        if (n < 0 && errno == EINTR) continue;
        return false;
    }
}

void JobTokens::Give() {
    const char token = 't';
    while (::write(m_write, &token, 1) < 0 && errno == EINTR) {
    }
}

}  // namespace qw
