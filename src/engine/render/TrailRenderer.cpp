/*
 * Turns an object's recent positions into a fading stroke. LateUpdate drops and adds stored
 * points; Bounds and Draw read them through Samples, so both work from the same path. Neither
 * alters the stored points.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace qw {

TrailRenderer::TrailRenderer() : StrokeRenderer(0.2f, 0.0f, Color::White(), Color::White().WithAlpha(0.0f)) {}

void TrailRenderer::LateUpdate() {
    const float now = Time::time();
    // Points are stored in time order, so this stops at the first young one. It precedes the
    // emitting check so a stopped trail still fades out.
    while (!m_points.empty() && now - m_points.front().birth > m_time) {
        m_points.pop_front();
    }
    if (!m_emitting) {
        return;
    }
    const Vector2 here = transform().position2D();
    // Measured from the last stored point, so slow movement adds up: at 0.1, steps of 0.04 store
    // on the third.
    if (m_points.empty() || Vector2::Distance(m_points.back().position, here) >= m_minVertexDistance) {
        m_points.push_back({here, now});
    }
}

std::vector<TrailRenderer::Sample> TrailRenderer::Samples() const {
    std::vector<Sample> out(m_points.begin(), m_points.end());
    if (m_emitting && !out.empty()) {
        // The ribbon always reaches the object, even between recorded points.
        const Vector2 here = transform().position2D();
        // Skipping an equal position avoids a zero-length last segment.
        if (here != out.back().position) {
            out.push_back({here, Time::time()});
        }
    }
    return out;
}

std::optional<Rect> TrailRenderer::Bounds() const {
    const std::vector<Sample> samples = Samples();
    if (samples.size() < 2) {
        return std::nullopt;
    }
    std::vector<Vector2> positions;
    positions.reserve(samples.size());
    for (const Sample& s : samples) {
        positions.push_back(s.position);
    }
    return BoundsOf(positions, Reach());
}

void TrailRenderer::Draw(DrawList& list, const RenderView& view) const {
    const std::vector<Sample> samples = Samples();
    const float now = Time::time();
    std::vector<StrokeBuilder::Point> stroke;
    stroke.reserve(samples.size());
    for (const Sample& s : samples) {
        // Age 0.5 of 2 seconds gives 0.25; a zero lifetime gives 1 rather than dividing by zero.
        const float life = m_time > 0.0f ? Clamp01((now - s.birth) / m_time) : 1.0f;
        stroke.push_back({s.position, Lerp(startWidth(), endWidth(), life), Color::Lerp(startColor(), endColor(), life)});
    }
    DrawStroke(list, view, stroke, false);
}

}  // namespace qw
