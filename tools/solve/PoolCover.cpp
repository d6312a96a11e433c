/*
 * Builds short stacks of section ids from a pool by greedy choice. Stacks sorts the records into
 * starts, ends and middles, gives each middle a start and an end, then finds partners for the
 * starts and ends still left over. Joins decides what fits, and a shared set of covered ids steers
 * each choice toward unused sections, so the order of the steps affects the result.
 */
#include "solve/PoolCover.h"

#include <algorithm>
#include <set>

#include "level/TouchItLevel.h"

namespace qw {

namespace {

bool IsTop(LevelConnectionType t) { return t == LevelConnectionType::TOPLEFT || t == LevelConnectionType::TOPRIGHT; }

}  // namespace

bool PoolCover::Joins(const TouchItLevel& lower, const TouchItLevel& upper) {
    for (const LevelConnectionObject& top : lower.Connections) {
        for (const LevelConnectionObject& bottom : upper.Connections) {
            // The lower section must offer a top connection and the upper one a bottom connection;
            // a match between two of the same kind does not count.
            if (IsTop(top.ConnectionType) && !IsTop(bottom.ConnectionType) && bottom.IsConnectionMatch(top)) {
                return true;
            }
        }
    }
    return false;
}

std::vector<std::vector<int>> PoolCover::Stacks(const std::vector<const TouchItLevel*>& pool) {
    std::vector<const TouchItLevel*> starts;
    std::vector<const TouchItLevel*> ends;
    std::vector<const TouchItLevel*> middles;
    for (const TouchItLevel* s : pool) {
        if (s == nullptr) continue;
        // Tested first, so a record that is both start and end counts as a start.
        if (s->IsStartSection()) {
            starts.push_back(s);
        } else if (s->IsEndSection()) {
            ends.push_back(s);
        } else {
            middles.push_back(s);
        }
    }
    std::set<int> covered;
    // The first that fits, one not yet covered if there is one.
    auto pick = [&](const std::vector<const TouchItLevel*>& from, auto fits) -> const TouchItLevel* {
        const TouchItLevel* any = nullptr;
        for (const TouchItLevel* s : from) {
            if (!fits(*s)) continue;
            if (covered.count(s->Id) == 0) return s;
            // Remembers the first covered fit as a fallback: if A is covered and B is not, B is
            // taken, but A is reused when nothing else fits. Null means nothing fits at all.
            if (any == nullptr) any = s;
        }
        return any;
    };
    std::vector<std::vector<int>> stacks;
    auto add = [&](std::vector<const TouchItLevel*> stack) {
        std::vector<int> ids;
        for (const TouchItLevel* s : stack) {
            ids.push_back(s->Id);
            covered.insert(s->Id);
        }
        stacks.push_back(ids);
    };
    for (const TouchItLevel* m : middles) {
        const TouchItLevel* start = pick(starts, [&](const TouchItLevel& s) { return Joins(s, *m); });
        const TouchItLevel* end = pick(ends, [&](const TouchItLevel& e) { return Joins(*m, e); });
        // A middle lacking either neighbour gets no stack here and stays uncovered.
        if (start != nullptr && end != nullptr) {
            add({start, m, end});
        }
    }
    // Starts and ends no middle stack took.
    for (const auto* group : {&starts, &ends}) {
        for (const TouchItLevel* s : *group) {
            // Checked at each turn because stacks added in this loop cover more sections: an end
            // used by a leftover start is skipped when the ends come round.
            if (covered.count(s->Id) != 0) continue;
            const bool isStart = group == &starts;
            const TouchItLevel* direct = isStart ? pick(ends, [&](const TouchItLevel& e) { return Joins(*s, e); })
                                                 : pick(starts, [&](const TouchItLevel& b) { return Joins(b, *s); });
            if (direct != nullptr) {
                add(isStart ? std::vector<const TouchItLevel*>{s, direct} : std::vector<const TouchItLevel*>{direct, s});
                continue;
            }
            // With no direct partner, the first middle that joins on both sides links the two,
            // even if it is already covered. Ids go in bottom to top, whichever end the search
            // began from.
            for (const TouchItLevel* m : middles) {
                const TouchItLevel* other =
                    isStart ? pick(ends, [&](const TouchItLevel& e) { return Joins(*m, e); })
                            : pick(starts, [&](const TouchItLevel& b) { return Joins(b, *m); });
                if (other != nullptr && (isStart ? Joins(*s, *m) : Joins(*m, *s))) {
                    add(isStart ? std::vector<const TouchItLevel*>{s, m, other} : std::vector<const TouchItLevel*>{other, m, s});
                    break;
                }
            }
        }
    }
    return stacks;
}

}  // namespace qw
