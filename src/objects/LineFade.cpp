#include "objects/LineFade.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/LineRenderer.h"

namespace qw {

void LineFade::Start() {
    m_line = gameObject().GetComponent<LineRenderer>();
    if (m_line != nullptr) {
        m_from = m_line->startColor();
    }
    m_to = FadeToColor;
    m_startTime = Time::time();
}

void LineFade::Update() {
    if (m_line == nullptr) {
        return;
    }
    // Scaled time over a scaled duration: the pulse keeps its real-time pace in slow motion.
    const float span = FadeDuration * Time::timeScale();
    const float t = span > 0.0f ? (Time::time() - m_startTime) / span : 1.0f;
    const Color c = Color::Lerp(m_from, m_to, Clamp01(t));
    m_line->SetColors(c, c);
    if (t >= 1.0f) {
        std::swap(m_from, m_to);
        m_startTime = Time::time();
    }
}

}  // namespace qw
