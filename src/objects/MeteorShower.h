#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace qw {

class GameObject;
class RandomStream;
class Texture;
class TrailRenderer;

// Decorative meteors streaking across the background: each flies on in its
// own direction and re-enters from the top once it leaves the bounds.
class MeteorShower : public Component {
public:
    struct Meteor {
        Ref<GameObject> Object;
        float Speed = 0.0f;
        Vector2 Direction;
        Ref<TrailRenderer> Trail;
    };

    static constexpr float s_trailTime = 1.0f;

    int Count = 50;
    float SpeedBase = 10.0f;
    float SpeedVariance = 5.0f;
    Rect PositionBounds;  // world space
    float PositionZ = 0.0f;
    Vector2 Direction{0.0f, -1.0f};
    float DirectionVariance = 0.0f;
    float Size = 0.5f;
    float SizeVariance = 0.5f;
    int Layer = 0;
    std::shared_ptr<Texture> Material;
    Color ColorStart = Color::White();
    Color ColorEnd = Color::Clear();
    // Where positions and speeds are drawn from; the global generator when unset.
    std::shared_ptr<RandomStream> Randomness;

    const std::vector<Meteor>& Meteors() const { return m_meteor; }

    void Start() override;
    void Update() override;

private:
    std::vector<Meteor> m_meteor;
};

}  // namespace qw
