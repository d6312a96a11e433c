#pragma once

#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/render/PixelBuffer.h"

namespace qw {

class Texture;
struct TouchItMaterialLook;

// The repeating textures of the material looks, drawn in code from each
// look's colours and pattern the first time it is asked for and shared by
// every object drawn with it. The texture carries the look's name.
class TouchItLookTextures {
public:
    static constexpr int s_size = 64;

    static std::shared_ptr<Texture> Get(const TouchItMaterialLook& look);
    // The pattern pixels; throws std::invalid_argument for an unknown pattern name.
    static PixelBuffer Draw(const std::string& pattern, Color base, Color patternColor);
    // Forgets every texture (the table was reloaded).
    static void Clear();
};

}  // namespace qw
