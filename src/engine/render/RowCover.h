#pragma once

#include <vector>

namespace qw {

// Columns of each row of a surface that something opaque is known to cover,
// for drawing a frame from its top layer down: what lies under an opaque
// pixel drawn later need not be drawn at all. Each row keeps one run, the
// union of the runs it is given while they touch, else the wider one; so it
// may know less than is covered, never more.
class RowCover {
public:
    struct Run {
        int row;
        int from;  // first column
        int to;    // one past the last
    };

    // Nothing covered in any of `rows` rows.
    void Reset(int rows);
    // Appends to `out` the parts of columns [from, to) of `row` not known covered.
    void Uncovered(int row, int from, int to, std::vector<Run>& out) const;
    // Columns [from, to) of `row` are covered.
    void Cover(int row, int from, int to);

private:
    struct Span {
        int from = 0;
        int to = 0;
    };
    std::vector<Span> m_rows;
};

}  // namespace qw
