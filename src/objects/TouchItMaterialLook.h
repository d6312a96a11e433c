#pragma once

#include <string>

#include "engine/Math.h"

namespace qw {

// The surface look of a mesh, as data: a base colour and a generated
// pattern drawn over it in the pattern colour. Tiling comes from the
// material that uses the look (TextureSize, TextureOffset).
struct TouchItMaterialLook {
    std::string Name;
    Color BaseColor = Color::White();
    Color PatternColor = Color::Clear();
    std::string Texture = "solid";  // a pattern TouchItLookTextures draws (solid, rough, plates, blocks...)
};

}  // namespace qw
