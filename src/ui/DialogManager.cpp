/*
 * Shows one modal panel at a time over a shared background and reports the answer as a button
 * index. The Show methods fill in the texts and go through Open, which closes what was there,
 * shows the panel and stores the caller's action. ButtonClicked closes the panel and queues that
 * action with the index, and Update runs the queue later, one action per call. Bind must have
 * found the widgets for anything to appear, though missing ones are tolerated.
 */
#include "ui/DialogManager.h"

#include "engine/Logger.h"
#include "engine/Trace.h"
#include "ui/TextLibrary.h"
#include "ui/UIButton.h"
#include "ui/UIScrollView.h"
#include "ui/UIText.h"

namespace qw {

namespace {

// An empty text hides the button, which is how a two-button dialog is shown with only one.
void SetLabel(UIButton* button, UIText* label, const std::string& text) {
    if (label != nullptr) {
        label->SetText(text);
    }
    if (button != nullptr) {
        button->SetShown(!text.empty(), false);
    }
}

void SetBody(UIText* widget, const std::string& text) {
    if (widget != nullptr) {
        widget->SetText(text);
    }
}

}  // namespace

void DialogManager::ShowMessage(const std::string& text) { ShowDialog(text, TextLibrary::Get(StringId::S_OK), nullptr); }

void DialogManager::Awake() {
    SingletonComponent::Awake();
    if (Instance() == this) {
        StoreMessages::Connect(this);
    }
}

void DialogManager::OnDestroy() {
    StoreMessages::Disconnect(this);
    SingletonComponent::OnDestroy();
}

void DialogManager::Bind() {
    const Widget* root = gameObject().GetComponent<Widget>();
    if (root == nullptr) {
        return;
    }
    Background = root->Find("Background");
    OkDialogPanel = root->Find("OkDialogPanel");
    OkBodyText = root->Find<UIText>("OkBodyText");
    OkButton1 = root->Find<UIButton>("OkButton1");
    OkText1 = root->Find<UIText>("OkButton1Text");
    YesNoDialogPanel = root->Find("YesNoDialogPanel");
    YesNoBodyText = root->Find<UIText>("YesNoBodyText");
    YesNoButton1 = root->Find<UIButton>("YesNoButton1");
    YesNoButton2 = root->Find<UIButton>("YesNoButton2");
    YesNoText1 = root->Find<UIText>("YesNoButton1Text");
    YesNoText2 = root->Find<UIText>("YesNoButton2Text");
    NoticeDialogPanel = root->Find("NoticeDialogPanel");
    NoticeTitleText = root->Find<UIText>("NoticeTitleText");
    NoticeBodyText = root->Find<UIScrollView>("NoticeBodyText");
    NoticeButton = root->Find<UIButton>("NoticeButton");
    NoticeButtonText = root->Find<UIText>("NoticeButtonText");
    RatePanel = root->Find("RatePanel");
    RateYesButton = root->Find<UIButton>("RateYesButton");
    RateNoButton = root->Find<UIButton>("RateNoButton");
    RateLaterButton = root->Find<UIButton>("RateLaterButton");
    // One handler serves all the panels; ButtonClicked tells the buttons apart by their pointers.
    for (UIButton* button : {OkButton1, YesNoButton1, YesNoButton2, NoticeButton, RateYesButton, RateNoButton, RateLaterButton}) {
        if (button != nullptr) {
            button->OnClick = [this, button] { ButtonClicked(button); };
        }
    }
}

// Close runs before the new action is stored, because closing an open rating panel still needs the
// old action to report its dismissal.
void DialogManager::Open(Widget* panel, const std::string& kind, const std::string& traced,
                         std::vector<std::string> buttons, Action action) {
    Close();
    if (Background != nullptr) {
        Background->Show();
    }
    if (panel != nullptr) {
        panel->Show();
    }
    m_optionSelected = std::move(action);
    m_shown = true;
    Trace::Emit("dialog", {{"kind", kind}, {"body", traced}, {"buttons", buttons}});
}

void DialogManager::ShowDialog(const std::string& body, const std::string& text, Action action) {
    ShowOne(body, text, body, std::move(action));
}

void DialogManager::ShowDialog(const std::string& body, const std::string& text1, const std::string& text2,
                               Action action) {
    ShowTwo(body, text1, text2, body, std::move(action));
}

// The traced text is separate from the body so that the StringId overloads can trace the string's
// identifier name while the player sees the text from TextLibrary.
void DialogManager::ShowOne(const std::string& body, const std::string& text, const std::string& traced, Action action) {
    Logger::Log("ShowDialog(1): " + body);
    SetBody(OkBodyText, body);
    SetLabel(OkButton1, OkText1, text);
    Open(OkDialogPanel, "ok", traced, {text}, std::move(action));
}

void DialogManager::ShowTwo(const std::string& body, const std::string& text1, const std::string& text2,
                            const std::string& traced, Action action) {
    Logger::Log("ShowDialog(2): " + body);
    SetBody(YesNoBodyText, body);
    SetLabel(YesNoButton1, YesNoText1, text1);
    SetLabel(YesNoButton2, YesNoText2, text2);
    Open(YesNoDialogPanel, "yesno", traced, {text1, text2}, std::move(action));
}

void DialogManager::ShowNotice(const std::string& body, const std::string& title, const std::string& text,
                               Action action) {
    Logger::Log("ShowNotice: " + body);
    if (NoticeBodyText != nullptr) {
        NoticeBodyText->SetText(body);
        // The same scroll view serves each notice, so a new text must not open at the place where
        // the last one was left.
        NoticeBodyText->ScrollToTop();
    }
    SetBody(NoticeTitleText, title);
    if (NoticeButtonText != nullptr) {
        NoticeButtonText->SetText(text);
    }
    Open(NoticeDialogPanel, "notice", body, {text}, std::move(action));
}

void DialogManager::ShowDialog(StringId body, StringId text, Action action) {
    ShowOne(TextLibrary::Get(body), TextLibrary::Get(text), StringIdName(body), std::move(action));
}

void DialogManager::ShowDialog(StringId body, StringId text1, StringId text2, Action action) {
    // S_EMPTY is turned into an empty string without a library lookup, and SetLabel then hides the
    // second button.
    ShowTwo(TextLibrary::Get(body), TextLibrary::Get(text1), text2 == StringId::S_EMPTY ? "" : TextLibrary::Get(text2),
            StringIdName(body), std::move(action));
}

void DialogManager::ShowRating(Action action) {
    Logger::Log("ShowRating");
    Open(RatePanel, "rating", StringIdName(StringId::S_REVIEW_QUESTION),
         {TextLibrary::Get(StringId::S_REVIEW_YES), TextLibrary::Get(StringId::S_NO), TextLibrary::Get(StringId::S_REVIEW_LATER)},
         std::move(action));
    // Set after Open, since the Close inside Open clears it. Set earlier, it would make that Close
    // queue a dismissal for the previous dialog's action and leave this panel unmarked.
    m_ratingOpen = true;
}

// A rating panel closed without an answer still reports back, with -1; the other dialogs close
// silently and their action is not run. Clearing the flag first means that a repeated Close
// reports once.
void DialogManager::Close() {
    if (m_ratingOpen) {
        m_ratingOpen = false;
        if (m_optionSelected) {
            m_deferredActions.push_back([action = m_optionSelected] { action(-1); });
        }
    }
    for (Widget* w : {Background, OkDialogPanel, YesNoDialogPanel, NoticeDialogPanel, RatePanel}) {
        if (w != nullptr) {
            w->Hide(false);
        }
    }
    m_shown = false;
}

void DialogManager::CloseDialog() {
    if (DialogManager* dialogs = Instance()) {
        dialogs->Close();
    }
}

// Yes, OK and notice buttons give 0, the second button or the rating's No gives 1, and Later gives
// 2. A button that is none of these gives -1.
void DialogManager::ButtonClicked(const UIButton* button) {
    int index = -1;
    if (button != nullptr) {
        if (button == OkButton1 || button == YesNoButton1 || button == NoticeButton || button == RateYesButton) {
            index = 0;
        } else if (button == YesNoButton2 || button == RateNoButton) {
            index = 1;
        } else if (button == RateLaterButton) {
            index = 2;
        }
    }
    // Cleared before Close, or a rating click would queue its action twice, with -1 and then with
    // the index.
    m_ratingOpen = false;  // answered, not dismissed
    Close();
    if (m_optionSelected) {
        // The queue holds its own copy of the action, so a dialog opened before it runs can
        // replace m_optionSelected without changing what this click calls.
        m_deferredActions.push_back([action = m_optionSelected, index] { action(index); });
    }
}

std::vector<UIText*> DialogManager::GetAllText() const {
    std::vector<UIText*> out;
    for (UIText* t : {OkBodyText, OkText1, YesNoBodyText, YesNoText1, YesNoText2, NoticeTitleText, NoticeButtonText}) {
        if (t != nullptr) {
            out.push_back(t);
        }
    }
    return out;
}

// A click on an idle queue waits through one Update, which only sets m_waitOneFrame, and its
// action runs in the next. Two queued actions therefore run in the second and third Update.
void DialogManager::Update() {
    if (!m_deferredActions.empty() && m_waitOneFrame) {
        auto action = std::move(m_deferredActions.front());
        // Taken off the queue before it runs, so an action that opens or closes dialogs can add to
        // the queue; what it adds runs in a later Update.
        m_deferredActions.pop_front();
        action();
    }
    m_waitOneFrame = !m_deferredActions.empty();
}

}  // namespace qw
