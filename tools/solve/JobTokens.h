#pragma once

namespace qw {

// Spare workers shared by processes that search side by side, as tokens in
// a pipe they all inherit: a search that has more to try than its own
// workers takes what is spare and gives each back as a worker finishes, so
// cores a finished trial left idle go to those still climbing. Taking never
// waits; a process that dies holding tokens only leaves fewer to share.
class JobTokens {
public:
    // Throws std::runtime_error when the pipe cannot be made.
    JobTokens();
    ~JobTokens();
    JobTokens(const JobTokens&) = delete;
    JobTokens& operator=(const JobTokens&) = delete;

    // Adds `count` spare workers.
    void Add(int count);
    // One spare worker when there is one.
    bool Take();
    // Gives back a worker taken.
    void Give();

private:
    int m_read = -1;
    int m_write = -1;
};

}  // namespace qw
