/*
 * Builds the tiles of a page from a template and gives each its cell. Update watches the shape of
 * the grid widget and moves the tiles only when the column count it calls for changes; the tiles
 * themselves are kept.
 */
#include "ui/LevelButtonGrid.h"

#include <string>

#include "engine/GameObject.h"
#include "ui/LevelButton.h"
#include "ui/UIGrid.h"
#include "ui/Widget.h"

namespace qw {

void LevelButtonGrid::Build(const UILayout::Actions& actions) {
    for (LevelButton* tile : Tiles) {
        tile->gameObject().Destroy();
    }
    Tiles.clear();
    for (int n = 0; n < TileCount; ++n) {
        Widget* tile = UILayout::Load(TileTemplate, gameObject(), actions);
        if (tile == nullptr) {
            return;
        }
        tile->gameObject().SetName("LevelTile" + std::to_string(n + 1));
        auto* button = tile->gameObject().AddComponent<LevelButton>();
        button->Bind(*tile);
        Tiles.push_back(button);
    }
    Arrange(ColumnCount);
}

void LevelButtonGrid::Update() {
    const Widget* grid = gameObject().GetComponent<Widget>();
    // Without a width there is no shape to judge yet.
    if (grid == nullptr || grid->ScreenRect().width <= 0.0f) {
        return;
    }
    const Rect& rect = grid->ScreenRect();
    const int columns = rect.height > rect.width ? PortraitColumnCount : ColumnCount;
    if (columns != m_columns) {
        Arrange(columns);
    }
}

void LevelButtonGrid::Arrange(int columns) {
    // Set first because RowCount divides by it: 15 tiles make 3 rows in 5 columns and 5 rows in 3.
    m_columns = columns;
    std::vector<Widget*> cells;
    for (LevelButton* tile : Tiles) {
        cells.push_back(tile->gameObject().GetComponent<Widget>());
    }
    UIGrid::Arrange(cells, columns, RowCount(), Spacing);
}

}  // namespace qw
