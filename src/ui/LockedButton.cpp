/*
 * Shows a lock or an unlocked look by the number of collectables found, and shakes when pressed
 * while locked. Started buttons stand in the shared list s_all until destroyed, so that UpdateAll
 * can reach them. Click only notes the time a shake starts; Update moves the widget and ends the
 * shake.
 */
#include "ui/LockedButton.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "persist/DataStore.h"
#include "ui/UIText.h"
#include "ui/Widget.h"

namespace qw {

std::vector<LockedButton*> LockedButton::s_all;

void LockedButton::Start() {
    if (std::find(s_all.begin(), s_all.end(), this) == s_all.end()) {
        s_all.push_back(this);
    }
    if (CollectablesText != nullptr && UnlockIfCollectables >= 0) {
        CollectablesText->SetText(std::to_string(UnlockIfCollectables));
    }
    Refresh();
}

void LockedButton::OnDestroy() { std::erase(s_all, this); }

bool LockedButton::IsLocked() const {
    if (UnlockIfCollectables < 0) {
        return true;
    }
    const DataStore* store = DataStore::Instance();
    // Without a store nothing counts as found, so a button that needs 1 or more stays locked.
    const int found = store != nullptr ? static_cast<int>(store->CollectablesFound.Count()) : 0;
    return found < UnlockIfCollectables;
}

void LockedButton::Refresh() {
    if (!CheckForUnlockOnUpdate) {
        return;
    }
    const bool locked = IsLocked();
    if (LockObject != nullptr) {
        LockObject->SetShown(locked, false);
    }
    if (UnlockedObject != nullptr) {
        UnlockedObject->SetShown(!locked, false);
    }
}

void LockedButton::UpdateAll() {
    for (LockedButton* button : s_all) {
        button->Refresh();
    }
}

Widget* LockedButton::Shaken() const { return gameObject().GetComponent<Widget>(); }

void LockedButton::Click() {
    if (!IsLocked()) {
        if (OnClick) {
            OnClick();
        }
        return;
    }
    Widget* widget = Shaken();
    if (widget == nullptr) {
        return;
    }
    // A press during a shake restarts it but keeps the old rest place; taking the swung position
    // instead would let the widget drift.
    if (!IsShaking()) {
        m_restX = widget->Position.x;
    }
    m_shakeStart = Time::unscaledTime();
}

void LockedButton::Update() {
    if (!IsShaking()) {
        return;
    }
    Widget* widget = Shaken();
    const float t = (Time::unscaledTime() - m_shakeStart) / s_shakeDuration;
    if (widget == nullptr || t >= 1.0f) {
        if (widget != nullptr) {
            widget->Position.x = m_restX;
        }
        // A negative start means no shake is running.
        m_shakeStart = -1.0f;
        return;
    }
    // A swing to and fro that dies away.
    const float swing = std::sin(2.0f * std::numbers::pi_v<float> * s_shakeFrequency * s_shakeDuration * t);
    // 9 swings a second over 0.45 s make about 4 swings. Their reach shrinks evenly: 14 pixels at
    // first, 7 at t = 0.5.
    widget->Position.x = m_restX + s_shakeDistance * (1.0f - t) * swing;
}

}  // namespace qw
