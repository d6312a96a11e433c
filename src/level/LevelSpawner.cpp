/*
 * Drops copies of a template object into the scene at a steady interval while a character stays in
 * a trigger area. Start builds the area from the record and handles a character that is already in
 * it; after that the enter and exit events switch m_active, and Update spawns while it is set.
 * Each copy is held as a Ref in m_spawned, whose size is checked against MaxCount, and callbacks
 * on the copy's TouchIt take it off that list.
 */
#include "level/LevelSpawner.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Logger.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "level/LevelCharacter.h"
#include "level/LevelManager.h"
#include "level/TouchItLevelRestore.h"
#include "objects/TouchIt.h"

namespace qw {

void LevelSpawner::Start() {
    // Converts real seconds to scaled ones with the time scale at this moment: a Rate of 2 at
    // scale 0.5 gives 1. A later change of the scale does not alter m_rate.
    m_rate = Record.Rate * Time::timeScale();
    if (Record.Shape == LevelSpawnerTriggerShape::Circle) {
        auto* circle = gameObject().AddComponent<CircleCollider>();
        circle->SetRadius(Record.Radius);
        m_collider = circle;
    } else {
        auto* box = gameObject().AddComponent<BoxCollider>();
        box->SetSize(Record.Size);
        m_collider = box;
    }
    m_collider->SetIsTrigger(true);
    m_collider->SetOffset(Record.Offset);
    const auto inside = PhysicsWorld::Of(gameObject().scene())
                            .OverlapCollider(*m_collider, PhysicsLayers::GetMask({"Characters"}), true);
    if (!inside.empty()) {
        Activate();
    }
}

void LevelSpawner::Activate() {
    Spawn();
    m_active = true;
    m_startTime = Time::time();
}

void LevelSpawner::Update() {
    if (m_active && Time::time() - m_startTime > m_rate) {
        Spawn();
        // The timer restarts even when Spawn made nothing, so a place freed at MaxCount is filled
        // when the interval next ends, not at once.
        m_startTime = Time::time();
    }
}

void LevelSpawner::OnTriggerEnter(Collider& other) {
    if (LevelCharacter::IsCharacter(other) && !m_active) {
        Activate();
    }
}

void LevelSpawner::OnTriggerExit(Collider& other) {
    if (LevelCharacter::IsCharacter(other)) {
        m_active = false;
        return;
    }
    if (!Record.DestroyOutsideRadius) {
        return;
    }
    TouchIt* ti = other.gameObject().GetComponentInParent<TouchIt>();
    if (ti != nullptr && IsSpawned(&ti->gameObject())) {
        ti->Shatter();
    }
}

bool LevelSpawner::IsSpawned(const GameObject* object) const {
    return std::any_of(m_spawned.begin(), m_spawned.end(), [&](const Ref<GameObject>& s) { return s.get() == object; });
}

void LevelSpawner::Forget(const GameObject* spawned) {
    std::erase_if(m_spawned, [&](const Ref<GameObject>& s) { return !s || s.get() == spawned; });
}

void LevelSpawner::Spawn() {
    if (static_cast<int>(m_spawned.size()) >= Record.MaxCount) {
        return;
    }
    LevelManager* levels = LevelManager::Instance();
    if (levels == nullptr) {
        Logger::LogError("LevelSpawner: no level manager to take materials from.");
        return;
    }
    // A copy, so the template keeps no links to what was made from it.
    TouchItObject record = Record.TIObject;
    GameObject* object =
        TouchItLevelRestore::RestoreObject(gameObject().scene(), record, levels->MaterialList, LevelManager::CurrentLevelNumber());
    const Vector3 own = object->transform().position();
    const Vector2 here = transform().position2D();
    object->transform().SetPosition(Vector3(here, own.z));
    object->transform().SetParent(levels->LevelParent.get(), true);
    m_spawned.push_back(object->ref());

    TouchIt* ti = object->GetComponent<TouchIt>();
    const Ref<LevelSpawner> self = RefTo(this);
    // The spawner is held by Ref, so a callback that runs after it is gone does nothing. The raw
    // object pointer is only compared in Forget, never dereferenced.
    const auto forget = [self, object] {
        if (LevelSpawner* spawner = self.get()) {
            spawner->Forget(object);
        }
    };
    ti->OnShatterAction.push_back(forget);
    ti->OnDestroyAction.push_back(forget);
}

}  // namespace qw
