#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace qw {

class Collider;
class PlayerController;
class TouchIt;
struct Collision;

// What the character's contacts do: break, crack, chip or explode what it
// hits, stick to it, pick up collectables, reach the goal and die on hazards.
// Each contact is written to the trace with its outcome.
class PlayerImpacts : public Component {
public:
    void Awake() override;
    void OnCollisionEnter(const Collision& collision) override;
    // Goals and collectables made as trigger areas are touched by entering them.
    void OnTriggerEnter(qw::Collider& other) override;

private:
    enum class Impact { Touch, Explode, Chip, Crack, Shatter, Stick };
    static const char* ImpactName(Impact impact);
    Impact BreakOnContact(TouchIt& ti, const Collision& collision, float speed);
    // Breaks the object into floating-or-falling pieces at the point; the
    // character keeps the speed it had.
    void ShatterThrough(TouchIt& ti, Vector2 point, Vector2 relativeVelocity);
    bool StickOnContact(TouchIt& ti, const Collision& collision);
    void ShowImpactEffects(TouchIt& ti, const Collision& collision, float speed);
    void PickUp(TouchIt& ti, Vector2 point);
    void ReachGoal(Vector2 point);
    bool IsDead() const;

    // Its own character: the same object, gone with it.
    PlayerController* m_controller = nullptr;
};

}  // namespace qw
