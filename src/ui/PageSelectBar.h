#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace qw {

class UIButton;
class UIText;
class Widget;

// The row of page buttons under the level pages: the page shown is
// highlighted, a page whose levels are all complete wears its mark. A bar
// with fewer buttons than there are pages shows the group of pages holding
// the selected one (IndexOffset is the group's first page).
class PageSelectBar : public Component {
public:
    struct PageSelectButton {
        UIButton* PageButton = nullptr;
        UIText* PageNumber = nullptr;
        Widget* PageCompleteImage = nullptr;
        bool PageComplete = false;
    };

    std::vector<PageSelectButton> ButtonList;
    // Fired by a press on a page button, with IndexClicked set.
    std::function<void()> OnClick;
    int IndexClicked = -1;
    int IndexOffset = 0;
    Color SelectedColor = Color::White();
    Color UnselectedColor{0.5f, 0.5f, 0.5f, 1.0f};

    // Takes the bar widget's buttons in order, each with its number text and
    // complete mark (children named PageNumber and PageComplete).
    void Bind(Widget& bar);
    int Count() const { return static_cast<int>(ButtonList.size()); }
    int Selected() const { return m_selected; }
    void SetSelected(int index);
    void SetPageComplete(int button, bool complete);
    // Shows the selection, the page numbers of the group and the complete marks.
    void Refresh();

private:
    void Clicked(int button);

    int m_selected = 0;
};

}  // namespace qw
