#include "solve/ForkExpander.h"

#include <poll.h>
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

#include "persist/DataStore.h"
#include "solve/JobTokens.h"
#include "solve/Simulator.h"

namespace qw {

namespace {

enum class CommandType : int32_t { Eval = 1, Open = 2, Quit = 3 };

// The search to a node: try an action (its outcome comes back tagged), open
// a new node with it, or quit.
struct Command {
    CommandType type = CommandType::Quit;
    int32_t node = 0;
    int32_t tag = 0;
    SolveAction action;
};

// A node to the search: the outcome of a tried action.
struct Reply {
    int32_t tag = 0;
    Outcome outcome;
};

// A new node process to the search, once it has played its action.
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

ForkExpander::ForkExpander(Simulator& simulator, int jobs, JobTokens* spare)
    : m_simulator(simulator), m_jobs(std::max(jobs, 1)), m_spare(spare) {
    // The save writer's thread runs only while a save is written.
    DataStore::Flush();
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
        ::listen(m_listener, 64) != 0) {
        throw SystemError("cannot listen for the search's processes");
    }
    Spawn(0, nullptr);
    ++m_opened;
    AcceptOpened();
}

ForkExpander::~ForkExpander() {
    try {
        AcceptOpened();
    } catch (const std::runtime_error&) {
        // A node that never started has nothing to quit.
    }
    for (const auto& [node, channel] : m_channels) {
        const Command quit{CommandType::Quit, node, 0, {}};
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

void ForkExpander::Spawn(int node, const SolveAction* action) {
    DataStore::Flush();
    const pid_t pid = ::fork();
    if (pid < 0) {
        throw SystemError("cannot fork a node process");
    }
    if (pid > 0) {
        return;
    }
    // Only the new node's own socket: the others belong to the search, to
    // the parent node and to its workers.
    for (const auto& [other, fd] : m_channels) {
        ::close(fd);
    }
    m_channels.clear();
    for (const auto& [worker, w] : m_workers) {
        ::close(w.fd);
    }
    m_workers.clear();
    if (m_serving >= 0) {
        ::close(m_serving);
    }
    const Outcome outcome = action != nullptr ? m_simulator.Apply(*action) : Outcome{};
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

void ForkExpander::AcceptOpened() {
    for (; m_opened > 0; --m_opened) {
        const int channel = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        Hello hello;
        if (channel < 0 || !ReadAll(channel, &hello, sizeof hello)) {
            m_opened = 0;
            throw std::runtime_error("a node process did not start");
        }
        m_channels[hello.node] = channel;
    }
}

void ForkExpander::Serve(int channel) {
    m_serving = channel;
    for (;;) {
        std::vector<pollfd> fds{{channel, POLLIN, 0}};
        std::vector<pid_t> pids;
        for (const auto& [pid, w] : m_workers) {
            fds.push_back({w.fd, POLLIN, 0});
            pids.push_back(pid);
        }
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            ::_exit(5);
        }
        for (size_t i = 1; i < fds.size(); ++i) {
            if (fds[i].revents != 0) {
                FinishWorker(pids[i - 1]);
            }
        }
        if (fds[0].revents == 0) {
            continue;
        }
        Command command;
        if (!ReadAll(channel, &command, sizeof command)) {
            ::_exit(0);
        }
        switch (command.type) {
            case CommandType::Eval:
                StartWorker(command.tag, command.action);
                break;
            case CommandType::Open:
                Spawn(command.node, &command.action);
                break;
            case CommandType::Quit:
                ::_exit(0);
        }
        // Node processes made here that have quit since.
        while (::waitpid(-1, nullptr, WNOHANG) > 0) {
        }
    }
}

void ForkExpander::StartWorker(int tag, const SolveAction& action) {
    int fds[2];
    if (::pipe(fds) != 0) {
        const Reply failed{tag, Outcome{}};
        WriteAll(m_serving, &failed, sizeof failed);
        return;
    }
    DataStore::Flush();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const Outcome o = m_simulator.Apply(action);
        // One record is far below the pipe's buffer: this never blocks.
        ::_exit(WriteAll(fds[1], &o, sizeof o) ? 0 : 4);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        const Reply failed{tag, Outcome{}};
        WriteAll(m_serving, &failed, sizeof failed);
        return;
    }
    m_workers[pid] = {tag, fds[0]};
}

void ForkExpander::FinishWorker(pid_t pid) {
    const Worker w = m_workers.at(pid);
    m_workers.erase(pid);
    Reply reply{w.tag, Outcome{}};
    // A worker that broke down closes its pipe without a record: Failed.
    if (!ReadAll(w.fd, &reply.outcome, sizeof reply.outcome)) {
        reply.outcome = Outcome{};
    }
    ::close(w.fd);
    ::waitpid(pid, nullptr, 0);
    if (!WriteAll(m_serving, &reply, sizeof reply)) {
        ::_exit(0);
    }
}

std::vector<Outcome> ForkExpander::Expand(const std::vector<BeamSearch::Request>& requests) {
    AcceptOpened();
    std::vector<Outcome> outcomes(requests.size());
    std::map<int, int> busy;  // channel -> tries running there
    size_t sent = 0;
    size_t received = 0;
    auto lost = [](int node) { return std::runtime_error("node process " + std::to_string(node) + " stopped answering"); };
    // Workers lent by searches that have less to do; each goes back as soon
    // as one of the tries finishes, so the lending stays fair. Which worker
    // plays a try changes nothing: its outcome goes to its own place.
    struct Borrowed {
        JobTokens* from = nullptr;
        int count = 0;
        void GiveOne() {
            if (count > 0) {
                from->Give();
                --count;
            }
        }
        ~Borrowed() {
            while (count > 0) GiveOne();
        }
    } borrowed{m_spare, 0};
    while (received < requests.size()) {
        while (m_spare != nullptr && sent < requests.size() &&
               static_cast<int>(sent - received) >= m_jobs + borrowed.count && m_spare->Take()) {
            ++borrowed.count;
        }
        for (; sent < requests.size() && static_cast<int>(sent - received) < m_jobs + borrowed.count; ++sent) {
            const BeamSearch::Request& r = requests[sent];
            const int channel = m_channels.at(r.node);
            const Command command{CommandType::Eval, r.node, static_cast<int32_t>(sent), r.action};
            if (!WriteAll(channel, &command, sizeof command)) {
                throw lost(r.node);
            }
            ++busy[channel];
        }
        std::vector<pollfd> fds;
        for (const auto& [channel, count] : busy) {
            if (count > 0) {
                fds.push_back({channel, POLLIN, 0});
            }
        }
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            throw SystemError("cannot wait for the search's workers");
        }
        for (const pollfd& p : fds) {
            if (p.revents == 0) continue;
            Reply reply;
            if (!ReadAll(p.fd, &reply, sizeof reply) || reply.tag < 0 ||
                static_cast<size_t>(reply.tag) >= requests.size()) {
                throw std::runtime_error("a node process stopped answering");
            }
            outcomes[static_cast<size_t>(reply.tag)] = reply.outcome;
            --busy[p.fd];
            ++received;
            borrowed.GiveOne();
        }
    }
    return outcomes;
}

void ForkExpander::Open(int node, int parent, const SolveAction& action) {
    const int channel = m_channels.at(parent);
    const Command command{CommandType::Open, node, 0, action};
    if (!WriteAll(channel, &command, sizeof command)) {
        throw std::runtime_error("node process " + std::to_string(parent) + " stopped answering");
    }
    // The new nodes play their actions side by side; they say hello when
    // they are next needed.
    ++m_opened;
}

void ForkExpander::Close(int node) {
    // A node reads its commands in order: the nodes opened from it are
    // forked before it reads this.
    const auto it = m_channels.find(node);
    if (it == m_channels.end()) {
        return;
    }
    const Command quit{CommandType::Quit, node, 0, {}};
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
