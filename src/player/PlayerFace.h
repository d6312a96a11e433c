#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "player/PlayerFaceExpression.h"

namespace qw {

class GameObject;
class SpriteRenderer;
struct FaceSprite;
struct PlayerAppearance;

// The character's face: an expression sprite that reacts to what happens,
// blinks now and then and looks along the aim, with the hat and decoration
// the player chose. Lives on the child "PlayerFace" of the character.
class PlayerFace : public Component {
public:
    // Builds "PlayerFace" under the character's object with its face, hat and
    // decoration children.
    static PlayerFace* Create(GameObject& obj, const PlayerAppearance& appearance);

    // Shows an expression for its set time, unless it is already shown, an
    // expression that may not be interrupted is running, or the face has no
    // sprite yet.
    void ChangeFace(PlayerFaceExpression expression);
    // Looks along `direction` (normalised, screen space) at once; the look
    // eases back to the centre once no look has come for s_faceMoveDuration.
    void MoveFace(Vector2 direction);

    PlayerFaceExpression expression() const { return m_expression; }
    Vector2 faceMoveOffset() const { return m_faceMoveOffset; }
    SpriteRenderer* renderer() const { return m_renderer.get(); }

    Ref<GameObject> Hat;
    Ref<GameObject> Face;
    Ref<GameObject> Glasses;
    Color HatColor = Color::Black();

    static constexpr float s_faceMoveDuration = 1.0f;
    static constexpr float s_blinkDelay = 8.0f;
    // Look offset per unit of aim, its shrink per frame while easing back and
    // the length under which it snaps to the centre.
    static constexpr float s_lookDistance = 0.35f;
    static constexpr float s_lookReturn = 0.9f;
    static constexpr float s_lookSnap = 0.05f;
    // Scale of the face and hat objects: their sprites are sized to match.
    static constexpr float s_spriteScale = 0.25f;
    static constexpr float s_faceDepth = -5.0f;
    static constexpr float s_hatDepth = -7.0f;
    static constexpr float s_decorationDepth = -1.0f;

    void Start() override;
    void Update() override;

private:
    // A sprite renderer on `object` (drawn at s_spriteScale) showing `sprite`
    // at the size it was drawn for.
    static SpriteRenderer* AddSprite(GameObject& object, const FaceSprite& sprite);

    Ref<SpriteRenderer> m_renderer;
    float m_faceChangeStartTime = 0.0f;
    bool m_faceChangeRunning = false;
    float m_faceChangeDuration = 0.0f;
    bool m_faceInterruptable = true;
    PlayerFaceExpression m_expression = PlayerFaceExpression::Normal;
    float m_faceMoveStartTime = 0.0f;
    bool m_faceMoveRunning = false;
    Vector2 m_faceMoveOffset;
};

}  // namespace qw
