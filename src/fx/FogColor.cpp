/*
 * Draws colours as the fog is created and tints its mesh later, in Start, which leaves time to set
 * UseStaticColors in between.
 */
#include "fx/FogColor.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/render/MeshRenderer.h"

namespace qw {

Color FogColor::RandomColor() {
    const float r = Random::Value();
    const float g = Random::Value();
    const float b = Random::Value();
    return {r, g, b, 1.0f};
}

void FogColor::Awake() {
    // Drawn even when the shared colour is used: the first fog takes six random values, later ones
    // three.
    m_color = RandomColor();
    if (!s_init) {
        s_init = true;
        s_color = RandomColor();
    }
}

void FogColor::Start() {
    m_renderer = gameObject().GetComponent<MeshRenderer>();
    if (m_renderer != nullptr) {
        m_renderer->SetColor(UseStaticColors ? s_color : m_color);
    }
}

}  // namespace qw
