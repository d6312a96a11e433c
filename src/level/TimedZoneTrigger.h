#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "objects/TriggerFilter.h"

namespace qw {

// A trigger area that counts the bodies inside it; while the count meets
// its goal (at least, at most or exactly GoalCount) and every dependent
// zone's does too, it runs the solve countdown, and stops the countdown it
// started when the condition breaks.
class TimedZoneTrigger : public Component {
public:
    TriggerFilter Filter;
    int GoalCount = 1;
    bool GreaterThanOrEqual = false;
    bool LessThanOrEqual = false;
    bool EqualTo = true;
    bool IgnoreKinematic = true;
    std::vector<Ref<TimedZoneTrigger>> DependentTriggers;

    void SetFilterObject(GameObject* object) { Filter.SetFilterObject(object); }
    // Only the one flag named is set; the other two are cleared.
    void SetGreaterThanOrEqual();
    void SetEqualTo();
    bool InTriggerCondition() const { return m_isSolved; }
    bool inInitialCondition() const { return !m_isSolved; }
    int countInside() const { return m_countInside; }
    bool countdownStarted() const { return m_countdownStarted; }

    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    bool Counts(Collider& other) const;
    void Change(int by);
    bool Holds() const;

    bool m_isSolved = false;
    bool m_countdownStarted = false;
    int m_countInside = 0;
};

}  // namespace qw
