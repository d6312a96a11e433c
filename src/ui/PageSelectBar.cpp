/*
 * Turns a bar widget's child buttons into page selectors. Bind records the buttons and wires their
 * presses, Refresh redraws them from the selection, the offset and the complete flags, and Clicked
 * reports a press as a page index through IndexClicked and OnClick.
 */
#include "ui/PageSelectBar.h"

#include <string>

#include "engine/GameObject.h"
#include "ui/UIButton.h"
#include "ui/UIText.h"
#include "ui/UITheme.h"
#include "ui/Widget.h"

namespace qw {

void PageSelectBar::Bind(Widget& bar) {
    ButtonList.clear();
    SelectedColor = UITheme::Default().ColorOr("pageSelected", SelectedColor);
    UnselectedColor = UITheme::Default().ColorOr("pageUnselected", UnselectedColor);
    for (GameObject* child : bar.transform().children()) {
        auto* button = child->GetComponent<UIButton>();
        if (button == nullptr) {
            continue;
        }
        PageSelectButton entry;
        entry.PageButton = button;
        entry.PageNumber = button->Find<UIText>("PageNumber");
        entry.PageCompleteImage = button->Find<Widget>("PageComplete");
        // Counts only the buttons taken so far, so children that are not buttons leave no gap. The
        // press captures this index and not a pointer to the entry, which would dangle when the
        // vector grows.
        const int index = static_cast<int>(ButtonList.size());
        button->OnClick = [this, index] { Clicked(index); };
        ButtonList.push_back(entry);
    }
    Refresh();
}

// `index` is a position in the bar, without IndexOffset.
void PageSelectBar::SetSelected(int index) {
    m_selected = index;
    Refresh();
}

// Positions outside the bar are ignored. The mark itself changes only at the next Refresh, so
// several flags can be set before one redraw.
void PageSelectBar::SetPageComplete(int button, bool complete) {
    if (button >= 0 && button < Count()) {
        ButtonList[static_cast<size_t>(button)].PageComplete = complete;
    }
}

void PageSelectBar::Refresh() {
    for (int b = 0; b < Count(); ++b) {
        const PageSelectButton& entry = ButtonList[static_cast<size_t>(b)];
        entry.PageButton->SetColor(b == m_selected ? SelectedColor : UnselectedColor);
        if (entry.PageNumber != nullptr) {
            // Labels count from 1: with IndexOffset 5 the third button reads 8, and pressing it
            // sets IndexClicked to 7.
            entry.PageNumber->SetText(std::to_string(IndexOffset + b + 1));
        }
        if (entry.PageCompleteImage != nullptr) {
            entry.PageCompleteImage->SetShown(entry.PageComplete, false);
        }
    }
}

void PageSelectBar::Clicked(int button) {
    IndexClicked = button + IndexOffset;
    if (OnClick) {
        OnClick();
    }
}

}  // namespace qw
