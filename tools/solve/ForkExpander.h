#pragma once

#include <map>
#include <string>
#include <vector>

#include "solve/BeamSearch.h"
#include "solve/SolveAction.h"

namespace qw {

class Simulator;

// Keeps every beam node alive as a forked copy of the game process, waiting
// at its moment to act, so nothing is simulated twice from the start. A node
// expands by forking one short-lived worker per action (at most `jobs` at a
// time); each worker plays its action in its own copy, sends the outcome and
// exits. A node is made by forking its parent once more and playing the
// action, and that copy then serves the search. fork() copies a
// single-threaded process exactly, so the process must have no other threads.
class ForkExpander : public BeamSearch::Expander {
public:
    // Serves node 0 from the simulator's current state. Throws
    // std::runtime_error when the process has threads or a socket fails.
    ForkExpander(Simulator& simulator, const std::vector<SolveAction>& actions, int jobs);
    ~ForkExpander() override;
    ForkExpander(const ForkExpander&) = delete;
    ForkExpander& operator=(const ForkExpander&) = delete;

    std::vector<Outcome> Expand(int node, const std::vector<int>& actions) override;
    void Open(int node, int parent, int action) override;
    void Close(int node) override;

    // The threads of this process (1 when fork is safe).
    static int ThreadCount();

private:
    // The node's side: answers the search's commands until told to quit.
    [[noreturn]] void Serve(int channel);
    std::vector<Outcome> RunWorkers(const std::vector<int>& actions);
    // Forks a node process that plays `action` first (none: the current state).
    void Spawn(int node, int action);
    int Accept(int node);
    void ReapOrphans();

    Simulator& m_simulator;
    const std::vector<SolveAction>& m_actions;
    int m_jobs = 1;
    int m_listener = -1;
    std::string m_address;
    std::map<int, int> m_channels;  // node -> socket of its process
    int m_serving = -1;             // in a node process: its own socket
};

}  // namespace qw
