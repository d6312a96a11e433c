#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qw {

// Columns of each row of a surface that something opaque is known to cover,
// for drawing a frame from its top layer down: what lies under an opaque
// pixel drawn later need not be drawn at all. Each row keeps a few separate
// runs (runs given that touch or overlap join); when one more would not fit,
// the narrowest is forgotten, so it may know less than is covered, never more.
class RowCover {
public:
    struct Run {
        int row;
        int from;  // first column
        int to;    // one past the last
    };
    // Separate runs a row remembers: a level's far hills, near hills and
    // clouds leave a few gaps in a row, rarely more.
    static constexpr int s_runsPerRow = 6;

    // Nothing covered in any of `rows` rows.
    void Reset(int rows);
    // Appends to `out` the parts of columns [from, to) of `row` not known covered.
    void Uncovered(int row, int from, int to, std::vector<Run>& out) const {
        if (m_rows[static_cast<size_t>(row)].count == 0) {
            out.push_back({row, from, to});
            return;
        }
        UncoveredOfRuns(row, from, to, out);
    }
    // Whether all of columns [from, to) of `row` are known covered.
    bool Hides(int row, int from, int to) const;
    // Columns [from, to) of `row` are covered.
    void Cover(int row, int from, int to);

private:
    struct Span {
        int from = 0;
        int to = 0;
    };
    // Apart from each other (not touching), left to right.
    struct Row {
        std::array<Span, s_runsPerRow> spans;
        int count = 0;
    };
    void UncoveredOfRuns(int row, int from, int to, std::vector<Run>& out) const;

    std::vector<Row> m_rows;
};

}  // namespace qw
