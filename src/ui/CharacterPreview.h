#pragma once

#include "persist/PlayerAppearance.h"
#include "ui/Widget.h"

namespace qw {

struct FaceSprite;

// The character as the player dressed it, drawn in the interface: the body
// in its colour with the face, and the hat in its colour and the glasses
// when it has them, all from the character's own pictures. Parts can be
// left out (a hat sample shows only its hat). The drawing keeps one scale
// whichever hat is worn, so the preview does not jump between choices.
class CharacterPreview : public Widget {
public:
    PlayerAppearance Appearance;
    bool ShowBody = true;
    bool ShowFace = true;

protected:
    void DrawWidget(DrawList& list, const RenderView& view) const override;

private:
    // Draws `sprite` with the character's centre at `centre`, `unit` pixels a character unit.
    void DrawSprite(DrawList& list, const RenderView& view, const FaceSprite& sprite, Vector2 centre, float unit,
                    Color color) const;
};

}  // namespace qw
