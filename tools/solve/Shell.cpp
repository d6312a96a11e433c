/*
 * Quotes command lines for the shell and runs them as child processes, collecting standard output,
 * exit status and wall time. RunAll does the work in one thread: it forks up to the limit, polls
 * the output pipes, and treats the end of a pipe as the sign to reap that child and free its slot.
 * Run is the same path with a single command.
 */
#include "solve/Shell.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <map>
#include <sstream>

namespace qw {

namespace {

using Clock = std::chrono::steady_clock;

// A child still to be reaped: the index of its command, the read end of its output pipe and its
// start time.
struct Running {
    size_t index = 0;
    int fd = -1;
    Clock::time_point started;
};

}  // namespace

std::string Shell::Quote(const std::string& s) {
    std::ostringstream q;
    q << '\'';
    for (char c : s) {
        // Nothing can be escaped inside single quotes, so a quote closes the word, adds an escaped
        // quote and opens it again: it's becomes 'it'\''s'.
        if (c == '\'') {
            q << "'\\''";
        } else {
            q << c;
        }
    }
    q << '\'';
    return q.str();
}

std::string Shell::Command(const std::string& program, const std::vector<std::string>& args) {
    std::string command = Quote(program);
    for (const std::string& a : args) {
        command.append(" ").append(Quote(a));
    }
    return command;
}

Shell::Finished Shell::Run(const std::string& command) { return RunAll({command}, 1).front(); }

std::vector<Shell::Finished> Shell::RunAll(const std::vector<std::string>& commands, int parallel) {
    // Sized up front so that children finishing in any order write to their own command's slot. A
    // command that could not be started keeps the defaults, status -1 and no output.
    std::vector<Finished> results(commands.size());
    std::map<pid_t, Running> running;
    size_t next = 0;
    auto start = [&](size_t i) {
        int fds[2];
        // Close-on-exec: each command holds only its own output.
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            return;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[1]);
            ::execl("/bin/sh", "sh", "-c", commands[i].c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        // The parent's write end is closed by now in either case; while it stayed open, the read
        // end would never report end of file.
        if (pid < 0) {
            ::close(fds[0]);
            return;
        }
        running[pid] = {i, fds[0], Clock::now()};
    };
    while (next < commands.size() || !running.empty()) {
        for (; next < commands.size() && static_cast<int>(running.size()) < std::max(parallel, 1); ++next) {
            start(next);
        }
        // Reached when every start in this round failed; next has moved on, so the outer loop
        // still ends.
        if (running.empty()) {
            continue;
        }
        // Drain every output as it comes, so no command blocks on a full pipe.
        std::vector<pollfd> fds;
        // Matches fds index for index, so a child can be erased from the map below without
        // disturbing the walk.
        std::vector<pid_t> pids;
        for (const auto& [pid, r] : running) {
            fds.push_back({r.fd, POLLIN, 0});
            pids.push_back(pid);
        }
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) {
            break;
        }
        for (size_t k = 0; k < fds.size(); ++k) {
            if (fds[k].revents == 0) continue;
            Running& r = running.at(pids[k]);
            char buffer[4096];
            const ssize_t n = ::read(r.fd, buffer, sizeof buffer);
            if (n > 0) {
                results[r.index].output.append(buffer, static_cast<size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            ::close(r.fd);
            // Zero bytes mean the output has ended, so waiting here is for the exit status.
            int status = 0;
            ::waitpid(pids[k], &status, 0);
            results[r.index].status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            results[r.index].seconds = std::chrono::duration<double>(Clock::now() - r.started).count();
            running.erase(pids[k]);
        }
    }
    return results;
}

}  // namespace qw
