#pragma once

#include <string>

namespace qw {

// Contact properties of a collider.
struct TouchItMaterialPhysics {
    std::string Name;
    float Friction = 0.4f;
    float Bounciness = 0.0f;
};

}  // namespace qw
