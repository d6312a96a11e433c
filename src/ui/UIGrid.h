#pragma once

#include <vector>

#include "engine/Component.h"

namespace qw {

class Widget;

// Lays the child widgets of its widget out in equal cells, row by row, less
// the spacing: Columns columns, or PortraitColumns when the grid is taller
// than wide (a phone held upright). Children added later join at the next
// frame.
class UIGrid : public Component {
public:
    int Columns = 4;
    int PortraitColumns = 2;
    float Spacing = 16.0f;

    // Gives cell n of `columns` x `rows` to cells[n].
    static void Arrange(const std::vector<Widget*>& cells, int columns, int rows, float spacing);
    int CurrentColumns() const { return m_columns; }

    void Update() override;

private:
    int m_columns = 0;
    size_t m_cells = 0;
};

}  // namespace qw
