#pragma once

#include <deque>
#include <vector>

#include "engine/render/StrokeRenderer.h"

namespace qw {

// A ribbon through the object's recent world positions. Each point lives
// `time` seconds; width and colour go from start (newest) to end (oldest)
// over a point's life.
class TrailRenderer : public StrokeRenderer {
public:
    TrailRenderer();

    float time() const { return m_time; }
    void SetTime(float seconds) { m_time = seconds; }
    float minVertexDistance() const { return m_minVertexDistance; }
    void SetMinVertexDistance(float distance) { m_minVertexDistance = distance; }
    bool emitting() const { return m_emitting; }
    void SetEmitting(bool emitting) { m_emitting = emitting; }

    // Forgets every recorded point (after a teleport, say).
    void Clear() { m_points.clear(); }
    size_t positionCount() const { return m_points.size(); }

    void LateUpdate() override;
    std::optional<Rect> Bounds() const override;
    void Draw(DrawList& list, const RenderView& view) const override;

private:
    struct Sample {
        Vector2 position;
        float birth = 0.0f;
    };
    // Recorded points oldest first, then the object's current position.
    std::vector<Sample> Samples() const;

    std::deque<Sample> m_points;
    float m_time = 1.0f;
    float m_minVertexDistance = 0.1f;
    bool m_emitting = true;
};

}  // namespace qw
