#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/SingletonComponent.h"
#include "persist/StoreMessages.h"
#include "ui/StringId.h"

namespace qw {

class UIButton;
class UIScrollView;
class UIText;
class Widget;

// The game's own modal dialogs on a canvas of their own over everything:
// one button, two buttons, or a scrolling notice with a title. One shows at
// a time; showing another replaces it without calling the old callback. A
// button closes the dialog and its callback (given the button's index) runs
// at a later frame, when the dialog is already gone, at most one a frame.
class DialogManager : public SingletonComponent<DialogManager>, public StoreMessages {
public:
    using Action = std::function<void(int)>;

    Widget* Background = nullptr;
    Widget* OkDialogPanel = nullptr;
    UIText* OkBodyText = nullptr;
    UIButton* OkButton1 = nullptr;
    UIText* OkText1 = nullptr;
    Widget* YesNoDialogPanel = nullptr;
    UIText* YesNoBodyText = nullptr;
    UIButton* YesNoButton1 = nullptr;
    UIButton* YesNoButton2 = nullptr;
    UIText* YesNoText1 = nullptr;
    UIText* YesNoText2 = nullptr;
    Widget* NoticeDialogPanel = nullptr;
    UIText* NoticeTitleText = nullptr;
    UIScrollView* NoticeBodyText = nullptr;
    UIButton* NoticeButton = nullptr;
    UIText* NoticeButtonText = nullptr;
    Widget* RatePanel = nullptr;
    UIButton* RateYesButton = nullptr;
    UIButton* RateNoButton = nullptr;
    UIButton* RateLaterButton = nullptr;

    bool IsShown() const { return m_shown; }

    void ShowDialog(const std::string& body, const std::string& text, Action action);
    void ShowDialog(const std::string& body, const std::string& text1, const std::string& text2, Action action);
    void ShowNotice(const std::string& body, const std::string& title, const std::string& text, Action action);
    // The same with keys: texts of the language in force, keys in the trace.
    void ShowDialog(StringId body, StringId text, Action action);
    void ShowDialog(StringId body, StringId text1, StringId text2, Action action);
    // The rating prompt: the answer is 0 rate, 1 decline, 2 remind later, or
    // -1 when it closed without one (another dialog took its place).
    void ShowRating(Action action);
    static void CloseDialog();
    // Wired to every dialog button: 0 the first button of a panel, 1 the
    // second (on the rating prompt 0 rate, 1 decline, 2 later).
    void ButtonClicked(const UIButton* button);
    // The dialog texts, to be given a new language's look.
    std::vector<UIText*> GetAllText() const;

    // Finds the widgets by name under this object (the dialog layout).
    void Bind();
    // The saved record's messages (a failed save) reach the player as a dialog.
    void ShowMessage(const std::string& text) override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowOne(const std::string& body, const std::string& text, const std::string& traced, Action action);
    void ShowTwo(const std::string& body, const std::string& text1, const std::string& text2, const std::string& traced,
                 Action action);
    void Open(Widget* panel, const std::string& kind, const std::string& traced, std::vector<std::string> buttons,
              Action action);
    void Close();

    Action m_optionSelected;
    std::deque<std::function<void()>> m_deferredActions;
    bool m_waitOneFrame = false;
    bool m_shown = false;
    // The rating prompt is up and unanswered: closing it is its dismissal.
    bool m_ratingOpen = false;
};

}  // namespace qw
