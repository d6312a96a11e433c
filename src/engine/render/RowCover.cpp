/*
 * Keeps, for each row, a short sorted list of covered column runs with gaps between them. Cover
 * maintains that order and separation, and both queries rely on it to finish in one pass from left
 * to right. Reset must size the rows first, as row numbers are used as indices unchecked.
 */
#include "engine/render/RowCover.h"

#include <algorithm>

namespace qw {

void RowCover::Reset(int rows) { m_rows.assign(static_cast<size_t>(std::max(0, rows)), Row{}); }

bool RowCover::Hides(int row, int from, int to) const {
    const Row& r = m_rows[static_cast<size_t>(row)];
    for (int i = 0; i < r.count; ++i) {
        const Span& s = r.spans[static_cast<size_t>(i)];
        // The first run reaching `to` decides: later ones start further right, and earlier ones
        // end too soon.
        if (s.to >= to) {
            return s.from <= from;
        }
    }
    return from >= to;
}

void RowCover::UncoveredOfRuns(int row, int from, int to, std::vector<Run>& out) const {
    const Row& r = m_rows[static_cast<size_t>(row)];
    // `at` is the first column not yet settled. With runs [2,5) and [7,9), asking for [0,10)
    // yields [0,2), [5,7) and [9,10).
    int at = from;
    for (int i = 0; i < r.count && at < to; ++i) {
        const Span& s = r.spans[static_cast<size_t>(i)];
        if (s.to <= at) {
            continue;
        }
        if (s.from >= to) {
            break;
        }
        if (s.from > at) {
            out.push_back({row, at, s.from});
        }
        at = s.to;
    }
    if (at < to) {
        out.push_back({row, at, to});
    }
}

void RowCover::Cover(int row, int from, int to) {
    if (from >= to) {
        return;
    }
    Row& r = m_rows[static_cast<size_t>(row)];
    Span* spans = r.spans.data();
    int i = 0;
    // Strictly less, so a run ending exactly at `from` is joined, not skipped.
    while (i < r.count && spans[i].to < from) {
        ++i;
    }
    if (i < r.count && spans[i].from <= to) {
        // It touches run i (most often a neighbouring facet just drawn):
        // they join, and so do the runs after it that the joined one reaches.
        Span& joined = spans[i];
        joined.from = std::min(joined.from, from);
        joined.to = std::max(joined.to, to);
        int next = i + 1;
        // Covering [5,8) between [2,5) and [8,10) leaves the single run [2,10).
        while (next < r.count && spans[next].from <= joined.to) {
            joined.to = std::max(joined.to, spans[next].to);
            ++next;
        }
        if (next > i + 1) {
            std::copy(spans + next, spans + r.count, spans + i + 1);
            r.count -= next - i - 1;
        }
        return;
    }
    if (r.count == s_runsPerRow) {
        // Full: the narrowest of the runs and the new one is forgotten.
        int narrowest = 0;
        for (int k = 1; k < r.count; ++k) {
            narrowest = spans[k].to - spans[k].from < spans[narrowest].to - spans[narrowest].from ? k : narrowest;
        }
        // On a tie the new run is the one dropped.
        if (to - from <= spans[narrowest].to - spans[narrowest].from) {
            return;
        }
        std::copy(spans + narrowest + 1, spans + r.count, spans + narrowest);
        --r.count;
        // Removing a run before the insertion point shifts that point left by one.
        i -= narrowest < i ? 1 : 0;
    }
    // Opens a gap at i, keeping the runs in order; there is room, since a full row has just lost
    // one.
    std::copy_backward(spans + i, spans + r.count, spans + r.count + 1);
    spans[i] = {from, to};
    ++r.count;
}

}  // namespace qw
