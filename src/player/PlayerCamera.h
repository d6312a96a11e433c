#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace qw {

class Camera;
class GameObject;

// Keeps the main camera on the character until the camera rig takes over:
// it follows the mean of its targets plus a look-ahead offset, framing all
// of them when there are several. Lives on the main camera's object and is
// added there by the first SetTarget.
class PlayerCamera : public Component {
public:
    // Half view height while following one target.
    static constexpr float s_followSize = 11.0f;
    // Fraction of the remaining way covered per second of unscaled time.
    static constexpr float s_followRate = 6.0f;
    static constexpr float s_fitMargin = 1.1f;

    static void SetTarget(GameObject& target);
    static void AddTarget(GameObject& target);
    static bool HasMultipleTargets();
    static void CacheTargets();
    static void RestoreTargets();
    static void SetOffset(Vector2 offset);
    static void ClearOffset();
    static void MoveCameraInstantlyToPosition();

    void LateUpdate() override;
    void OnDestroy() override;

private:
    // The instance on the main camera, created when missing; none without a camera.
    static PlayerCamera* Get();
    void Aim(float blend);

    static inline PlayerCamera* s_instance = nullptr;
    std::vector<Ref<GameObject>> m_targets;
    std::vector<Ref<GameObject>> m_cachedTargets;
    Vector2 m_offset;
};

}  // namespace qw
