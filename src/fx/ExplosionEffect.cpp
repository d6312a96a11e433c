/*
 * Runs a grow-and-fade with two ways in: Explode records the run and activates the object, and
 * ExplodePoly first sets up a line outline and then calls Explode. Update does the rest on two
 * clocks: size, colour and line width follow scaled time, while the callbacks and the end follow
 * unscaled time. In slow motion a run therefore ends on time but before reaching its end size.
 */
#include "fx/ExplosionEffect.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"

namespace qw {

void ExplosionEffect::Explode(Vector2 startScale, Vector2 endScale, Color startColor, Color endColor, float duration,
                              Callback onBeforeExplosion, Callback onExplosion) {
    m_hasExploded = false;
    m_hasBeforeExploded = false;
    m_isExploding = true;
    m_startScale = startScale;
    m_endScale = endScale;
    m_startColor = startColor;
    m_endColor = endColor;
    m_duration = duration;
    m_onBeforeExplosion = std::move(onBeforeExplosion);
    m_onExplosion = std::move(onExplosion);
    m_startTime = Time::time();
    m_startTimeUnscaled = Time::unscaledTime();
    transform().SetLocalScale(startScale);
    gameObject().SetActive(true);
    m_material = RefTo(gameObject().GetComponent<MeshRenderer>());
}

void ExplosionEffect::ExplodePoly(const std::vector<Vector2>& points, Vector2 startScale, Vector2 endScale,
                                  Color startColor, Color endColor, float startWidth, float endWidth,
                                  std::shared_ptr<Texture> material, float duration, Callback onBeforeExplosion,
                                  Callback onExplosion) {
    LineRenderer* line = gameObject().GetComponent<LineRenderer>();
    // An object that is used again keeps its line, so a second call does not stack another
    // renderer.
    if (line == nullptr) {
        line = gameObject().AddComponent<LineRenderer>();
    }
    // Points are local to the object, so the outline grows with the scale Update sets.
    line->SetUseWorldSpace(false);
    line->SetPoints(points);
    line->SetWidth(startWidth);
    line->SetColors(startColor, startColor);
    line->SetTexture(std::move(material));
    line->SetLoop(true);
    m_line = RefTo(line);
    m_startLineWidth = startWidth;
    m_endLineWidth = endWidth;
    Explode(startScale, endScale, startColor, endColor, duration, std::move(onBeforeExplosion), std::move(onExplosion));
}

void ExplosionEffect::Update() {
    if (m_paused) {
        return;
    }
    // Hiding waits one Update, so the last size and colour stay up for a frame after the end.
    if (m_hasExploded) {
        gameObject().SetActive(false);
        m_hasExploded = false;
        return;
    }
    if (!m_isExploding) {
        return;
    }
    // A duration of 0 counts as finished, which avoids dividing by zero.
    const float t = m_duration > 0.0f ? (Time::time() - m_startTime) / m_duration : 1.0f;
    transform().SetLocalScale(Vector2::Lerp(m_startScale, m_endScale, ScaleCurve(Clamp01(t))));
    if (m_startColor != m_endColor) {
        const Color c = Color::Lerp(m_startColor, m_endColor, ColorCurve(Clamp01(t)));
        if (MeshRenderer* mesh = m_material.get()) {
            mesh->SetColor(c);
        }
        if (LineRenderer* line = m_line.get()) {
            line->SetColors(c, c);
        }
    }
    if (LineRenderer* line = m_line.get(); line != nullptr && m_startLineWidth != m_endLineWidth) {
        line->SetWidth(Lerp(m_startLineWidth, m_endLineWidth, Clamp01(t)));
    }
    const float u = m_duration > 0.0f ? (Time::unscaledTime() - m_startTimeUnscaled) / m_duration : 1.0f;
    // The window is open at both ends: a long frame that takes u from 0.85 to 1.02 skips this
    // callback, as does a duration of 0.
    if (u > s_beforeExplosionPoint && u < 1.0f && !m_hasBeforeExploded) {
        m_hasBeforeExploded = true;
        if (m_onBeforeExplosion) {
            m_onBeforeExplosion();
        }
    }
    if (u >= 1.0f) {
        // The flags change before the callback, so IsExploding() is already false inside it.
        m_isExploding = false;
        m_hasExploded = true;
        if (m_onExplosion) {
            m_onExplosion();
        }
    }
}

}  // namespace qw
