#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace qw {

class GameObject;

// A camera zone: a circle or rectangle the size of its object's scale,
// centred on the object. While the watched point is inside, the rig pulls
// the camera towards FocusPoint; fully within the exclusive share of the
// zone (measured from the centre) the camera heads for the focus point
// alone. The pull eases in and out with InfluenceSmoothness.
class CameraTriggerInfluence : public Component {
public:
    enum class TriggerShape { Circle, Rectangle };

    Ref<GameObject> FocusPoint;
    float InfluenceSmoothness = 0.8f;  // scaled seconds
    float ExclusiveInfluencePercentage = 0.25f;
    TriggerShape Shape = TriggerShape::Circle;
    // Watched instead of the targets' midpoint when set.
    Ref<GameObject> Target;
    bool WatchTarget = false;
    std::function<void()> OnEnteredTrigger;
    std::function<void()> OnExitedTrigger;

    // The enabled zones on active objects, in the order they were enabled.
    static const std::vector<CameraTriggerInfluence*>& Enabled() { return s_enabled; }

    // Notes entering and leaving, eases the pull and returns `goal` drawn
    // towards the focus point by it.
    Vector2 Influence(Vector2 goal, Vector2 targetsMidPoint, float dt);
    bool IsInside() const { return m_inside; }
    float Pull() const { return m_pull; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // 0 outside, rising to 1 at the exclusive part; negative when outside.
    float Depth(Vector2 point) const;
    void Unregister();

    static inline std::vector<CameraTriggerInfluence*> s_enabled;
    float m_pull = 0.0f;
    bool m_inside = false;
};

}  // namespace qw
