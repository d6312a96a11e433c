/*
 * Splits a widget's rectangle into equal cells for its child widgets by setting their anchors.
 * Update compares the column count and the number of child widgets with those of the last
 * arrangement and calls Arrange only when one differs, so on other frames the children are left
 * untouched.
 */
#include "ui/UIGrid.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "ui/Widget.h"

namespace qw {

void UIGrid::Arrange(const std::vector<Widget*>& cells, int columns, int rows, float spacing) {
    if (columns <= 0 || rows <= 0) {
        return;
    }
    for (size_t n = 0; n < cells.size(); ++n) {
        Widget* cell = cells[n];
        const int column = static_cast<int>(n) % columns;
        const int row = static_cast<int>(n) / columns;
        cell->AnchorMin = {static_cast<float>(column) / static_cast<float>(columns),
                           static_cast<float>(row) / static_cast<float>(rows)};
        cell->AnchorMax = {static_cast<float>(column + 1) / static_cast<float>(columns),
                           static_cast<float>(row + 1) / static_cast<float>(rows)};
        cell->Pivot = {0.5f, 0.5f};
        cell->Position = {};
        // The anchors already span the whole cell, so a negative size takes the spacing off it.
        cell->Size = {-spacing, -spacing};
    }
}

void UIGrid::Update() {
    const Widget* grid = gameObject().GetComponent<Widget>();
    if (grid == nullptr || grid->ScreenRect().width <= 0.0f) {
        return;
    }
    std::vector<Widget*> cells;
    for (GameObject* child : transform().children()) {
        if (Widget* cell = child->GetComponent<Widget>()) {
            cells.push_back(cell);
        }
    }
    const Rect& rect = grid->ScreenRect();
    const int columns = rect.height > rect.width ? PortraitColumns : Columns;
    if (columns == m_columns && cells.size() == m_cells) {
        return;
    }
    m_columns = columns;
    m_cells = cells.size();
    // Rows round up: 5 cells in 4 columns give (5 + 3) / 4 = 2, and no cells give 0, which Arrange
    // turns away.
    Arrange(cells, columns, (static_cast<int>(cells.size()) + columns - 1) / columns, Spacing);
}

}  // namespace qw
