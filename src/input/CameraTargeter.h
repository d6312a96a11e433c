#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SingletonComponent.h"
#include "fx/EffectsCamera.h"
#include "input/CameraTarget.h"
#include "input/CameraUpdateType.h"
#include "level/LevelCamera.h"

namespace qw {

class CameraRig;
class CameraTriggerInfluence;
class GameObject;
class Transform;

// The game's one way to the camera rig on the main camera. Everything is
// class-wide; the scene instance eases the look-ahead offset back home and
// answers the level's and the effects' camera hooks.
class CameraTargeter : public SingletonComponent<CameraTargeter>, public LevelCamera, public EffectsCamera {
public:
    static bool ZoomToFit();
    static void SetZoomToFit(bool zoomToFit);
    static bool HasMultipleTargets();
    static CameraUpdateType UpdateType();
    static void SetUpdateType(CameraUpdateType type);

    static void SetTarget(Transform& transform);
    // A second target turns zoom-to-fit on; a transform already followed changes nothing.
    static void AddTarget(Transform& transform);
    static void RemoveTarget(Transform& transform);
    static void ClearTargets();
    static void RemoveAllTargets();
    static void Cleanup();
    static void CacheTargets();
    static void RestoreTargets();
    static void DisableInfluences();
    static void EnableInfluences();

    // Look-ahead: the first target's offset, set at once and eased back to none.
    static void SetOffset(Vector2 offset);
    static void ClearOffset();
    static void SetInfluence(Vector2 influence);

    static void SetTriggerInfluence(Transform& parent, float radius, Vector2 offset, Transform* target,
                                    float strength);
    static void SetTriggerArea(Transform& parent, Vector2 offset, Vector2 size);

    static void MoveCameraInstantlyToPosition(Vector2 position);
    static void UpdateScreenSize(float size);
    static float GetScreenSize();

    static const std::vector<Ref<CameraTriggerInfluence>>& ActiveInfluences() { return s_activeInfluences; }

    void AddInfluenceZone(Transform& parent, float radius, Vector2 offset, Transform* target,
                          float strength) override;
    void AddFramedArea(Transform& parent, Vector2 offset, Vector2 size) override;
    void JumpTo(Vector2 position) override { MoveCameraInstantlyToPosition(position); }
    void FrameAllTargets(bool on) override { SetZoomToFit(on); }
    void MoveAfterFrame(bool afterFrame) override;
    void DropTargets() override { Cleanup(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static CameraRig* Rig();
    static void SwitchInfluences(bool on);
    static void EnterArea(CameraTriggerInfluence& area, Vector2 size);
    static void ExitArea(CameraTriggerInfluence& area);
    // Share of the way home the offset has come at fraction t of the return.
    static float OffsetMovement(float t) { return t * t * (3.0f - 2.0f * t); }

    static inline Ref<CameraRig> s_proCamera;
    static inline bool s_moveOffset = false;
    static inline float s_moveOffsetStartTime = 0.0f;
    static inline Vector2 s_moveOffsetCurrent;
    static inline Ref<GameObject> s_focusPoint1;
    static inline Ref<GameObject> s_focusPoint2;
    static inline std::vector<CameraTarget> s_cachedTargets;
    static inline std::vector<Ref<CameraTriggerInfluence>> s_activeInfluences;
};

}  // namespace qw
