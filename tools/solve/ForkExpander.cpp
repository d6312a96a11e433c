#include "solve/ForkExpander.h"

#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "solve/Simulator.h"

namespace qw {

namespace {

enum class CommandType : int32_t { Eval = 1, Open = 2, Quit = 3 };

struct Command {
    CommandType type = CommandType::Quit;
    int32_t node = 0;
    int32_t count = 0;
};

struct Hello {
    int32_t node = 0;
    Outcome outcome;
};

bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool ReadAll(int fd, void* data, size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

sockaddr_un Address(const std::string& name, socklen_t& length) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The abstract namespace: no file to clean up, gone with the listener.
    address.sun_path[0] = '\0';
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return address;
}

std::runtime_error SystemError(const std::string& what) {
    return std::runtime_error(what + ": " + std::strerror(errno));
}

}  // namespace

int ForkExpander::ThreadCount() {
    int count = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        (void)entry;
        ++count;
    }
    return count;
}

ForkExpander::ForkExpander(Simulator& simulator, const std::vector<SolveAction>& actions, int jobs)
    : m_simulator(simulator), m_actions(actions), m_jobs(std::max(jobs, 1)) {
    if (ThreadCount() != 1) {
        throw std::runtime_error("the game process has " + std::to_string(ThreadCount()) +
                                 " threads; forking it would not copy them");
    }
    // Orphaned node processes come back to this one to be reaped.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    m_address = "quillowa-solve-" + std::to_string(::getpid());
    m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    socklen_t length = 0;
    const sockaddr_un address = Address(m_address, length);
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
        ::listen(m_listener, 16) != 0) {
        throw SystemError("cannot listen for the search's processes");
    }
    Spawn(0, -1);
    Accept(0);
}

ForkExpander::~ForkExpander() {
    for (const auto& [node, channel] : m_channels) {
        const Command quit{CommandType::Quit, node, 0};
        WriteAll(channel, &quit, sizeof quit);
        ::close(channel);
    }
    m_channels.clear();
    if (m_listener >= 0) {
        ::close(m_listener);
    }
    while (::waitpid(-1, nullptr, 0) > 0) {
    }
}

void ForkExpander::Spawn(int node, int action) {
    const pid_t pid = ::fork();
    if (pid < 0) {
        throw SystemError("cannot fork a node process");
    }
    if (pid > 0) {
        return;
    }
    // Only the new node's own socket: the others belong to the search and
    // to the parent node.
    for (const auto& [other, fd] : m_channels) {
        ::close(fd);
    }
    m_channels.clear();
    if (m_serving >= 0) {
        ::close(m_serving);
    }
    const Outcome outcome = action >= 0 ? m_simulator.Apply(m_actions[static_cast<size_t>(action)]) : Outcome{};
    const int channel = ::socket(AF_UNIX, SOCK_STREAM, 0);
    socklen_t length = 0;
    const sockaddr_un address = Address(m_address, length);
    if (channel < 0 || ::connect(channel, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        ::_exit(3);
    }
    const Hello hello{node, outcome};
    if (!WriteAll(channel, &hello, sizeof hello)) {
        ::_exit(3);
    }
    Serve(channel);
}

int ForkExpander::Accept(int node) {
    const int channel = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    Hello hello;
    if (channel < 0 || !ReadAll(channel, &hello, sizeof hello) || hello.node != node) {
        throw std::runtime_error("node process " + std::to_string(node) + " did not start");
    }
    m_channels[node] = channel;
    return channel;
}

void ForkExpander::Serve(int channel) {
    m_serving = channel;
    for (;;) {
        Command command;
        if (!ReadAll(channel, &command, sizeof command)) {
            ::_exit(0);
        }
        std::vector<int32_t> ids(static_cast<size_t>(std::max(command.count, 0)));
        if (!ids.empty() && !ReadAll(channel, ids.data(), ids.size() * sizeof(int32_t))) {
            ::_exit(0);
        }
        switch (command.type) {
            case CommandType::Eval: {
                const std::vector<Outcome> outcomes = RunWorkers(std::vector<int>(ids.begin(), ids.end()));
                if (!WriteAll(channel, outcomes.data(), outcomes.size() * sizeof(Outcome))) {
                    ::_exit(0);
                }
                break;
            }
            case CommandType::Open:
                Spawn(command.node, ids.empty() ? -1 : ids.front());
                break;
            case CommandType::Quit:
                ::_exit(0);
        }
        // Node processes made here that have quit since.
        while (::waitpid(-1, nullptr, WNOHANG) > 0) {
        }
    }
}

std::vector<Outcome> ForkExpander::RunWorkers(const std::vector<int>& actions) {
    struct Running {
        size_t index;
        int fd;
    };
    std::vector<Outcome> outcomes(actions.size());
    std::map<pid_t, Running> running;
    auto finishOne = [&] {
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        const auto it = running.find(pid);
        if (it == running.end()) {
            return;  // a node process that quit, not a worker
        }
        Outcome o;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !ReadAll(it->second.fd, &o, sizeof o)) {
            o = Outcome{};
        }
        outcomes[it->second.index] = o;
        ::close(it->second.fd);
        running.erase(it);
    };
    for (size_t i = 0; i < actions.size(); ++i) {
        while (static_cast<int>(running.size()) >= m_jobs) {
            finishOne();
        }
        int fds[2];
        if (::pipe(fds) != 0) {
            outcomes[i] = Outcome{};
            continue;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            const Outcome o = m_simulator.Apply(m_actions[static_cast<size_t>(actions[i])]);
            // One record is far below the pipe's buffer: this never blocks.
            ::_exit(WriteAll(fds[1], &o, sizeof o) ? 0 : 4);
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            outcomes[i] = Outcome{};
            continue;
        }
        running[pid] = {i, fds[0]};
    }
    while (!running.empty()) {
        finishOne();
    }
    return outcomes;
}

std::vector<Outcome> ForkExpander::Expand(int node, const std::vector<int>& actions) {
    const int channel = m_channels.at(node);
    const Command command{CommandType::Eval, node, static_cast<int32_t>(actions.size())};
    const std::vector<int32_t> ids(actions.begin(), actions.end());
    std::vector<Outcome> outcomes(actions.size());
    if (!WriteAll(channel, &command, sizeof command) ||
        (!ids.empty() && !WriteAll(channel, ids.data(), ids.size() * sizeof(int32_t))) ||
        (!outcomes.empty() && !ReadAll(channel, outcomes.data(), outcomes.size() * sizeof(Outcome)))) {
        throw std::runtime_error("node process " + std::to_string(node) + " stopped answering");
    }
    return outcomes;
}

void ForkExpander::Open(int node, int parent, int action) {
    const int channel = m_channels.at(parent);
    const Command command{CommandType::Open, node, 1};
    const int32_t id = action;
    if (!WriteAll(channel, &command, sizeof command) || !WriteAll(channel, &id, sizeof id)) {
        throw std::runtime_error("node process " + std::to_string(parent) + " stopped answering");
    }
    Accept(node);
}

void ForkExpander::Close(int node) {
    const auto it = m_channels.find(node);
    if (it == m_channels.end()) {
        return;
    }
    const Command quit{CommandType::Quit, node, 0};
    WriteAll(it->second, &quit, sizeof quit);
    ::close(it->second);
    m_channels.erase(it);
    ReapOrphans();
}

void ForkExpander::ReapOrphans() {
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
}

}  // namespace qw
