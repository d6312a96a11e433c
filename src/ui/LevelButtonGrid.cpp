#include "ui/LevelButtonGrid.h"

#include <string>

#include "engine/GameObject.h"
#include "ui/LevelButton.h"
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
    m_columns = columns;
    const int rows = RowCount();
    if (rows <= 0) {
        return;
    }
    for (size_t n = 0; n < Tiles.size(); ++n) {
        auto* tile = Tiles[n]->gameObject().GetComponent<Widget>();
        const int column = static_cast<int>(n) % columns;
        const int row = static_cast<int>(n) / columns;
        tile->AnchorMin = {static_cast<float>(column) / static_cast<float>(columns),
                           static_cast<float>(row) / static_cast<float>(rows)};
        tile->AnchorMax = {static_cast<float>(column + 1) / static_cast<float>(columns),
                           static_cast<float>(row + 1) / static_cast<float>(rows)};
        tile->Pivot = {0.5f, 0.5f};
        tile->Position = {};
        tile->Size = {-Spacing, -Spacing};
    }
}

}  // namespace qw
