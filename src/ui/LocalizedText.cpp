/*
 * Puts the text of a key into the text widget beside it, and looks keys up by name. Awake must run
 * before Refresh has any effect.
 */
#include "ui/LocalizedText.h"

#include <string>

#include "engine/GameObject.h"
#include "ui/TextLibrary.h"
#include "ui/UIText.h"

namespace qw {

void LocalizedText::Awake() { m_text = gameObject().GetComponent<UIText>(); }

void LocalizedText::Refresh() {
    if (m_text != nullptr) {
        m_text->SetText(Id == StringId::S_EMPTY ? std::string() : TextLibrary::Get(Id));
    }
}

void LocalizedText::RefreshAll(GameObject& root) {
    // All widgets share this direction, so it changes together with the language's texts.
    Widget::s_rightToLeft = TextLibrary::IsRightToLeft();
    for (LocalizedText* text : root.GetComponentsInChildren<LocalizedText>()) {
        text->Refresh();
    }
}

// Leaves id untouched when no key matches.
bool LocalizedText::FromName(const std::string& name, StringId& id) {
    for (StringId candidate : AllStringIds()) {
        if (name == StringIdName(candidate)) {
            id = candidate;
            return true;
        }
    }
    return false;
}

}  // namespace qw
