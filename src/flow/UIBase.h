#pragma once

namespace qw {

// Base of the game's two interfaces (in-game and menu). The game flow calls
// only OnSetup and UpdateUI on whichever interface is active.
class UIBase {
public:
    virtual ~UIBase();

    virtual void OnSetup() {}
    virtual void OnObjectAdded() {}
    virtual void OnObjectSelected() {}
    virtual void OnObjectDeselected() {}
    virtual void OnGoalSelected() {}
    virtual void UpdateUI() {}

    // Makes this the interface the game flow calls.
    void SetActiveUI();

protected:
    UIBase() = default;
    UIBase(const UIBase&) = default;
    UIBase& operator=(const UIBase&) = default;
};

}  // namespace qw
