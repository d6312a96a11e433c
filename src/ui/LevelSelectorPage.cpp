/*
 * Maps a page number to a run of levels and hands each tile its content and click action.
 */
#include "ui/LevelSelectorPage.h"

#include "ui/LevelButton.h"
#include "ui/LevelButtonGrid.h"
#include "ui/LockedButton.h"
#include "ui/Widget.h"

namespace qw {

int LevelSelectorPage::TileCount() const { return LevelButtons != nullptr ? static_cast<int>(LevelButtons->Tiles.size()) : 0; }

void LevelSelectorPage::Fill(int page, const Levels& levels) {
    if (page < 0) {
        return;
    }
    m_page = page;
    const int tiles = TileCount();
    for (int n = 0; n < tiles; ++n) {
        // With 15 tiles a page, tile 2 of page 1 is level 17. Tiles past the last level keep the
        // default content and no action.
        const int level = page * tiles + n;
        LevelButton::Content content;
        std::function<void()> onClick;
        if (level < levels.count) {
            content.level = level;
            content.selected = level == levels.lastSelected;
            content.completion = levels.completion ? levels.completion(level) : 0;
            content.uncollected = levels.uncollected ? levels.uncollected(level) : 0;
            if (levels.play) {
                // The callback holds its own copy of play, because it runs long after the caller's
                // Levels is gone.
                onClick = [play = levels.play, level] { play(level); };
            }
        }
        LevelButtons->Tiles[static_cast<size_t>(n)]->Show(content, std::move(onClick));
    }
    if (ComingSoon != nullptr && ComingSoon->LockObject != nullptr) {
        ComingSoon->LockObject->SetShown(page * tiles >= levels.count, false);
    }
}

}  // namespace qw
