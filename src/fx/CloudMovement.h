#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace qw {

class GameObject;
class RandomStream;

// Drifts the clouds of a group (its children), each at its own speed, and
// wraps one that leaves the position ranges (world units) round to the
// other side. Speeds and ranges are set before the first frame.
class CloudMovement : public Component {
public:
    Vector2 XSpeed{0.0f, 2.0f};  // range of a cloud's speed, world units per second
    Vector2 YSpeed{0.0f, 0.0f};
    Vector2 XPositionRange{-1000.0f, 1000.0f};
    Vector2 YPositionRange{-1000.0f, 1000.0f};
    // Where the speeds are drawn from; the global generator when unset.
    std::shared_ptr<RandomStream> Randomness;

    void Start() override;
    void Update() override;

    int count() const { return m_count; }

private:
    int m_count = 0;
    std::vector<Ref<GameObject>> m_clouds;
    std::vector<Vector3> m_movement;
};

}  // namespace qw
