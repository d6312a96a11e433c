#pragma once

#include <vector>

namespace qw {

// Which columns of each row of a surface something opaque is already known
// to cover, as sorted runs, for drawing a frame from its top layer down:
// what lies under an opaque pixel drawn later need not be drawn at all.
class RowCover {
public:
    struct Run {
        int row;
        int from;  // first column
        int to;    // one past the last
    };

    // Nothing covered in any of `rows` rows.
    void Reset(int rows);
    // Appends to `out` the parts of columns [from, to) of `row` not yet covered.
    void Uncovered(int row, int from, int to, std::vector<Run>& out) const;
    // Columns [from, to) of `row` are covered from now on.
    void Cover(int row, int from, int to);

private:
    struct Span {
        int from;
        int to;
    };
    std::vector<std::vector<Span>> m_rows;
};

}  // namespace qw
