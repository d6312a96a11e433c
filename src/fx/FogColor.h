#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace qw {

class MeshRenderer;

// Tints a fog plane with a random colour: drawn when it is made (its own,
// and for the first fog of the run the one every fog shares, from the global
// generator), applied to the plane's renderer before its first frame, the
// shared one when UseStaticColors.
class FogColor : public Component {
public:
    bool UseStaticColors = false;

    void Awake() override;
    void Start() override;

    Color color() const { return m_color; }
    static Color sharedColor() { return s_color; }

private:
    static Color RandomColor();

    static inline Color s_color = Color::White();
    static inline bool s_init = false;
    Color m_color = Color::White();
    MeshRenderer* m_renderer = nullptr;
};

}  // namespace qw
