#pragma once

#include <functional>
#include <set>
#include <tuple>
#include <vector>

#include "solve/Outcome.h"

namespace qw {

// Beam search over action sequences. Each node is a moment the character can
// act, reached by a sequence of actions from the start; every depth tries
// all actions from every node of the beam, drops deaths and time-outs,
// merges nodes whose character ends in the same small cell, and keeps the
// best by safe height. The first depth that reaches the goal ends it. All
// choices follow sorted results, so a run is the same whatever the order in
// which the workers finish.
class BeamSearch {
public:
    // Where the game states live: the search names nodes by number and asks
    // for their expansion.
    class Expander {
    public:
        virtual ~Expander() = default;
        // The outcome of each action tried from node `node`.
        virtual std::vector<Outcome> Expand(int node, const std::vector<int>& actions) = 0;
        // Makes node `node`: action `action` played from node `parent`.
        virtual void Open(int node, int parent, int action) = 0;
        virtual void Close(int node) = 0;
    };

    struct Settings {
        int beamWidth = 12;
        int maxDepth = 20;
        float cellSize = 1.0f;
        // Progress lines: depth, best height, beam.
        std::function<void(int depth, const Outcome& best, int beam, int tried)> progress;
    };

    struct Candidate {
        int parent = 0;  // node number
        int action = 0;
        Outcome outcome;
    };

    struct Result {
        bool solved = false;
        std::vector<int> actions;  // from the start
        Outcome outcome;           // of the last action (the goal when solved)
        Outcome best;              // the best settled node seen
        int depth = 0;
        long simulations = 0;
    };

    using Cell = std::tuple<int, int, bool, bool>;
    // The cell a settled character is in: position on a grid, attached, grown.
    static Cell CellOf(const Outcome& o, float cellSize);
    // Higher safe height first, then higher position, fewer jumps, earlier.
    static bool Better(const Outcome& a, const Outcome& b);
    // The goal reached with fewer jumps first, then in less time.
    static bool BetterGoal(const Outcome& a, const Outcome& b);
    // The next beam from the settled candidates: the best of each cell not
    // visited before, best first, at most `width`. Adds the cells kept to
    // `visited`.
    static std::vector<Candidate> SelectBeam(std::vector<Candidate> candidates, int width, float cellSize,
                                             std::set<Cell>& visited);

    // `actionsFor` lists the action numbers to try from a settled node.
    static Result Run(const Outcome& root, Expander& expander,
                      const std::function<std::vector<int>(const Outcome&)>& actionsFor, const Settings& settings);
};

}  // namespace qw
