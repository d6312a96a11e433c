#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace qw {

class StarBar;
class UIButton;
class UIImage;
class UIText;
class Widget;

// One tile of a level page: the level's number, its stars and the
// collectables still to find in it. An empty tile (past the last level)
// shows nothing and does nothing.
class LevelButton : public Component {
public:
    UIButton* Button = nullptr;
    UIText* LevelNumberText = nullptr;
    StarBar* Stars = nullptr;
    UIText* CollectableText = nullptr;
    UIImage* CollectableImage = nullptr;
    // The tile's fill, and the fill of the level chosen last (theme "tile", "tileSelected").
    Color TileColor = Color::White();
    Color SelectedColor{0.9f, 0.9f, 0.9f, 1.0f};

    // What a tile shows; level -1 for an empty tile.
    struct Content {
        int level = -1;
        bool selected = false;
        int completion = 0;
        int uncollected = 0;
    };

    // Finds the parts by name under the tile widget.
    void Bind(Widget& tile);
    void Show(const Content& content, std::function<void()> onClick);
    const Content& Shown() const { return m_content; }

private:
    Content m_content;
};

}  // namespace qw
