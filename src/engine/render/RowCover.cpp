#include "engine/render/RowCover.h"

#include <algorithm>

namespace qw {

void RowCover::Reset(int rows) { m_rows.assign(static_cast<size_t>(std::max(0, rows)), Span{}); }

void RowCover::Uncovered(int row, int from, int to, std::vector<Run>& out) const {
    const Span& s = m_rows[static_cast<size_t>(row)];
    if (s.from >= s.to || s.to <= from || s.from >= to) {
        out.push_back({row, from, to});
        return;
    }
    if (from < s.from) {
        out.push_back({row, from, s.from});
    }
    if (s.to < to) {
        out.push_back({row, s.to, to});
    }
}

void RowCover::Cover(int row, int from, int to) {
    Span& s = m_rows[static_cast<size_t>(row)];
    if (s.from >= s.to || to - from > s.to - s.from) {
        if (s.from < s.to && from <= s.to && s.from <= to) {
            s = {std::min(from, s.from), std::max(to, s.to)};
        } else {
            s = {from, to};
        }
    } else if (from <= s.to && s.from <= to) {
        s = {std::min(from, s.from), std::max(to, s.to)};
    }
}

}  // namespace qw
