/*
 * Looks up a colour along sorted keys by finding the first key at or after t and blending from the
 * key before it. With no keys the answer is white.
 */
#include "fx/ColorGradient.h"

#include <algorithm>

namespace qw {

ColorGradient::ColorGradient(Color from, Color to) : m_keys{{0.0f, from}, {1.0f, to}} {}

ColorGradient::ColorGradient(std::initializer_list<Key> keys) : ColorGradient(std::vector<Key>(keys)) {}

ColorGradient::ColorGradient(std::vector<Key> keys) : m_keys(std::move(keys)) {
    // Stable, so keys of equal time keep their given order and make a hard colour step there.
    std::stable_sort(m_keys.begin(), m_keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

Color ColorGradient::Evaluate(float t) const {
    if (m_keys.empty()) {
        return Color::White();
    }
    if (t <= m_keys.front().time) {
        return m_keys.front().color;
    }
    for (size_t i = 1; i < m_keys.size(); ++i) {
        const Key& b = m_keys[i];
        if (t <= b.time) {
            const Key& a = m_keys[i - 1];
            const float span = b.time - a.time;
            return Color::Lerp(a.color, b.color, span > 0.0f ? (t - a.time) / span : 1.0f);
        }
    }
    return m_keys.back().color;
}

}  // namespace qw
