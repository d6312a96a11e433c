#pragma once

#include <vector>

#include "engine/Component.h"
#include "ui/UILayout.h"

namespace qw {

class LevelButton;
class Widget;

// Lays out a page's tiles in rows and columns: TileCount tiles built from
// the tile layout (content/ui/<TileTemplate>.json), named LevelTile1 ...,
// each taking an equal cell of the grid widget less the spacing. A grid
// taller than wide (a phone held upright) uses PortraitColumnCount columns.
class LevelButtonGrid : public Component {
public:
    std::string TileTemplate = "leveltile";
    int TileCount = 15;
    int ColumnCount = 5;
    int PortraitColumnCount = 3;
    float Spacing = 16.0f;
    std::vector<LevelButton*> Tiles;

    // Deletes old tiles and builds TileCount new ones under the grid widget.
    void Build(const UILayout::Actions& actions);
    int Columns() const { return m_columns; }
    int RowCount() const { return m_columns > 0 ? TileCount / m_columns : 0; }

    void Update() override;

private:
    // Gives every tile its cell in `columns` columns.
    void Arrange(int columns);

    int m_columns = 0;
};

}  // namespace qw
