/*
 * Builds a list of section numbers by sorting the pool into lists by kind and walking upwards from
 * a random start section. Each step looks at the top connections of the previous section p and at
 * the drift n, picks a list that fits, and draws one section from it. The draws share one random
 * sequence, so adding, removing or reordering one changes the level that a seed gives.
 */
#include "level/DailyLevelGenerator.h"

#include <algorithm>

#include "engine/Logger.h"
#include "engine/Random.h"
#include "level/TouchItLevel.h"

namespace qw {

namespace {

using Pool = std::vector<const TouchItLevel*>;

// The pool must not be empty; Choose checks that before each call.
const TouchItLevel* TakeAny(const Pool& pool) { return pool[static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())))]; }

}  // namespace

std::vector<int> DailyLevelGenerator::Choose(const std::vector<const TouchItLevel*>& pool, int sectionCount) {
    Pool starts, ends, leftToRight, rightToLeft, leftToLeft, rightToRight;
    for (const TouchItLevel* s : pool) {
        if (s == nullptr) {
            continue;
        }
        if (s->IsStartSection()) starts.push_back(s);
        if (s->IsEndSection()) ends.push_back(s);
        if (s->IsLeftToRightSection()) leftToRight.push_back(s);
        if (s->IsRightToLeftSection()) rightToLeft.push_back(s);
        if (s->IsLeftToLeftSection()) leftToLeft.push_back(s);
        if (s->IsRightToRightSection()) rightToRight.push_back(s);
    }
    std::vector<int> ids;
    if (starts.empty()) {
        Logger::LogError("The daily pool has no start section");
        return ids;
    }
    const TouchItLevel* p = TakeAny(starts);
    ids.push_back(p->Id);
    int n = 0;  // sideways drift in section widths; positive is to the right

    // The start and end sections take two places: a sectionCount of 5 makes three passes here.
    for (int i = 1; i < sectionCount - 1; ++i) {
        const bool left = p->HasTopLeftConnection();
        const bool right = p->HasTopRightConnection();
        Pool* chosen = nullptr;
        int step = 0;
        // At two widths or more from the middle, a step back comes first. If the connections do
        // not allow it, the drift may grow once more: at -2 with only a left connection, a
        // rightToRight section takes n to -3, and the step back follows once p has a top right
        // connection.
        if (n <= -2 && right && !leftToRight.empty()) {
            chosen = &leftToRight, step = 1;
        } else if (n >= 2 && left && !rightToLeft.empty()) {
            chosen = &rightToLeft, step = -1;
        } else if (n <= -2 && left && !rightToRight.empty()) {
            chosen = &rightToRight, step = -1;
        } else if (n >= 2 && right && !leftToLeft.empty()) {
            chosen = &leftToLeft, step = 1;
        } else if (left && right) {
            // Drawn even when one of the two lists is empty, so the number of draws here does not
            // depend on what is left.
            const int r = Random::Range(0, 2);
            if (r == 0 && !rightToLeft.empty()) {
                chosen = &rightToLeft, step = -1;
            } else if (!leftToRight.empty()) {
                chosen = &leftToRight, step = 1;
            } else if (!rightToLeft.empty()) {
                chosen = &rightToLeft, step = -1;
            } else {
                Logger::LogError("This should not happen!1");
                break;
            }
        } else if (left) {
            // Prefers a section that carries on to the left, and falls back on one that turns to
            // the right.
            chosen = !rightToLeft.empty() ? &rightToLeft : !rightToRight.empty() ? &rightToRight : nullptr;
            step = -1;
            if (chosen == nullptr) {
                Logger::LogError("Ran out of sections!2");
            }
        } else if (right) {
            chosen = !leftToRight.empty() ? &leftToRight : !leftToLeft.empty() ? &leftToLeft : nullptr;
            step = 1;
            if (chosen == nullptr) {
                Logger::LogError("Ran out of sections!3");
            }
        } else {
            Logger::LogError("Previous section has no top connections!");
        }
        if (chosen == nullptr) {
            // p and n stay as they were, so the level becomes one section shorter for each pass
            // that finds nothing.
            continue;
        }
        const TouchItLevel* picked = TakeAny(*chosen);
        // No middle section appears twice in one level.
        for (Pool* middle : {&leftToRight, &rightToLeft, &leftToLeft, &rightToRight}) {
            // A section that passed several of the tests above is in several lists, so it is
            // removed from all four.
            middle->erase(std::remove(middle->begin(), middle->end(), picked), middle->end());
        }
        ids.push_back(picked->Id);
        p = picked;
        n += step;
    }

    if (ends.empty()) {
        Logger::LogError("The daily pool has no end section");
        return ids;
    }
    ids.push_back(TakeAny(ends)->Id);
    return ids;
}

}  // namespace qw
