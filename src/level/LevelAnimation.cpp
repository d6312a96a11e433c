/*
 * Runs a figure whose animator is switched on and off by whether the character is in its area.
 * Start builds the figure and decides the first state, the trigger callbacks flip IsActive, and
 * Update carries the flag over to the animator.
 */
#include "level/LevelAnimation.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Logger.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "flow/DataManager.h"
#include "fx/FigureAnimator.h"
#include "level/LevelCharacter.h"

namespace qw {

void LevelAnimation::Start() {
    const DataManager* data = DataManager::Instance();
    const auto* templates = data != nullptr ? &data->GameplayData().AnimationTemplates : nullptr;
    const int index = Record.AnimationIndex;
    if (templates == nullptr || index < 0 || static_cast<size_t>(index) >= templates->size()) {
        // Animator stays null here and Update tests for that, so the rest still runs without a
        // figure.
        Logger::LogError("LevelAnimation: no figure template " + std::to_string(index) + ".");
    } else {
        Animator = FigureAnimator::Instantiate((*templates)[static_cast<size_t>(index)], gameObject());
        Animator->Play("Idle");
    }
    if (Record.Radius == 0.0f) {
        IsActive = true;
    } else {
        m_collider = gameObject().AddComponent<BoxCollider>();
        m_collider->SetIsTrigger(true);
        // Radius is half the side: 1.5 gives a 3 by 3 box.
        m_collider->SetSize(Vector2(2.0f * Record.Radius, 2.0f * Record.Radius));
        m_collider->SetOffset(Record.Offset);
        IsActive = ContainsCharacter();
    }
    // Applies the state at once, because Play was called even for a figure that should start
    // inactive.
    Update();
}

bool LevelAnimation::ContainsCharacter() const {
    const GameObject* character = LevelCharacter::Current();
    if (character == nullptr) {
        return false;
    }
    // Tests the character's position as a single point, so a body that merely overlaps the edge
    // does not count here.
    const auto hits = PhysicsWorld::Of(gameObject().scene()).OverlapPointAll(character->transform().position2D());
    return std::find(hits.begin(), hits.end(), m_collider) != hits.end();
}

void LevelAnimation::Update() {
    if (Animator != nullptr) {
        Animator->SetEnabled(IsActive);
    }
}

void LevelAnimation::OnTriggerEnter(Collider& other) {
    if (LevelCharacter::IsCharacter(other)) {
        IsActive = true;
    }
}

void LevelAnimation::OnTriggerExit(Collider& other) {
    if (LevelCharacter::IsCharacter(other)) {
        IsActive = false;
    }
}

}  // namespace qw
