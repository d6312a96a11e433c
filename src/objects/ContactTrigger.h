#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "objects/TriggerFilter.h"

namespace qw {

class GameObject;
class Renderer;

// A solid object that declares the level solved when it has been touched
// ContactCount times and every dependent trigger is triggered too (or, with
// SameObjectMustTouchDependentTriggers, when one object has touched this
// trigger and every dependent). Turns red as it triggers and flashes red on
// contacts that do not yet count.
class ContactTrigger : public Component {
public:
    static constexpr int s_flashFrames = 10;

    TriggerFilter Filter;
    std::vector<Ref<ContactTrigger>> DependentTriggers;
    bool SameObjectMustTouchDependentTriggers = false;
    bool ShowColor = true;
    bool ShowColorOnlyWithAllDependents = false;
    int ContactCount = 1;
    bool IsChild = false;
    bool IsTriggered = false;

    void SetFilterObject(GameObject* object) { Filter.SetFilterObject(object); }
    // Disables the trigger and forgets every contact.
    void Reset();
    bool TouchedBy(const GameObject* object) const;
    int contactCount() const { return m_contactCount; }
    static int triggerCount() { return s_triggerCount; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    void Count(GameObject& object);
    void SetColor(Color color);
    bool AllDependentsTouchedBy(const GameObject* object) const;

    Ref<Renderer> m_renderer;
    std::vector<Ref<GameObject>> m_contactObjects;
    int m_contactCount = 0;
    int m_flashColor = 0;  // frames of red left
    static inline int s_triggerCount = 0;
};

}  // namespace qw
