/*
 * Builds the character's face objects and drives the expression and the look on them. Create makes
 * the object tree, and Start later adds the face sprite that ChangeFace needs, so expressions
 * requested before then are dropped. Update ends timed expressions, starts blinks and eases the
 * look back, while ChangeFace and MoveFace only set the state and stamp the time it counts from.
 * The expression and the look keep separate timers and do not affect each other.
 */
#include "player/PlayerFace.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "persist/PlayerAppearance.h"
#include "player/FaceSprites.h"
#include "player/PlayerController.h"

namespace qw {

namespace {

// The member pointer names a sprite slot, not a sprite, so the table can be constant while the
// sprite set is looked up when it is needed.
struct ExpressionInfo {
    PlayerFaceExpression expression;
    FaceSprite FaceSprites::*sprite;
    float duration;
    bool interruptable;
};

// Rows must stay in the order of the enum values, because InfoOf uses the value as the index.
// Normal lasts 0 seconds, so it stops counting as a running change at the next Update and blocks
// nothing.
constexpr ExpressionInfo kExpressions[] = {
    {PlayerFaceExpression::Normal, &FaceSprites::PlayerFaceNormal, 0.0f, true},
    {PlayerFaceExpression::Smile, &FaceSprites::PlayerFaceSmile, 4.0f, false},
    {PlayerFaceExpression::Hit, &FaceSprites::PlayerFaceHit, 1.5f, true},
    {PlayerFaceExpression::Yell, &FaceSprites::PlayerFaceYell, 2.5f, true},
    {PlayerFaceExpression::Blink, &FaceSprites::PlayerFaceBlink, 0.5f, true},
    {PlayerFaceExpression::Sad, &FaceSprites::PlayerFaceSad, 4.0f, false},
};

const ExpressionInfo& InfoOf(PlayerFaceExpression expression) {
    return kExpressions[static_cast<int>(expression)];
}

const FaceSprites* FaceData() { return FaceSprites::Current(); }

}  // namespace

SpriteRenderer* PlayerFace::AddSprite(GameObject& object, const FaceSprite& sprite) {
    auto* renderer = object.AddComponent<SpriteRenderer>();
    renderer->SetSortingLayer(PlayerController::s_drawLayer);
    renderer->SetTexture(sprite.texture);
    // Cancels the scale of the object: a sprite 1 unit wide is set to 1 / 0.25 = 4 and drawn at 4
    // * 0.25 = 1.
    renderer->SetSize(sprite.size / s_spriteScale);
    renderer->SetPivot(sprite.pivot);
    return renderer;
}

PlayerFace* PlayerFace::Create(GameObject& obj, const PlayerAppearance& appearance) {
    Scene& scene = obj.scene();
    GameObject* holder = scene.CreateObject("PlayerFace", &obj);
    holder->transform().SetLocalPosition(Vector3(0, 0, 0));
    holder->transform().SetLocalScale({1, 1});
    auto* face = holder->AddComponent<PlayerFace>();
    face->HatColor = appearance.HatColor;

    GameObject* faceObject = scene.CreateObject("Face", holder);
    faceObject->transform().SetLocalPosition(Vector3(0, 0, s_faceDepth));
    faceObject->transform().SetLocalScale({s_spriteScale, s_spriteScale});
    face->Face = faceObject->ref();

    const FaceSprites* data = FaceData();
    if (appearance.HasHat) {
        GameObject* hat = scene.CreateObject("Hat", holder);
        hat->transform().SetLocalPosition(Vector3(0, 0, s_hatDepth));
        hat->transform().SetLocalScale({s_spriteScale, s_spriteScale});
        // A name no hat has leaves the hat object bare.
        if (const FaceSprite* sprite = data != nullptr ? data->GetPlayerHat(appearance.HatSpriteName) : nullptr) {
            AddSprite(*hat, *sprite)->SetColor(face->HatColor);
        }
        face->Hat = hat->ref();
    }
    if (appearance.HasDecoration) {
        // The glasses hang on the face object, so they follow the look and inherit its 0.25 scale,
        // which is why their own is 1. The hat hangs on the holder and stays put when the face
        // moves.
        GameObject* glasses = scene.CreateObject("Glasses", faceObject);
        glasses->transform().SetLocalPosition(Vector3(0, 0, s_decorationDepth));
        glasses->transform().SetLocalScale({1, 1});
        if (const FaceSprite* sprite =
                data != nullptr ? data->GetPlayerDecoration(appearance.DecorationSpriteName) : nullptr) {
            AddSprite(*glasses, *sprite);
        }
        face->Glasses = glasses->ref();
    }
    return face;
}

void PlayerFace::Start() {
    const FaceSprites* data = FaceData();
    GameObject* faceObject = Face.get();
    if (data == nullptr || faceObject == nullptr || !data->PlayerFaceNormal.texture) {
        return;  // nothing to show: expressions stay off
    }
    m_renderer = RefTo(AddSprite(*faceObject, data->PlayerFaceNormal));
    m_expression = PlayerFaceExpression::Normal;
    // Showing the face counts as its first change, so a character made late
    // in the game does not blink on its first frame.
    m_faceChangeStartTime = Time::time();
}

void PlayerFace::ChangeFace(PlayerFaceExpression expression) {
    SpriteRenderer* renderer = m_renderer.get();
    // The current expression is refused too, so asking for it again does not extend its time. A
    // running Smile, for example, turns away a Hit until its 4 seconds are over.
    if (expression == m_expression || (m_faceChangeRunning && !m_faceInterruptable) || renderer == nullptr) {
        return;
    }
    const FaceSprites* data = FaceData();
    if (data == nullptr) {
        return;
    }
    const ExpressionInfo& info = InfoOf(expression);
    // Only the texture changes; size and pivot stay those of the normal face set in Start.
    renderer->SetTexture((data->*info.sprite).texture);
    m_expression = expression;
    m_faceChangeDuration = info.duration;
    m_faceInterruptable = info.interruptable;
    m_faceChangeStartTime = Time::time();
    m_faceChangeRunning = true;
}

void PlayerFace::MoveFace(Vector2 direction) {
    // Undoes the character's rotation so that the offset, given in screen space, points the right
    // way: under a character turned by 30 degrees this object turns by -30.
    if (const GameObject* character = transform().parent()) {
        transform().SetLocalRotation(-character->transform().rotation());
    }
    m_faceMoveOffset = direction * s_lookDistance;
    if (GameObject* faceObject = Face.get()) {
        faceObject->transform().SetLocalPosition(m_faceMoveOffset);
    }
    m_faceMoveStartTime = Time::time();
    m_faceMoveRunning = true;
}

void PlayerFace::Update() {
    const float now = Time::time();
    if (m_faceChangeRunning && now - m_faceChangeStartTime >= m_faceChangeDuration) {
        // Cleared first, or ChangeFace would refuse to leave an expression that may not be
        // interrupted. Going back to Normal stamps the time again, so the blink delay counts from
        // there: a Hit at 10 s ends at 11.5 s and the blink follows at 19.5 s.
        m_faceChangeRunning = false;
        ChangeFace(PlayerFaceExpression::Normal);
    } else if (now - m_faceChangeStartTime >= s_blinkDelay) {
        ChangeFace(PlayerFaceExpression::Blink);
    }

    if (m_faceMoveRunning && now - m_faceMoveStartTime >= s_faceMoveDuration) {
        // Shrinks per frame, not per second. A full look of 0.35 falls under the snap length after
        // 19 frames (0.35 * 0.9^19 is about 0.047); without the snap it would shrink on and the
        // look would not end. A new MoveFace restarts the one-second wait.
        m_faceMoveOffset *= s_lookReturn;
        if (m_faceMoveOffset.Magnitude() < s_lookSnap) {
            m_faceMoveOffset = {};
            m_faceMoveRunning = false;
        }
        // The offset is already in this object's upright frame: the face
        // eases straight back from where the look left it.
        if (GameObject* faceObject = Face.get()) {
            faceObject->transform().SetLocalPosition(m_faceMoveOffset);
        }
    }
}

}  // namespace qw
