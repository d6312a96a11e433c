#pragma once

#include <memory>

#include "engine/Math.h"

namespace qw {

class Texture;

// How a background material draws its texture.
enum class ProcShader {
    UnlitTextured,     // opaque: the texture's alpha is ignored
    UnlitTransparent,  // the texture's alpha lets what is behind through
    Sprite,            // as transparent, tinted by the material's colour
};

// A texture with the way it is drawn, shared by every background piece
// made with it; a piece that changes the colour keeps a copy of its own.
struct ProcMaterial {
    ProcShader Shader = ProcShader::UnlitTextured;
    std::shared_ptr<Texture> MainTexture;
    Vector2 TextureScale{1.0f, 1.0f};
    Color TintColor = Color::White();  // the tint of the sprite shader
};

}  // namespace qw
