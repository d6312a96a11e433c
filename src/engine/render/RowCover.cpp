#include "engine/render/RowCover.h"

#include <algorithm>

namespace qw {

void RowCover::Reset(int rows) {
    m_rows.resize(static_cast<size_t>(std::max(0, rows)));
    for (std::vector<Span>& row : m_rows) {
        row.clear();
    }
}

void RowCover::Uncovered(int row, int from, int to, std::vector<Run>& out) const {
    int cursor = from;
    for (const Span& s : m_rows[static_cast<size_t>(row)]) {
        if (s.to <= cursor) {
            continue;
        }
        if (s.from >= to) {
            break;
        }
        if (s.from > cursor) {
            out.push_back({row, cursor, s.from});
        }
        cursor = s.to;
        if (cursor >= to) {
            return;
        }
    }
    if (cursor < to) {
        out.push_back({row, cursor, to});
    }
}

void RowCover::Cover(int row, int from, int to) {
    std::vector<Span>& spans = m_rows[static_cast<size_t>(row)];
    // The first run that ends at or after `from` and the first that starts after `to`.
    auto first = std::lower_bound(spans.begin(), spans.end(), from, [](const Span& s, int x) { return s.to < x; });
    auto last = std::upper_bound(first, spans.end(), to, [](int x, const Span& s) { return x < s.from; });
    if (first != last) {
        from = std::min(from, first->from);
        to = std::max(to, std::prev(last)->to);
        first = spans.erase(first, last);
    }
    spans.insert(first, Span{from, to});
}

}  // namespace qw
