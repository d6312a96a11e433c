#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "level/LevelSavePointObject.h"

namespace qw {

class CircleCollider;
class GameObject;
class SpriteRenderer;

// A checkpoint. The character reaching it makes it the respawn point and
// banks the run's time, jumps and collectables. Outside the sandbox only
// points above the current one activate, so the spawn point never moves
// down; in the sandbox any point but the current one does.
class LevelSavePoint : public Component {
public:
    // The section's record it was restored from (its Ref unused here): the
    // trigger circle's centre and radius, and the point's id.
    LevelSavePointObject Record;

    // Makes `marker` (restore's "SavePoint" + Id object at the record's
    // position) the record's save point, linked from the record.
    static LevelSavePoint* Attach(GameObject& marker, LevelSavePointObject& record);

    // Banks the collectables picked up since the last checkpoint, records
    // the height reached and writes the saved record. Also called when the
    // character touches the goal.
    static void SaveProgress();

    // Reached earlier: at or below the current spawn point, or the current
    // one in the sandbox.
    bool IsPassed() const;
    bool Activated() const { return m_activated; }
    bool Spinning() const { return m_spinning; }
    SpriteRenderer* PinSprite() const { return m_pinSprite; }
    SpriteRenderer* DotSprite() const { return m_dotSprite; }
    GameObject* DotObject() const { return m_dotObject.get(); }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void CreateVisual();
    void PlaceOnSurface();
    void Activate();

    int m_characterLayer = -1;
    uint32_t m_objectsLayerMask = 0;
    CircleCollider* m_collider = nullptr;
    bool m_activated = false;
    Ref<GameObject> m_visual;
    SpriteRenderer* m_pinSprite = nullptr;
    SpriteRenderer* m_dotSprite = nullptr;
    Ref<GameObject> m_dotObject;
    Vector3 m_pinPosition;
    bool m_spinning = false;
    float m_spinningStartTime = 0.0f;
    float m_spinAngle = 0.0f;  // degrees about the vertical axis, shown as a squeeze
    float m_idleAngle = 0.0f;
};

}  // namespace qw
