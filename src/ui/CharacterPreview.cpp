/*
 * Draws the dressed character in a widget as layers: outline and body disc, then face, glasses and
 * hat. DrawWidget first finds the area that must fit, in character units around the body's centre,
 * derives one scale and centre from it, and passes each sprite to DrawSprite, which places it by
 * its pivot. No result is kept between draws, so setting Appearance is enough to change the
 * picture.
 */
#include "ui/CharacterPreview.h"

#include <algorithm>
#include <cmath>

#include "player/FaceSprites.h"
#include "ui/UIArt.h"

namespace qw {

namespace {

// Where a picture lies around the character's centre, in character units (y up).
Rect PartRect(const FaceSprite& sprite) {
    // The pivot is a fraction of the size: a sprite of 2 by 1 with pivot 0.5, 0.5 lies at -1,
    // -0.5.
    return {-sprite.pivot.x * sprite.size.x, -sprite.pivot.y * sprite.size.y, sprite.size.x, sprite.size.y};
}

Rect Union(const Rect& a, const Rect& b) {
    const float left = std::min(a.x, b.x);
    const float bottom = std::min(a.y, b.y);
    return {left, bottom, std::max(a.x + a.width, b.x + b.width) - left, std::max(a.y + a.height, b.y + b.height) - bottom};
}

}  // namespace

void CharacterPreview::DrawSprite(DrawList& list, const RenderView& view, const FaceSprite& sprite, Vector2 centre,
                                  float unit, Color color) const {
    if (sprite.texture == nullptr) {
        return;
    }
    const Rect part = PartRect(sprite);
    // Screen y runs down, so the sprite's upper edge, part.y + part.height, gives the rectangle's
    // y. With centre.y 200, unit 50, part.y 0.5 and height 1.2 it spans 115 to 175.
    const Rect rect{centre.x + part.x * unit, centre.y - (part.y + part.height) * unit, part.width * unit, part.height * unit};
    DrawTexture(list, view, sprite.texture, rect, color.WithAlpha(color.a * EffectiveAlpha()));
}

void CharacterPreview::DrawWidget(DrawList& list, const RenderView& view) const {
    const FaceSprites* sprites = FaceSprites::Current();
    const Rect& r = ScreenRect();
    if (sprites == nullptr || r.width < 1.0f || r.height < 1.0f) {
        return;
    }
    const FaceSprite* glasses = Appearance.HasDecoration ? sprites->GetPlayerDecoration(Appearance.DecorationSpriteName) : nullptr;
    const FaceSprite* hat = Appearance.HasHat ? sprites->GetPlayerHat(Appearance.HatSpriteName) : nullptr;
    // With the body, room for the body and every hat: one scale whatever is worn. A part
    // alone fills the widget.
    Rect extent{-1.0f, -1.0f, 2.0f, 2.0f};
    if (ShowBody) {
        for (const FaceSprite* each : {&sprites->PlayerHat1, &sprites->PlayerHat2, &sprites->PlayerHat3}) {
            extent = Union(extent, PartRect(*each));
        }
    } else if (hat != nullptr || glasses != nullptr) {
        extent = PartRect(hat != nullptr ? *hat : *glasses);
        if (hat != nullptr && glasses != nullptr) {
            extent = Union(extent, PartRect(*glasses));
        }
    }
    const float unit = std::min(r.width / extent.width, r.height / extent.height);
    // Puts the middle of the extent, not the body, at the middle of the widget; the y term is
    // added because of the flip. A widget of 270 by 270 at 0, 0 and an extent of -1, -1, 2, 2.7
    // give unit 100 and centre 135, 170, so the drawing runs exactly from 0 to 270 in height.
    const Vector2 centre{r.x + r.width * 0.5f - (extent.x + extent.width * 0.5f) * unit,
                         r.y + r.height * 0.5f + (extent.y + extent.height * 0.5f) * unit};
    if (ShowBody) {
        // Rounded so the disc is requested at a whole pixel size: a unit of 46.4 gives radius 46,
        // an outline of 96 and a body of 92 inside it.
        const float radius = std::round(unit);
        if (const auto disc = UIArt::Icon("disc", static_cast<int>(radius * 2.0f + 4.0f))) {
            const Rect outline{centre.x - radius - 2.0f, centre.y - radius - 2.0f, radius * 2.0f + 4.0f, radius * 2.0f + 4.0f};
            DrawTexture(list, view, disc, outline, Color(0.12f, 0.14f, 0.2f, 0.35f * EffectiveAlpha()));
            const Color body = Appearance.PlayerColor;
            DrawTexture(list, view, disc,
                        {outline.x + 2.0f, outline.y + 2.0f, outline.width - 4.0f, outline.height - 4.0f},
                        body.WithAlpha(EffectiveAlpha()));
        }
    }
    if (ShowFace) {
        DrawSprite(list, view, sprites->PlayerFaceNormal, centre, unit, Color::White());
    }
    if (glasses != nullptr) {
        DrawSprite(list, view, *glasses, centre, unit, Color::White());
    }
    if (hat != nullptr) {
        DrawSprite(list, view, *hat, centre, unit, Appearance.HatColor);
    }
}

}  // namespace qw
