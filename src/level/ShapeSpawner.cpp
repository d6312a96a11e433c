/*
 * Makes copies of a template record on a timer. Start resets the clock and the count, Update
 * decides whether a copy is due, and Spawn builds it, attaches its gadgets and restarts the clock.
 * Spawn can also be called directly, and such a copy counts towards SpawnCount too.
 */
#include "level/ShapeSpawner.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "engine/physics/Rigidbody.h"
#include "level/TouchItGadgetRestore.h"
#include "level/TouchItLevelRestore.h"
#include "objects/TouchIt.h"

namespace qw {

void ShapeSpawner::Start() {
    m_timeSpawned = Time::time();
    m_spawnedCount = 0;
}

void ShapeSpawner::Update() {
    // The wait must be exceeded, not just reached. With SpawnInterval 1 and SpawnCount 2, copies
    // come just after one and two seconds, then the count ends it.
    if (Time::time() - m_timeSpawned <= SpawnInterval || (!InfiniteShapes && m_spawnedCount >= SpawnCount)) {
        return;
    }
    Spawn();
}

GameObject* ShapeSpawner::Spawn() {
    // Returns before the count and the clock change.
    if (Materials == nullptr) {
        return nullptr;
    }
    const GameObject* location = SpawnLocation ? SpawnLocation.get() : &gameObject();
    // A copy, so the template keeps no links to what was made from it.
    TouchItObject record = TemplateObject;
    const Vector2 at = location->transform().position2D();
    record.Position = at;
    GameObject* copy = TouchItLevelRestore::RestoreObject(gameObject().scene(), record, *Materials, LevelId);
    copy->transform().SetParent(SpawnParent.get(), true);
    if (TouchIt* ti = copy->GetComponent<TouchIt>()) {
        TouchItGadgetRestore::AttachStandalone(*ti);
    }
    if (AddBody) {
        if (auto* body = copy->GetComponent<Rigidbody>()) {
            body->SetBodyType(Rigidbody::BodyType::Dynamic);
            body->SetUseAutoMass(true);
        }
    }
    ++m_spawnedCount;
    m_timeSpawned = Time::time();
    Trace::Emit("spawn", {{"object", copy->name()}, {"by", gameObject().name()}, {"count", m_spawnedCount},
                          {"x", at.x}, {"y", at.y}});
    return copy;
}

}  // namespace qw
