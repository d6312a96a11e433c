#pragma once

#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/render/Texture.h"

namespace qw {

// A picture of the face, a hat or a decoration with where it sits: `size`
// in character units (the character's circle has radius 1) and the `pivot`
// that goes on the owning object, as a fraction of the size (it may lie
// outside the picture: a hat sits above the character's centre).
struct FaceSprite {
    std::shared_ptr<Texture> texture;
    Vector2 size;
    Vector2 pivot{0.5f, 0.5f};

    const std::string& name() const { return texture->name(); }
};

}  // namespace qw
