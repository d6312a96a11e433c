#pragma once

#include <functional>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "solve/Outcome.h"
#include "solve/SolveAction.h"

namespace qw {

// Beam search over action sequences. Each node is a moment the character can
// act, reached by a sequence of actions from the start; every depth tries a
// coarse set of actions from every node of the beam at once, then tries
// finer aims around the best of them, drops deaths and time-outs, merges
// nodes whose character ends in the same small cell, and keeps the best by
// safe height. The first depth that reaches the goal, or a place from which
// the way on to it is already known, ends it. All choices
// follow sorted results, so a run is the same whatever the order in which
// the workers finish.
class BeamSearch {
public:
    // One action to try from one node.
    struct Request {
        int node = 0;
        SolveAction action;
    };

    // Where the game states live: the search names nodes by number and asks
    // for their expansion.
    class Expander {
    public:
        virtual ~Expander() = default;
        // The outcome of each request, in the order asked.
        virtual std::vector<Outcome> Expand(const std::vector<Request>& requests) = 0;
        // Makes node `node`: `action` played from node `parent`.
        virtual void Open(int node, int parent, const SolveAction& action) = 0;
        virtual void Close(int node) = 0;
    };

    // What is left to play to the goal from a place on a known way there.
    struct Rest {
        int jumps = 0;
        float time = 0.0f;
    };

    struct Settings {
        int beamWidth = 12;
        int maxDepth = 20;
        float cellSize = 1.0f;
        // Rounds of finer aims per depth, each around the best `refineCount`
        // results so far, in cells of their own.
        int refineRounds = 2;
        int refineCount = 12;
        // Progress lines: depth, best height, beam.
        std::function<void(int depth, const Outcome& best, int beam, int tried)> progress;
        // The known way on from a settled outcome, none where there is none:
        // reaching one counts as reaching the goal with its rest added.
        std::function<std::optional<Rest>(const Outcome&)> join;
        // Depths searched on past the first join, for a cheaper way on (the
        // goal itself still ends the search at once).
        int joinLookahead = 0;
    };

    struct Candidate {
        int parent = 0;  // node number
        SolveAction action;
        Outcome outcome;
    };

    struct Result {
        bool solved = false;
        bool joined = false;               // ends on a known way to the goal instead
        std::vector<SolveAction> actions;  // from the start
        std::vector<Outcome> outcomes;     // where each action was seen to lead
        Outcome outcome;                   // of the last action (the goal when solved, the join when joined)
        Outcome best;                      // the best settled node seen
        int depth = 0;
        long simulations = 0;
    };

    // The coarse actions to try from a settled node.
    using ActionsFor = std::function<std::vector<SolveAction>(const Outcome&)>;
    // The finer aims around an action in refinement round `round` (from 1).
    using Refine = std::function<std::vector<SolveAction>(const SolveAction&, int round)>;

    using Cell = std::tuple<int, int, bool, bool, bool>;
    // The cell a settled character is in: position on a grid, attached,
    // grown, and whether it has just waited there.
    static Cell CellOf(const Outcome& o, float cellSize);
    // Higher safe height first, then fewer jumps, higher position, earlier.
    static bool Better(const Outcome& a, const Outcome& b);
    // One place in this many of a beam goes to the result farthest from
    // those already kept instead of the next best.
    static constexpr int s_faraway = 4;

    // The next beam from the settled candidates: the best of each cell not
    // visited before, at most `width`: the best first, then (one in
    // s_faraway) those farthest from the rest. Adds the cells kept to
    // `visited`.
    static std::vector<Candidate> SelectBeam(std::vector<Candidate> candidates, int width, float cellSize,
                                             std::set<Cell>& visited);

    static Result Run(const Outcome& root, Expander& expander, const ActionsFor& actionsFor, const Refine& refine,
                      const Settings& settings);
};

}  // namespace qw
