/*
 * Spawns Count trail-drawing child objects at random spots within PositionBounds, then moves them
 * every frame and sends each back to the top edge once it has left the bounds. Start fills the
 * list that Update walks, and both draw their random numbers from Randomness when it is set.
 */
#include "objects/MeteorShower.h"

#include <optional>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/RandomStream.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/render/TrailRenderer.h"

namespace qw {

namespace {

// Uniform in [-spread / 2, spread / 2].
float Around(float spread) { return Random::Range(-spread / 2.0f, spread / 2.0f); }

}  // namespace

void MeteorShower::Start() {
    // Declared outside the loop so that it lasts for all the draws in Start; it stays empty when
    // there is no stream.
    std::optional<RandomStream::Use> use;
    if (Randomness) {
        use.emplace(*Randomness);
    }
    const Rect& b = PositionBounds;
    for (int i = 0; i < Count; ++i) {
        GameObject* object = gameObject().scene().CreateObject("Meteor", &gameObject());
        object->SetLayer(Layer);
        Meteor meteor;
        meteor.Object = object->ref();
        // With the defaults 10 and 5, speeds lie between 7.5 and 12.5.
        meteor.Speed = SpeedBase + Around(SpeedVariance);
        meteor.Direction = Direction + Vector2(Around(DirectionVariance), Around(DirectionVariance));
        const Vector2 at(Random::Range(b.x, b.x + b.width), Random::Range(b.y, b.y + b.height));
        object->transform().SetPosition(Vector3(at, PositionZ));
        auto* trail = object->AddComponent<TrailRenderer>();
        trail->SetTime(s_trailTime);
        trail->SetWidth(Size + Around(SizeVariance), 0.0f);
        trail->SetTexture(Material);
        trail->SetColors(ColorStart, ColorEnd);
        meteor.Trail = RefTo(trail);
        m_meteor.push_back(std::move(meteor));
    }
}

void MeteorShower::Update() {
    const Rect& b = PositionBounds;
    for (Meteor& meteor : m_meteor) {
        GameObject* object = meteor.Object.get();
        // A meteor whose object is gone is skipped, not replaced.
        if (object == nullptr) {
            continue;
        }
        Transform& t = object->transform();
        // A distance per rendered frame, so meteors stop when time stops.
        const Vector2 p = t.position2D() + meteor.Direction.Normalized() * meteor.Speed * Time::timeScale();
        t.SetPosition(Vector3(p, t.position().z));
        if (!b.Contains(p)) {
            std::optional<RandomStream::Use> use;
            if (Randomness) {
                use.emplace(*Randomness);
            }
            t.SetPosition(Vector3(Random::Range(b.x, b.x + b.width), b.y + b.height, PositionZ));
            if (TrailRenderer* trail = meteor.Trail.get()) {
                // Without this the trail would streak from the exit point to the new position.
                trail->Clear();
            }
        }
    }
}

}  // namespace qw
