#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "level/TouchItObject.h"

namespace qw {

class GameObject;
class TouchItMaterialList;

// Drops a copy of its template object at its spawn location every
// SpawnInterval seconds (scaled time), SpawnCount times or without end.
class ShapeSpawner : public Component {
public:
    TouchItObject TemplateObject;
    const TouchItMaterialList* Materials = nullptr;
    int LevelId = 0;
    Ref<GameObject> SpawnLocation;  // this object when empty
    Ref<GameObject> SpawnParent;
    float SpawnInterval = 1.0f;
    bool InfiniteShapes = false;
    int SpawnCount = 1;
    bool AddBody = false;

    int spawnedCount() const { return m_spawnedCount; }

    void Start() override;
    void Update() override;
    // One copy now; the copy's object.
    GameObject* Spawn();

private:
    int m_spawnedCount = 0;
    float m_timeSpawned = 0.0f;
};

}  // namespace qw
