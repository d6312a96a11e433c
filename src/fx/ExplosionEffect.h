#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace qw {

class LineRenderer;
class MeshRenderer;
class Texture;

// A timed grow-and-fade: the object scales from a start to an end size and
// blends its colour, runs a callback shortly before the end and one at the
// end, and hides itself on the frame after.
class ExplosionEffect : public Component {
public:
    using Callback = std::function<void()>;
    using Curve = std::function<float(float)>;

    // Fraction of the duration (unscaled) at which the before-callback may run.
    static constexpr float s_beforeExplosionPoint = 0.9f;

    // Progress 0..1 to blend factor; straight lines unless set.
    Curve ScaleCurve = [](float t) { return t; };
    Curve ColorCurve = [](float t) { return t; };

    void Explode(Vector2 startScale, Vector2 endScale, Color startColor, Color endColor, float duration,
                 Callback onBeforeExplosion, Callback onExplosion);
    // Draws the closed outline with a line of its own, then explodes.
    void ExplodePoly(const std::vector<Vector2>& points, Vector2 startScale, Vector2 endScale, Color startColor,
                     Color endColor, float startWidth, float endWidth, std::shared_ptr<Texture> material,
                     float duration, Callback onBeforeExplosion, Callback onExplosion);
    void Pause(bool paused) { m_paused = paused; }
    bool IsExploding() const { return m_isExploding; }

    void Update() override;

private:
    Vector2 m_startScale{1.0f, 1.0f};
    Vector2 m_endScale{1.0f, 1.0f};
    float m_duration = 0.0f;
    float m_startTime = 0.0f;
    float m_startTimeUnscaled = 0.0f;
    bool m_isExploding = false;
    Callback m_onExplosion;
    Callback m_onBeforeExplosion;
    bool m_hasExploded = false;
    bool m_hasBeforeExploded = false;
    Ref<MeshRenderer> m_material;
    Color m_startColor;
    Color m_endColor;
    float m_startLineWidth = 0.0f;
    float m_endLineWidth = 0.0f;
    bool m_paused = false;
    Ref<LineRenderer> m_line;
};

}  // namespace qw
