#pragma once

#include <initializer_list>
#include <vector>

#include "engine/Math.h"

namespace qw {

// Colours keyed along 0..1, blended linearly between keys; before the first
// key and after the last the end colours hold.
class ColorGradient {
public:
    struct Key {
        float time = 0.0f;
        Color color;
    };

    ColorGradient() = default;
    // From `from` at 0 to `to` at 1.
    ColorGradient(Color from, Color to);
    // Keys in any order; they are kept sorted by time.
    ColorGradient(std::initializer_list<Key> keys);
    explicit ColorGradient(std::vector<Key> keys);

    Color Evaluate(float t) const;
    bool empty() const { return m_keys.empty(); }

private:
    std::vector<Key> m_keys;
};

}  // namespace qw
