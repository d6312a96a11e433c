#pragma once

#include <functional>

#include "engine/Component.h"

namespace qw {

class LevelButtonGrid;
class LockedButton;

// One page of the level select: a grid of level tiles and the coming-soon
// lock, whose mark shows on a page that starts past the last level.
class LevelSelectorPage : public Component {
public:
    // What the page shows about the levels, and what a tile does.
    struct Levels {
        int count = 0;
        int lastSelected = 0;
        std::function<int(int level)> completion;
        std::function<int(int level)> uncollected;
        std::function<void(int level)> play;
    };

    LevelButtonGrid* LevelButtons = nullptr;
    LockedButton* ComingSoon = nullptr;

    int TileCount() const;
    // Shows page `page` (nothing for a page below 0): tile n is level page x tiles + n.
    void Fill(int page, const Levels& levels);
    int Page() const { return m_page; }

private:
    int m_page = -1;
};

}  // namespace qw
