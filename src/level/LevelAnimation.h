#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "level/LevelAnimationObject.h"

namespace qw {

class BoxCollider;
class Collider;
class FigureAnimator;

// A decorative animated figure, made from one of the game's figure
// templates. With a Radius it animates only while the character is inside
// the square of side 2 x Radius around Offset; with none, always.
class LevelAnimation : public Component {
public:
    // The section's record it was restored from (its Ref unused here).
    LevelAnimationObject Record;
    FigureAnimator* Animator = nullptr;
    bool IsActive = false;

    BoxCollider* Area() const { return m_collider; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    bool ContainsCharacter() const;

    BoxCollider* m_collider = nullptr;
};

}  // namespace qw
