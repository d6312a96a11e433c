/*
 * Ends a character's life and hands the level on to a retry. Kill works in a fixed order: the
 * guards, a marker at the death position, the trail and decorations saved from the object, the
 * chips thrown, and only then the object cleaned up or destroyed. The marker is a shared static
 * that outlives the character, so the camera and the trail have something to hold on to. The flow
 * changes last, through a callback handed to the slow-motion effect, or at once when there is no
 * effects manager.
 */
#include "player/PlayerDeath.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "flow/DataManager.h"
#include "flow/GameStateManager.h"
#include "fx/EffectsManager.h"
#include "input/CameraTargeter.h"
#include "objects/PolyShatter.h"
#include "objects/TouchIt.h"
#include "objects/TouchItChip.h"
#include "player/CharacterPowerSticky.h"
#include "player/DeathReplacement.h"
#include "player/PlayerController.h"
#include "player/PlayerFace.h"
#include "player/PlayerManager.h"

namespace qw {

void PlayerDeath::Awake() { m_controller = gameObject().GetComponent<PlayerController>(); }

// A connected replacement takes over the whole death before any check here, so m_dead stays false
// and nothing below runs. Otherwise a null collision means a death without a hazard: the chips get
// a different velocity and the camera does not shake.
void PlayerDeath::Kill(const Collision* collision) {
    if (DeathReplacement* replacement = DeathReplacement::Connected()) {
        replacement->Killed(*m_controller, collision);
        return;
    }
    // Once the goal is reached the win stands: a hazard touched in the same
    // moment would replace the solve with a retry the flow no longer takes.
    const GameState state = PlayerController::FlowState();
    if (m_dead || state == GameState::CapturePlaytime || state == GameState::Solved) {
        return;
    }
    // Set before anything is torn down, so a further call stops at the check above instead of
    // shattering the character twice.
    m_dead = true;
    GameObject& obj = gameObject();
    // Keeps the object alive until Kill returns: the code after Destroy still goes through
    // m_controller, which belongs to it.
    const auto keepObject = obj.shared_from_this();
    Trace::Emit("death", {{"cause", collision != nullptr ? "hazard" : "killed"},
                          {"object", collision != nullptr && collision->gameObject != nullptr
                                         ? collision->gameObject->name() : std::string()},
                          {"x", transform().position2D().x}, {"y", transform().position2D().y}});
    if (const PlayerManager* players = PlayerManager::Instance(); players != nullptr &&
                                                                   players->GetUnsavedCollectableCount() > 0) {
        // What was picked up since the last checkpoint is lost.
        PlayerManager::ShowScore(players->GetTotalCollectableCount(), players->GetSavedCollectableCount());
    }
    if (CharacterPowerSticky* sticky = m_controller->Sticky()) {
        sticky->Detach(true);
        if (sticky->IsActivated()) {
            m_controller->SetSpikey(true);
        }
    }
    m_deathPosition = transform().position();
    // The static names one marker at a time and the retry destroys only the one it names, so an
    // older marker has to go before it is replaced.
    if (GameObject* previous = s_deathPositionObject.get()) {
        previous->Destroy();
    }
    GameObject* marker = obj.scene().CreateObject("DeathPosition");
    marker->transform().SetPosition(m_deathPosition);
    s_deathPositionObject = marker->ref();
    // The trail is reached through the controller, so it has to move to the marker while the
    // character still exists.
    if (TrailRenderer* trail = m_controller->Trail()) {
        trail->gameObject().transform().SetParent(marker, true);
    }
    if (PlayerFace* face = m_controller->Face()) {
        DropDecoration(face->Hat);
        DropDecoration(face->Glasses);
    }
    // Comes before the cleanup because the chips take their shape and speed from the object, its
    // body and its TouchIt, if it has one.
    shatterPlayer(collision);
    if (TouchIt* ti = m_controller->TouchItBehaviour()) {
        ti->Cleanup();
    } else {
        obj.Destroy();
    }
    if (!m_controller->IsZoomOnLevel()) {
        CameraTargeter::SetTarget(marker->transform());
    }
    // Captures nothing and looks the singletons up again, since it may run after this component is
    // gone. A flow that is already Failed keeps that state, but the marker is destroyed either
    // way.
    const auto retry = [] {
        GameStateManager* flow = GameStateManager::Instance();
        if (flow != nullptr && flow->State() != GameState::Failed) {
            flow->SetState(GameState::Retry);
        }
        if (GameObject* left = s_deathPositionObject.get()) {
            left->Destroy();
        }
    };
    EffectsManager* fx = EffectsManager::Instance();
    if (fx == nullptr) {
        retry();
        return;
    }
    fx->StopTrailParticles();
    fx->ScreenFlash(DataManager::ScreenFlashes().Death, fx->Tuning.ScreenFlashDuration);
    if (collision != nullptr) {
        fx->CameraShake(nullptr);
    }
    fx->SlowTime(0.5f, 0.5f, retry);
}

// Puts a free copy in the level instead of moving the original, which stays on the character. An
// empty reference, a decoration without a sprite renderer or a missing level parent drops nothing.
void PlayerDeath::DropDecoration(const Ref<GameObject>& decoration) {
    const GameObject* source = decoration.get();
    const SpriteRenderer* sprite = source != nullptr ? source->GetComponent<SpriteRenderer>() : nullptr;
    GameObject* parent = PlayerController::LevelParent();
    if (sprite == nullptr || parent == nullptr) {
        return;
    }
    GameObject* loose = gameObject().scene().CreateObject(source->name(), parent);
    const Vector2 at = transform().position2D();
    loose->transform().SetPosition(Vector3(at, s_droppedDecorationDepth));
    loose->transform().SetRotation(transform().rotation());
    const PlayerFace* face = m_controller->Face();
    loose->transform().SetLocalScale(face != nullptr ? face->gameObject().transform().lossyScale() : Vector2(1, 1));
    auto* copy = loose->AddComponent<SpriteRenderer>();
    copy->SetTexture(sprite->texture());
    copy->SetSize(sprite->size());
    copy->SetPivot(sprite->pivot());
    copy->SetColor(sprite->color());
    auto* body = loose->AddComponent<Rigidbody>();
    body->SetUseAutoMass(true);
    auto* collider = loose->AddComponent<PolygonCollider>();
    const Vector2 size = copy->size();
    // The pivot is a fraction of the size, so this is the lower left corner measured from the
    // pivot. With size (2, 1) and pivot (0.5, 0.5) it is (-1, -0.5), and the box runs to (1, 0.5),
    // matching the drawn sprite.
    const Vector2 low(-copy->pivot().x * size.x, -copy->pivot().y * size.y);
    collider->SetPoints({low, {low.x + size.x, low.y}, low + size, {low.x, low.y + size.y}});
    const Rigidbody* own = m_controller->Body();
    body->SetVelocity(own != nullptr ? own->velocity() : m_controller->PreviousVelocity());
}

std::vector<TouchItChip*> PlayerDeath::shatterPlayer(const Collision* collision) {
    const std::vector<TouchItChip*> chips = PolyShatter::Shatter(gameObject(), TouchIt::s_fragmentParent.get(), true);
    const TouchIt* ti = m_controller->TouchItBehaviour();
    const Vector2 previous = ti != nullptr ? ti->PreviousVelocity : m_controller->PreviousVelocity();
    const Rigidbody* own = ti != nullptr ? ti->Body.get() : m_controller->Body();
    for (TouchItChip* chip : chips) {
        Rigidbody* body = chip->Body.get();
        if (body == nullptr) {
            continue;
        }
        const Vector2 at = chip->gameObject().transform().position2D();
        // With a collision the chip gets the mean of the body's speed at that point and the speed
        // before the hit: a body stopped dead after moving at (6, 0) throws its chips at (3, 0).
        // Without one, up to 2 is added per axis to scatter them. With no body the previous speed
        // is used unchanged.
        Vector2 v = previous;
        if (own != nullptr && collision != nullptr) {
            v = (own->GetPointVelocity(at) + previous) / 2.0f;
        } else if (own != nullptr) {
            v = own->GetPointVelocity(at) + Vector2(Random::Range(0.0f, 2.0f), Random::Range(0.0f, 2.0f));
        }
        // Reaches v within one physics step.
        body->AddForce(v * (body->mass() / Time::fixedDeltaTime()));
    }
    return chips;
}

}  // namespace qw
