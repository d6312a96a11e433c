#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

#include "solve/BeamSearch.h"
#include "solve/SolveAction.h"

namespace qw {

class JobTokens;
class Simulator;

// Keeps every beam node alive as a forked copy of the game process, waiting
// at its moment to act, so nothing is simulated twice from the start. A node
// tries an action by forking a short-lived worker that plays it in its own
// copy, reports the outcome and exits; the search keeps `jobs` workers busy
// across all the nodes of the beam at once. A node is made by forking its
// parent once more and playing the action, and that copy then serves the
// search. fork() copies a single-threaded process exactly, so the process
// must have no other threads.
class ForkExpander : public BeamSearch::Expander {
public:
    // Serves node 0 from the simulator's current state; `spare`, when
    // given, lends workers beyond `jobs` while they are idle elsewhere.
    // Throws std::runtime_error when the process has threads or a socket
    // fails.
    ForkExpander(Simulator& simulator, int jobs, JobTokens* spare = nullptr);
    ~ForkExpander() override;
    ForkExpander(const ForkExpander&) = delete;
    ForkExpander& operator=(const ForkExpander&) = delete;

    std::vector<Outcome> Expand(const std::vector<BeamSearch::Request>& requests) override;
    void Open(int node, int parent, const SolveAction& action) override;
    void Close(int node) override;

    // The threads of this process (1 when fork is safe).
    static int ThreadCount();

private:
    struct Worker {
        int tag = 0;
        int fd = -1;  // the worker's outcome comes through here
    };

    // The node's side: answers the search's commands until told to quit.
    [[noreturn]] void Serve(int channel);
    void StartWorker(int tag, const SolveAction& action);
    // Reads a finished worker's outcome and passes it to the search.
    void FinishWorker(pid_t pid);
    // Forks a node process that plays `action` first (none: the current state).
    void Spawn(int node, const SolveAction* action);
    // Takes the greetings of the node processes opened since the last call.
    void AcceptOpened();
    void ReapOrphans();

    Simulator& m_simulator;
    int m_jobs = 1;
    JobTokens* m_spare = nullptr;
    int m_opened = 0;  // node processes that have not said hello yet
    int m_listener = -1;
    std::string m_address;
    std::map<int, int> m_channels;  // node -> socket of its process
    int m_serving = -1;             // in a node process: its own socket
    std::map<pid_t, Worker> m_workers;  // in a node process: its running workers
};

}  // namespace qw
