#include "solve/BeamSearch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace qw {

namespace {

struct Node {
    int parent = -1;
    SolveAction action;
    Outcome outcome;
};

// A result that ends the search: the goal, or a join with the rest added.
struct Finish {
    BeamSearch::Candidate candidate;
    int jumps = 0;
    float time = 0.0f;
    bool goal = false;
};

// Fewer jumps to the goal first, then less time; the goal itself before a
// way there that is only known; then earlier.
bool BetterFinish(const Finish& a, const Finish& b) {
    if (a.jumps != b.jumps) return a.jumps < b.jumps;
    if (a.time != b.time) return a.time < b.time;
    if (a.goal != b.goal) return a.goal;
    return a.candidate.outcome.frame < b.candidate.outcome.frame;
}

// The actions from the start to `node` and where each led.
void PathTo(const std::vector<Node>& nodes, int node, BeamSearch::Result& result) {
    result.actions.clear();
    result.outcomes.clear();
    for (int n = node; nodes[static_cast<size_t>(n)].parent >= 0; n = nodes[static_cast<size_t>(n)].parent) {
        result.actions.push_back(nodes[static_cast<size_t>(n)].action);
        result.outcomes.push_back(nodes[static_cast<size_t>(n)].outcome);
    }
    std::reverse(result.actions.begin(), result.actions.end());
    std::reverse(result.outcomes.begin(), result.outcomes.end());
}

}  // namespace

BeamSearch::Cell BeamSearch::CellOf(const Outcome& o, float cellSize) {
    return {static_cast<int>(std::floor(o.position.x / cellSize)), static_cast<int>(std::floor(o.position.y / cellSize)),
            o.attached, o.scale > 1.5f, o.waited};
}

bool BeamSearch::Better(const Outcome& a, const Outcome& b) {
    if (a.safeHeight != b.safeHeight) return a.safeHeight > b.safeHeight;
    // A tap that lets go and rolls somewhere new costs no jump: it must not
    // lose to launches that only shuffle about at the same safe height.
    if (a.jumps != b.jumps) return a.jumps < b.jumps;
    if (a.position.y != b.position.y) return a.position.y > b.position.y;
    return a.frame < b.frame;
}

std::vector<BeamSearch::Candidate> BeamSearch::SelectBeam(std::vector<Candidate> candidates, int width, float cellSize,
                                                          std::set<Cell>& visited) {
    // Stable: equal candidates keep the order of the beam and the action list.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return Better(a.outcome, b.outcome); });
    // The best of each new cell, best first.
    std::vector<Candidate> fresh;
    std::set<Cell> seen = visited;
    for (const Candidate& c : candidates) {
        if (seen.insert(CellOf(c.outcome, cellSize)).second) {
            fresh.push_back(c);
        }
    }
    const size_t total = std::min(fresh.size(), static_cast<size_t>(std::max(width, 0)));
    // Most of the beam by height; the rest for the results farthest from
    // those, so a way that first leads down or aside (letting go to roll
    // somewhere new) is not crowded out by small steps around the top.
    // (With room for all, they all go in, best first.)
    const size_t byHeight = fresh.size() > total ? total - static_cast<size_t>(width / s_faraway) : total;
    std::vector<Candidate> beam(fresh.begin(), fresh.begin() + static_cast<long>(byHeight));
    std::vector<bool> taken(fresh.size(), false);
    std::fill(taken.begin(), taken.begin() + static_cast<long>(byHeight), true);
    while (beam.size() < total) {
        size_t farthest = fresh.size();
        float distance = -1.0f;
        for (size_t i = byHeight; i < fresh.size(); ++i) {
            if (taken[i]) continue;
            float nearest = std::numeric_limits<float>::max();
            for (const Candidate& b : beam) {
                nearest = std::min(nearest, Vector2::Distance(b.outcome.position, fresh[i].outcome.position));
            }
            // Strictly farther: equal distances keep the better one.
            if (nearest > distance) {
                distance = nearest;
                farthest = i;
            }
        }
        taken[farthest] = true;
        beam.push_back(fresh[farthest]);
    }
    for (const Candidate& c : beam) {
        visited.insert(CellOf(c.outcome, cellSize));
    }
    return beam;
}

