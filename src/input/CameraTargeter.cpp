/*
 * Steers the camera rig for the level through static calls that look the rig up each time and do
 * nothing when it is gone. Targets are swapped on the rig directly, while zones are child objects
 * whose trigger component draws the view or, for a framed area, swaps the targets. Entering such
 * an area replaces the followed object with two corner points and leaving it brings the watched
 * character back. The rig reference, the cached targets, the entered areas and the offset
 * animation are shared static state, set up in Awake and cleared in OnDestroy.
 */
#include "input/CameraTargeter.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "input/CameraRig.h"
#include "input/CameraTriggerInfluence.h"
#include "level/CameraTuning.h"
#include "level/LevelCharacter.h"

namespace qw {

namespace {

// Full influence on both axes and no offset. The reference is to the object, so the rig can tell
// when it has been destroyed.
CameraTarget Followed(Transform& transform) {
    CameraTarget target;
    target.TargetObject = transform.gameObject().ref();
    return target;
}

}  // namespace

void CameraTargeter::Awake() {
    SingletonComponent<CameraTargeter>::Awake();
    // A duplicate stops here and leaves the shared state and the connections to the live instance.
    if (Instance() != this) {
        return;
    }
    s_proCamera = RefTo(CameraRig::Main());
    if (CameraRig* rig = Rig()) {
        rig->ZoomToFit().Enabled = false;
    }
    s_activeInfluences.clear();
    LevelCamera::Connect(this);
    EffectsCamera::Connect(this);
}

void CameraTargeter::OnDestroy() {
    // Only the live instance clears the shared state, so destroying a duplicate does not cut the
    // camera off.
    if (Instance() == this) {
        LevelCamera::Disconnect(this);
        EffectsCamera::Disconnect(this);
        s_proCamera.reset();
        s_cachedTargets.clear();
        s_activeInfluences.clear();
        s_moveOffset = false;
    }
    SingletonComponent<CameraTargeter>::OnDestroy();
}

void CameraTargeter::AddInfluenceZone(Transform& parent, float radius, Vector2 offset, Transform* target,
                                      float strength) {
    SetTriggerInfluence(parent, radius, offset, target, strength);
}

void CameraTargeter::AddFramedArea(Transform& parent, Vector2 offset, Vector2 size) {
    SetTriggerArea(parent, offset, size);
}

void CameraTargeter::MoveAfterFrame(bool afterFrame) {
    SetUpdateType(afterFrame ? CameraUpdateType::LateUpdate : CameraUpdateType::FixedUpdate);
}

void CameraTargeter::Update() {
    CameraRig* rig = Rig();
    CameraTarget* first = rig != nullptr ? rig->FirstTarget() : nullptr;
    // Without a target the return stays pending, but its clock runs on, because progress is
    // measured from the start time.
    if (!s_moveOffset || first == nullptr) {
        return;
    }
    const float t = (Time::unscaledTime() - s_moveOffsetStartTime) / CameraTuning::Game().OffsetReturnDuration;
    first->TargetOffset = Vector2::Lerp(s_moveOffsetCurrent, Vector2(), OffsetMovement(Clamp01(t)));
    if (t >= 1.0f) {
        s_moveOffset = false;
    }
}

CameraRig* CameraTargeter::Rig() {
    CameraRig* rig = s_proCamera.get();
    return rig != nullptr && !rig->isDestroyed() ? rig : nullptr;
}

bool CameraTargeter::ZoomToFit() {
    CameraRig* rig = Rig();
    return rig != nullptr && rig->ZoomToFit().Enabled;
}

void CameraTargeter::SetZoomToFit(bool zoomToFit) {
    if (CameraRig* rig = Rig()) {
        rig->ZoomToFit().Enabled = zoomToFit;
    }
}

bool CameraTargeter::HasMultipleTargets() {
    const CameraRig* rig = Rig();
    return rig != nullptr && rig->CameraTargets().size() > 1;
}

CameraUpdateType CameraTargeter::UpdateType() {
    const CameraRig* rig = Rig();
    return rig != nullptr ? rig->UpdateType : CameraUpdateType::FixedUpdate;
}

void CameraTargeter::SetUpdateType(CameraUpdateType type) {
    if (CameraRig* rig = Rig()) {
        rig->UpdateType = type;
    }
}

void CameraTargeter::SetTarget(Transform& transform) {
    ClearTargets();
    if (CameraRig* rig = Rig()) {
        rig->AddCameraTarget(Followed(transform));
    }
}

void CameraTargeter::AddTarget(Transform& transform) {
    CameraRig* rig = Rig();
    if (rig == nullptr || rig->HasCameraTarget(transform)) {
        return;
    }
    rig->AddCameraTarget(Followed(transform));
    // A second target needs the zoom to keep both in view. Removing targets does not switch it off
    // again; that takes SetZoomToFit.
    if (rig->CameraTargets().size() > 1) {
        rig->ZoomToFit().Enabled = true;
    }
}

void CameraTargeter::RemoveTarget(Transform& transform) {
    if (CameraRig* rig = Rig()) {
        rig->RemoveCameraTarget(transform);
    }
}

void CameraTargeter::ClearTargets() {
    if (CameraRig* rig = Rig()) {
        rig->RemoveAllCameraTargets();
    }
}

void CameraTargeter::RemoveAllTargets() {
    CameraRig* rig = Rig();
    if (rig == nullptr) {
        return;
    }
    rig->RemoveAllCameraTargets();
    // With the targets already gone, the midpoint is the rig's own position, so this only idles
    // the zoom and the shake. The next call does the moving, still held to the level and the lower
    // boundary.
    rig->Reset(true, false, true);
    rig->MoveCameraInstantlyToPosition({0.0f, 0.0f});
}

void CameraTargeter::Cleanup() {
    RemoveAllTargets();
    s_activeInfluences.clear();
}

// Leaves the rig without targets, so it idles and other code can place the camera. Each call
// replaces the cached list, so restore before caching again.
void CameraTargeter::CacheTargets() {
    CameraRig* rig = Rig();
    if (rig == nullptr) {
        return;
    }
    s_cachedTargets = rig->CameraTargets();
    rig->RemoveAllCameraTargets();
}

// Targets added since the caching are dropped, and cached ones destroyed meanwhile are skipped.
// The rest return with their offsets and influences.
void CameraTargeter::RestoreTargets() {
    CameraRig* rig = Rig();
    if (rig == nullptr) {
        return;
    }
    rig->RemoveAllCameraTargets();
    for (const CameraTarget& target : s_cachedTargets) {
        if (target.TargetTransform() != nullptr) {
            rig->AddCameraTarget(target);
        }
    }
    s_cachedTargets.clear();
}

// Reaches only the framed areas that EnterArea has listed, not the circular zones.
void CameraTargeter::SwitchInfluences(bool on) {
    for (const Ref<CameraTriggerInfluence>& influence : s_activeInfluences) {
        if (CameraTriggerInfluence* zone = influence.get()) {
            zone->SetEnabled(on);
            zone->gameObject().SetActive(on);
        }
    }
}

void CameraTargeter::DisableInfluences() { SwitchInfluences(false); }

void CameraTargeter::EnableInfluences() { SwitchInfluences(true); }

void CameraTargeter::SetOffset(Vector2 offset) {
    CameraRig* rig = Rig();
    if (CameraTarget* first = rig != nullptr ? rig->FirstTarget() : nullptr) {
        first->TargetOffset = offset;
    }
}

// Starts the return to zero that Update carries out, from the offset the first target has now.
void CameraTargeter::ClearOffset() {
    CameraRig* rig = Rig();
    const CameraTarget* first = rig != nullptr ? rig->FirstTarget() : nullptr;
    s_moveOffset = true;
    s_moveOffsetStartTime = Time::unscaledTime();
    s_moveOffsetCurrent = first != nullptr ? first->TargetOffset : Vector2();
}

void CameraTargeter::SetInfluence(Vector2 influence) {
    CameraRig* rig = Rig();
    if (CameraTarget* first = rig != nullptr ? rig->FirstTarget() : nullptr) {
        first->TargetInfluenceH = influence.x;
        first->TargetInfluenceV = influence.y;
    }
}

void CameraTargeter::SetTriggerInfluence(Transform& parent, float radius, Vector2 offset, Transform* target,
                                         float strength) {
    GameObject* zoneObject = parent.gameObject().scene().CreateObject("TriggerInfluence", &parent.gameObject());
    zoneObject->transform().SetLocalPosition(Vector3(offset, 0.0f));
    // The scale is the diameter: a radius of 3 gives 6 by 6. The focus below is the parent itself,
    // not the shifted zone centre.
    zoneObject->transform().SetLocalScale({2.0f * radius, 2.0f * radius});
    auto* zone = zoneObject->AddComponent<CameraTriggerInfluence>();
    zone->FocusPoint = parent.gameObject().ref();
    zone->InfluenceSmoothness = CameraTuning::Game().ZoneSmoothness;
    zone->ExclusiveInfluencePercentage = strength;
    zone->Shape = CameraTriggerInfluence::TriggerShape::Circle;
    if (target != nullptr) {
        zone->Target = target->gameObject().ref();
        zone->WatchTarget = true;
    }
}

void CameraTargeter::SetTriggerArea(Transform& parent, Vector2 offset, Vector2 size) {
    GameObject* areaObject = parent.gameObject().scene().CreateObject("TriggerArea", &parent.gameObject());
    areaObject->transform().SetLocalPosition(Vector3(offset, 0.0f));
    areaObject->transform().SetLocalScale(size);
    auto* area = areaObject->AddComponent<CameraTriggerInfluence>();
    area->FocusPoint = parent.gameObject().ref();
    area->InfluenceSmoothness = CameraTuning::Game().ZoneSmoothness;
    area->ExclusiveInfluencePercentage = 1.0f;
    area->Shape = CameraTriggerInfluence::TriggerShape::Rectangle;
    // The character is looked up once, when the area is made; a later one is not picked up here.
    if (GameObject* character = LevelCharacter::Current()) {
        area->Target = character->ref();
    }
    area->WatchTarget = true;
    area->OnEnteredTrigger = [area, size] { EnterArea(*area, size); };
    area->OnExitedTrigger = [area] { ExitArea(*area); };
}

// The two points sit at opposite corners: centre (10, 5) and size (8, 6) give (6, 2) and (14, 8).
// Their equal weights put the midpoint on the area's centre, and adding the second one turns on
// zoom to fit.
void CameraTargeter::EnterArea(CameraTriggerInfluence& area, Vector2 size) {
    s_activeInfluences.push_back(RefTo(&area));
    Scene& scene = area.gameObject().scene();
    const Vector2 centre = area.transform().position2D();
    GameObject* low = scene.CreateObject("FocusPoint1", &area.gameObject());
    low->transform().SetPosition(centre - size * 0.5f);
    GameObject* high = scene.CreateObject("FocusPoint2", &area.gameObject());
    high->transform().SetPosition(centre + size * 0.5f);
    s_focusPoint1 = low->ref();
    s_focusPoint2 = high->ref();
    SetTarget(low->transform());
    AddTarget(high->transform());
}

// Undoes EnterArea's targets but leaves zoom to fit on. If the character is gone no target is set,
// and the rig drops the destroyed points on its next move.
void CameraTargeter::ExitArea(CameraTriggerInfluence& area) {
    std::erase_if(s_activeInfluences, [&](const Ref<CameraTriggerInfluence>& r) { return r.get() == &area; });
    for (Ref<GameObject>* point : {&s_focusPoint1, &s_focusPoint2}) {
        if (GameObject* o = point->get()) {
            o->Destroy();
        }
        point->reset();
    }
    if (GameObject* character = area.Target.get(); character != nullptr && !character->isDestroyed()) {
        SetTarget(character->transform());
    }
}

void CameraTargeter::MoveCameraInstantlyToPosition(Vector2 position) {
    if (CameraRig* rig = Rig()) {
        rig->MoveCameraInstantlyToPosition(position);
    }
}

void CameraTargeter::UpdateScreenSize(float size) {
    if (CameraRig* rig = Rig()) {
        rig->UpdateScreenSize(size, 0.0f);
    }
}

// The size the camera shows now, including any zoom to fit, unlike the rig's resting ScreenSize.
// Falls back to the main camera, then to 0.
float CameraTargeter::GetScreenSize() {
    if (const CameraRig* rig = Rig()) {
        return rig->GameCamera()->orthographicSize();
    }
    const Camera* camera = Camera::Main();
    return camera != nullptr ? camera->orthographicSize() : 0.0f;
}

}  // namespace qw
