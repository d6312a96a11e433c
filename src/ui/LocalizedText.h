#pragma once

#include "engine/Component.h"
#include "ui/StringId.h"

namespace qw {

class UIText;

// Marks a text widget with the key it shows; Refresh sets the widget to the
// key's text in the language in force. The interfaces refresh every one of
// them, shown or not, when the screen starts and when the language changes.
class LocalizedText : public Component {
public:
    explicit LocalizedText(StringId id = StringId::S_EMPTY) : Id(id) {}

    StringId Id;

    void Awake() override;
    void Refresh();
    // Every localised text under `root`, shown or not.
    static void RefreshAll(GameObject& root);
    // The key named such as "S_YES"; false when no key has that name.
    static bool FromName(const std::string& name, StringId& id);

private:
    UIText* m_text = nullptr;
};

}  // namespace qw
