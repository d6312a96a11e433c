/*
 * Counts collisions with accepted objects and asks the game flow for Solved once the trigger's
 * conditions hold. OnCollisionEnter screens the collider, then Count records the contact,
 * recolours and decides. The decision runs only on the trigger that was hit: it reads the
 * dependents' IsTriggered flags or contact lists, but never makes them evaluate themselves. Update
 * only ends a flash.
 */
#include "objects/ContactTrigger.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Trace.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "flow/GameStateManager.h"

namespace qw {

namespace {

const Color kTriggered = Color(1.0f, 0.25f, 0.2f, 1.0f);

GameState FlowState() {
    const GameStateManager* flow = GameStateManager::Instance();
    return flow != nullptr ? flow->State() : GameState::Invalid;
}

}  // namespace

void ContactTrigger::Awake() {
    m_renderer = RefTo(gameObject().GetComponent<Renderer>());
    m_contactObjects.clear();
    // Shared by all triggers, so each one that awakes puts the best count back to zero for the
    // others too.
    s_triggerCount = 0;
}

void ContactTrigger::Start() { IsChild = DependentTriggers.empty(); }

void ContactTrigger::Update() {
    // The count drops before the test, so a flash set to 10 turns white on the tenth Update. At
    // zero nothing happens, which leaves a lasting red alone.
    if (m_flashColor > 0 && --m_flashColor == 0) {
        SetColor(Color::White());
    }
}

void ContactTrigger::SetColor(Color color) {
    if (Renderer* renderer = m_renderer.get()) {
        renderer->SetColor(color);
    }
}

bool ContactTrigger::TouchedBy(const GameObject* object) const {
    return std::any_of(m_contactObjects.begin(), m_contactObjects.end(),
                       [&](const Ref<GameObject>& o) { return o.get() == object; });
}

bool ContactTrigger::AllDependentsTouchedBy(const GameObject* object) const {
    // Empty references are passed over, and an empty list gives true, so a trigger without
    // dependents is not held back here.
    return std::all_of(DependentTriggers.begin(), DependentTriggers.end(),
                       [&](const Ref<ContactTrigger>& d) { return !d || d->TouchedBy(object); });
}

void ContactTrigger::OnCollisionEnter(const Collision& collision) {
    Collider* other = collision.collider;
    // The enabled test makes Reset effective: it disables the trigger, and contacts arriving after
    // that are not counted.
    if (!enabled() || other == nullptr) {
        return;
    }
    GameObject& object = other->gameObject();
    // A collider merged into its parent's body: the parent speaks for it.
    GameObject* parent = object.transform().parent();
    if (object.GetComponent<Rigidbody>() == nullptr && parent != nullptr &&
        parent->GetComponent<Rigidbody>() != nullptr) {
        return;
    }
    if (!Filter.Accepts(object)) {
        return;
    }
    Count(object);
}

void ContactTrigger::Count(GameObject& object) {
    // Every accepted contact counts, but an object is listed once: one ball hitting three times
    // gives a count of 3 and a single entry.
    ++m_contactCount;
    if (!TouchedBy(&object)) {
        m_contactObjects.push_back(object.ref());
    }
    if (ShowColor && SameObjectMustTouchDependentTriggers && m_renderer) {
        const int n = static_cast<int>(std::count_if(DependentTriggers.begin(), DependentTriggers.end(),
                                                     [&](const Ref<ContactTrigger>& d) { return d && d->TouchedBy(&object); }));
        // Colours follow the object that has touched the most dependents so far. After one has
        // reached 2, another with only 1 changes nothing, while a tie at 2 takes the colours over.
        if (n >= s_triggerCount) {
            s_triggerCount = n;
            SetColor(kTriggered);
            for (const Ref<ContactTrigger>& d : DependentTriggers) {
                if (d) {
                    d->SetColor(d->TouchedBy(&object) ? kTriggered : Color::White());
                }
            }
        }
    }
    if (!IsTriggered) {
        if (SameObjectMustTouchDependentTriggers && !AllDependentsTouchedBy(&object)) {
            return;
        }
        // With ContactCount 3, the first two contacts flash and return, and the third triggers.
        // The contacts may come from different objects.
        if (m_contactCount < ContactCount) {
            m_flashColor = s_flashFrames;
            SetColor(kTriggered);
            return;
        }
        // Stays set even if the state check below returns, so a later contact during play skips
        // the counting and can still ask for Solved.
        IsTriggered = true;
        Trace::Emit("triggered", {{"object", gameObject().name()}, {"by", object.name()}});
    }
    // Past the solve (or before play) a contact no longer decides anything: a
    // crate bouncing on a pad must not ask for Solved a second time.
    const GameState state = FlowState();
    if (state != GameState::Playing && state != GameState::WaitForPlayerStart) {
        return;
    }
    // Either option holds the red back until the dependents' condition is met, when this trigger
    // and its dependents turn red together.
    const bool colourOption = SameObjectMustTouchDependentTriggers || ShowColorOnlyWithAllDependents;
    if (ShowColor && !colourOption) {
        SetColor(kTriggered);
    }
    if (!SameObjectMustTouchDependentTriggers &&
        !std::all_of(DependentTriggers.begin(), DependentTriggers.end(),
                     [](const Ref<ContactTrigger>& d) { return !d || d->IsTriggered; })) {
        return;
    }
    if (ShowColor && colourOption) {
        for (const Ref<ContactTrigger>& d : DependentTriggers) {
            if (d) {
                d->SetColor(kTriggered);
            }
        }
        SetColor(kTriggered);
    }
    if (GameStateManager* flow = GameStateManager::Instance()) {
        flow->SetState(GameState::Solved);
    }
}

void ContactTrigger::Reset() {
    SetEnabled(false);
    IsTriggered = false;
    SetColor(Color::White());
    m_contactCount = 0;
    m_contactObjects.clear();
}

}  // namespace qw
