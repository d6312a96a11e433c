/*
 * Ties one level tile to its widgets and repaints it from a Content value. Bind looks the parts up
 * once; each later Show overwrites what the last one set, so a tile can be reused for another
 * level. Parts the layout lacks stay null and are skipped.
 */
#include "ui/LevelButton.h"

#include <string>
#include <utility>

#include "ui/StarBar.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIText.h"
#include "ui/UITheme.h"

namespace qw {

void LevelButton::Bind(Widget& tile) {
    TileColor = UITheme::Default().ColorOr("tile", TileColor);
    SelectedColor = UITheme::Default().ColorOr("tileSelected", SelectedColor);
    Button = dynamic_cast<UIButton*>(&tile);
    LevelNumberText = tile.Find<UIText>("LevelNumberText");
    CollectableText = tile.Find<UIText>("CollectableText");
    CollectableImage = tile.Find<UIImage>("CollectableImage");
    if (Widget* row = tile.Find<Widget>("TileStars")) {
        Stars = row->gameObject().AddComponent<StarBar>();
        Stars->ImageList = row->gameObject().GetComponentsInChildren<UIImage>();
    }
}

void LevelButton::Show(const Content& content, std::function<void()> onClick) {
    m_content = content;
    const bool empty = content.level < 0;
    if (Button != nullptr) {
        Button->SetColor(content.selected && !empty ? SelectedColor : TileColor);
        Button->Interactable = !empty;
        // An empty tile drops the callback of the level it showed before, so a reused tile cannot
        // start that level.
        Button->OnClick = empty ? std::function<void()>{} : std::move(onClick);
    }
    if (LevelNumberText != nullptr) {
        // Levels count from 0 in the code and from 1 on the tile, so level 0 reads "1".
        LevelNumberText->SetText(empty ? std::string() : std::to_string(content.level + 1));
    }
    const bool items = !empty && content.uncollected > 0;
    if (CollectableText != nullptr) {
        CollectableText->SetText(items ? std::to_string(content.uncollected) : std::string());
        CollectableText->SetShown(items, false);
    }
    if (CollectableImage != nullptr) {
        CollectableImage->SetShown(items, false);
    }
    if (Stars != nullptr) {
        Stars->SetSelectedMask(empty ? 0 : content.completion);
        Stars->gameObject().GetComponent<Widget>()->SetShown(!empty, false);
    }
}

}  // namespace qw