BeamSearch::Result BeamSearch::Run(const Outcome& root, Expander& expander, const ActionsFor& actionsFor,
                                   const Refine& refine, const Settings& settings) {
    Result result;
    result.best = root;
    std::vector<Node> nodes{{-1, {}, root}};
    std::vector<int> beam{0};
    std::set<Cell> visited{CellOf(root, settings.cellSize)};
    // Every result that would end the search, and the depth the first came at.
    std::vector<Finish> found;
    int firstFound = 0;
    for (int depth = 1; depth <= settings.maxDepth && !beam.empty(); ++depth) {
        std::vector<Candidate> settled;
        std::vector<Finish> finishes;
        int tried = 0;
        // Every request of the round at once, so the workers are spread
        // over the whole beam.
        auto expand = [&](const std::vector<Request>& requests) {
            const std::vector<Outcome> outcomes = expander.Expand(requests);
            tried += static_cast<int>(requests.size());
            for (size_t i = 0; i < outcomes.size() && i < requests.size(); ++i) {
                const Candidate c{requests[i].node, requests[i].action, outcomes[i]};
                if (c.outcome.status == Outcome::Status::Goal) {
                    finishes.push_back({c, c.outcome.jumps, c.outcome.time, true});
                } else if (c.outcome.status == Outcome::Status::Settled) {
                    // Not where the search has been: going back there is no way on.
                    const bool fresh = visited.count(CellOf(c.outcome, settings.cellSize)) == 0;
                    const std::optional<Rest> rest =
                        settings.join && fresh ? settings.join(c.outcome) : std::nullopt;
                    if (rest) {
                        finishes.push_back({c, c.outcome.jumps + rest->jumps, c.outcome.time + rest->time, false});
                    } else {
                        settled.push_back(c);
                    }
                }
            }
        };
        std::vector<Request> requests;
        for (int node : beam) {
            for (const SolveAction& a : actionsFor(nodes[static_cast<size_t>(node)].outcome)) {
                requests.push_back({node, a});
            }
        }
        expand(requests);
        // Finer aims unless the goal itself is reached: a known way on may
        // be a poor one, and a finer aim may find a better.
        const auto goalReached = [&] {
            return std::any_of(finishes.begin(), finishes.end(), [](const Finish& f) { return f.goal; });
        };
        for (int round = 1; round <= settings.refineRounds && !goalReached(); ++round) {
            // Around the best results in cells not reached before: a copy,
            // the beam is chosen from everything afterwards.
            std::set<Cell> seen = visited;
            requests.clear();
            for (const Candidate& c : SelectBeam(settled, settings.refineCount, settings.cellSize, seen)) {
                for (const SolveAction& a : refine(c.action, round)) {
                    requests.push_back({c.parent, a});
                }
            }
            expand(requests);
        }
        result.simulations += tried;
        result.depth = depth;
        if (!finishes.empty() && found.empty()) {
            firstFound = depth;
        }
        found.insert(found.end(), finishes.begin(), finishes.end());
        // The goal ends it; a join only once the search has looked on past it.
        if (goalReached() || (!found.empty() && depth >= firstFound + settings.joinLookahead)) {
            break;
        }
        const std::vector<Candidate> next = SelectBeam(std::move(settled), settings.beamWidth, settings.cellSize, visited);
        std::vector<int> nextBeam;
        for (const Candidate& c : next) {
            const int id = static_cast<int>(nodes.size());
            nodes.push_back({c.parent, c.action, c.outcome});
            expander.Open(id, c.parent, c.action);
            nextBeam.push_back(id);
            if (Better(c.outcome, result.best)) {
                result.best = c.outcome;
            }
        }
        for (int node : beam) {
            expander.Close(node);
        }
        beam = std::move(nextBeam);
        if (settings.progress) {
            settings.progress(depth, next.empty() ? result.best : next.front().outcome, static_cast<int>(beam.size()), tried);
        }
    }
    for (int node : beam) {
        expander.Close(node);
    }
    if (!found.empty()) {
        const Finish& best = *std::min_element(found.begin(), found.end(), BetterFinish);
        result.solved = best.goal;
        result.joined = !best.goal;
        PathTo(nodes, best.candidate.parent, result);
        result.actions.push_back(best.candidate.action);
        result.outcomes.push_back(best.candidate.outcome);
        result.outcome = best.candidate.outcome;
    } else {
        // The best settled node: what the caller can show of how far it got.
        int bestNode = 0;
        for (size_t i = 1; i < nodes.size(); ++i) {
            if (Better(nodes[i].outcome, nodes[static_cast<size_t>(bestNode)].outcome)) {
                bestNode = static_cast<int>(i);
            }
        }
        PathTo(nodes, bestNode, result);
        result.outcome = nodes[static_cast<size_t>(bestNode)].outcome;
    }
    return result;
}

}  // namespace qw
