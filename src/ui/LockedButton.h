#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"

namespace qw {

class UIText;
class Widget;

// Something the player cannot use yet: it shows its lock while fewer
// collectables than UnlockIfCollectables have been found, and a lock with no
// such condition (a page of levels still to come) is always locked. A press
// on a locked one shakes it instead of acting.
class LockedButton : public Component {
public:
    Widget* LockObject = nullptr;
    Widget* UnlockedObject = nullptr;
    UIText* CollectablesText = nullptr;
    // Collectables needed; -1 for no such condition.
    int UnlockIfCollectables = -1;
    // Whether a refresh shows the lock or the unlocked look; off where the
    // owner decides when the lock shows.
    bool CheckForUnlockOnUpdate = true;
    std::function<void()> OnClick;

    static constexpr float s_shakeDuration = 0.45f;
    static constexpr float s_shakeDistance = 14.0f;  // reference pixels
    static constexpr float s_shakeFrequency = 9.0f;  // swings a second

    bool IsLocked() const;
    bool IsShaking() const { return m_shakeStart >= 0.0f; }
    // Shows the lock or the unlocked look for the collectables found now.
    void Refresh();
    // What a press does: shake while locked, else OnClick.
    void Click();
    // Refreshes every locked button in the scene.
    static void UpdateAll();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Widget* Shaken() const;

    static std::vector<LockedButton*> s_all;
    float m_shakeStart = -1.0f;
    float m_restX = 0.0f;
};

}  // namespace qw
