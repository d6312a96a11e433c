/*
 * Turns the character's contacts into outcomes. A solid contact first goes through one decision
 * that breaks, cracks or sticks to the object and yields a single result; effects, pickup, double
 * jump, toggle and finally death or goal then follow from the flags of the object's material. A
 * trigger contact takes a shorter way, to pickup or goal only. Both ways hold the touched object
 * by a shared pointer, because breaking it or picking it up cleans it up while later steps still
 * read it.
 */
#include "player/PlayerImpacts.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/MainThreadQueue.h"
#include "engine/Trace.h"
#include "engine/VectorAngle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "flow/GameStateManager.h"
#include "fx/EffectsManager.h"
#include "level/LevelManager.h"
#include "level/LevelSavePoint.h"
#include "objects/FloatForce.h"
#include "objects/PolyShatter.h"
#include "objects/ShatterTuning.h"
#include "objects/TouchIt.h"
#include "objects/TouchItChip.h"
#include "objects/TouchItEffects.h"
#include "objects/TouchItMaterial.h"
#include "persist/DataStore.h"
#include "player/CharacterPowerSticky.h"
#include "player/PlayerController.h"
#include "player/PlayerDeath.h"
#include "player/PlayerHeightLine.h"
#include "player/PlayerManager.h"

namespace qw {

namespace {

// Head-on blows count fully, glancing ones a fifth.
float ImpactAngleFactor(float angleDegrees) { return Clamp(1.0f - angleDegrees / 90.0f, 0.2f, 1.0f); }

// Cracks take the colour of the object's outline, white without one.
Color OutlineColor(const TouchIt& ti) {
    const LineRenderer* outline = ti.Outline.get();
    return outline != nullptr ? outline->startColor() : Color::White();
}

}  // namespace

// The controller has to be on the same object already when this runs: the contact handlers use the
// pointer found here without looking it up again.
void PlayerImpacts::Awake() { m_controller = gameObject().GetComponent<PlayerController>(); }

// A character with no controller or no death component counts as alive.
bool PlayerImpacts::IsDead() const {
    const PlayerDeath* death = m_controller != nullptr ? m_controller->Death() : nullptr;
    return death != nullptr && death->IsDead();
}

// Handles one solid contact, with the breaking step before everything that depends on its result.
// A contact without points is dropped, since the first point supplies the position and normal used
// from here on. Objects without a TouchIt or a material are ignored and leave no trace entry.
void PlayerImpacts::OnCollisionEnter(const Collision& collision) {
    if (IsDead() || collision.collider == nullptr || collision.contacts.empty()) {
        return;
    }
    TouchIt* ti = collision.collider->gameObject().GetComponent<TouchIt>();
    if (ti == nullptr || !ti->Material) {
        return;
    }
    // The object may be destroyed below; keep it and its material alive here.
    const auto keepObject = ti->gameObject().shared_from_this();
    const auto material = ti->Material;
    const float speed = collision.relativeVelocity.Magnitude();
    const Vector2 point = collision.contacts.front().point;
    // Asked for before the outcome is known, so the Yell of an explosion or the Smile of a pickup
    // comes after it.
    if (speed >= m_controller->Tuning().Feel.HitFaceSpeed) {
        m_controller->ChangeFace(PlayerFaceExpression::Hit);
    }
    const Vector2 before = m_controller->PreviousVelocity();
    const Impact impact = BreakOnContact(*ti, collision, speed);
    const Rigidbody* body = m_controller->Body();
    // Read after the break, so for a shatter the trace shows the speed already given back to the
    // character, not the speed the contact left it with.
    const Vector2 after = body != nullptr ? body->velocity() : Vector2();
    Trace::Emit("impact", {{"object", ti->gameObject().name()}, {"speed", speed}, {"result", ImpactName(impact)},
                           {"before", {before.x, before.y}}, {"after", {after.x, after.y}}});
    const bool shattered = impact == Impact::Shatter;
    ShowImpactEffects(*ti, collision, speed);
    if (material->IsCollectable) {
        PickUp(*ti, point);
    }
    // Only a full shatter earns the extra jump; a chip, a crack or an explosion of the same
    // material does not.
    if (shattered && material->EnableDoubleJump) {
        m_controller->GrantDoubleJump();
    }
    // A contact made while a launch is under way does not press the button.
    if (material->IsToggleButton && !m_controller->IsLaunching()) {
        ti->ActivateToggle();
    }
    // Tested before the goal and joined to it by an else, so an object that is both a hazard and a
    // goal kills and never solves the level.
    if (material->IsDontTouchIt) {
        TouchItEffects::PlaySound("EffectGong", TouchIt::GetVolumeByVelocity(collision.relativeVelocity));
        if (EffectsManager* fx = EffectsManager::Instance()) {
            fx->ImpactRing(ti->gameObject(), Vector3(point, 0.0f), Vector3(1, 1, 1), Vector3(10, 10, 1), 1.5f, false, nullptr);
        }
        m_controller->Death()->Kill(&collision);
    } else if (material->IsGoal && PlayerController::FlowState() == GameState::Playing) {
        ReachGoal(point);
    }
}

// Handles areas that are entered rather than hit. There is no impact speed to judge here, so
// nothing cracks, chips or sticks, and the hazard flag is not looked at. An object already
// destroyed is skipped, which keeps one collectable from being picked up again through a late
// event.
void PlayerImpacts::OnTriggerEnter(qw::Collider& other) {
    TouchIt* ti = other.gameObject().GetComponent<TouchIt>();
    if (IsDead() || ti == nullptr || !ti->Material || ti->gameObject().isDestroyed()) {
        return;
    }
    const auto keepObject = ti->gameObject().shared_from_this();
    // A trigger brings no contact point, so the character's own position stands in for it, for the
    // pieces as well as the fireworks.
    const Vector2 point = transform().position2D();
    if (ti->Material->IsCollectable) {
        // Collectables are trigger areas, picked up on entering; one that
        // breaks shatters however softly it is met, as on a contact.
        if (ti->Material->IsShatterable) {
            const Rigidbody* own = m_controller->Body();
            // The character's velocity is passed on only to set the loudness of the shatter sound;
            // with no body it is zero.
            ShatterThrough(*ti, point, own != nullptr ? own->velocity() : Vector2());
        }
        PickUp(*ti, point);
    } else if (ti->Material->IsGoal && PlayerController::FlowState() == GameState::Playing) {
        ReachGoal(point);
    }
}

// Touch shares the fallback return. The switch has no default, so a compiler that checks enum
// switches can point out a new Impact that was given no name.
const char* PlayerImpacts::ImpactName(Impact impact) {
    switch (impact) {
        case Impact::Explode:
            return "explode";
        case Impact::Chip:
            return "chip";
        case Impact::Crack:
            return "crack";
        case Impact::Shatter:
            return "shatter";
        case Impact::Stick:
            return "stick";
        case Impact::Touch:
            break;
    }
    return "touch";
}

// Picks the one outcome of a contact, in fixed order: explode, chip, crack or shatter, stick. An
// explosive or chippable object hit too slowly falls through to the next test, but a shatterable
// one always ends in a crack or a shatter and so is never stuck to. Explosion and chipping go by
// the plain speed; only shattering weighs the angle.
PlayerImpacts::Impact PlayerImpacts::BreakOnContact(TouchIt& ti, const Collision& collision, float speed) {
    const TouchItMaterial& material = *ti.Material;
    const Vector2 point = collision.contacts.front().point;
    if (material.IsExplosive && speed > material.ShatterForce) {
        ti.Explode(true);
        m_controller->ChangeFace(PlayerFaceExpression::Yell);
        return Impact::Explode;
    }
    if (material.IsChippable && speed >= ShatterTuning::Game().ChipSpeed) {
        PolyShatter::Chip(ti, &collision, m_controller->ShapePoints(), transform(), m_controller->Tuning().Feel.MaxCrackScale, point,
                          PlayerController::LevelParent(),
                          TouchIt::s_fragmentParent.get(), false);
        return Impact::Chip;
    }
    if (material.IsShatterable) {
        // At 45 degrees the factor is 0.5, so a speed of 40 counts as 20. From 72 degrees on it
        // stays at 0.2, and the same speed counts as 8.
        const float angle = VectorAngle::Between(collision.contacts.front().normal, collision.relativeVelocity);
        const float strength = ImpactAngleFactor(angle) * speed;
        // A sticky character breaks things at half the force: a ShatterForce of 20 becomes a
        // threshold of 10.
        const float threshold = m_controller->IsSticky() ? material.ShatterForce * 0.5f : material.ShatterForce;
        // Collectables skip the crack and shatter at any strength. Strength is never negative, so
        // a threshold of zero always shatters and the division below never meets a zero.
        if (strength < threshold && !material.IsCollectable) {
            if (EffectsManager* fx = EffectsManager::Instance()) {
                // The crack grows from 0.5 for the faintest touch towards 3 just under the
                // threshold, unless MaxCrackScale stops it earlier. Half the threshold gives 0.5 *
                // 2.5 + 0.5 = 1.75.
                fx->ImpactCrack(ti.gameObject(), Vector3(point, 0.0f),
                                std::min(m_controller->Tuning().Feel.MaxCrackScale, strength / threshold * 2.5f + 0.5f), OutlineColor(ti),
                                material.IsShatterable);
            }
            return Impact::Crack;
        }
        ShatterThrough(ti, point, collision.relativeVelocity);
        return Impact::Shatter;
    }
    return StickOnContact(ti, collision) ? Impact::Stick : Impact::Touch;
}

// The pieces have to be made before Cleanup, while the object is still whole. The object and its
// material are read again after Cleanup, so the caller must keep the object alive through this
// call.
void PlayerImpacts::ShatterThrough(TouchIt& ti, Vector2 point, Vector2 relativeVelocity) {
    const TouchItMaterial& material = *ti.Material;
    const std::vector<TouchItChip*> chips =
        PolyShatter::Shatter(ti.gameObject(), point, TouchIt::s_fragmentParent.get(), false);
    TouchIt::PlayShatterAudio(material, TouchIt::GetVolumeByVelocity(relativeVelocity));
    ti.Cleanup();
    // Breaking through costs the character no speed.
    if (Rigidbody* body = m_controller->Body()) {
        body->SetVelocity(m_controller->PreviousVelocity());
    }
    for (TouchItChip* chip : chips) {
        if (Rigidbody* body = chip->Body.get()) {
            // Pieces carry on with the motion the object had before the contact.
            body->SetVelocity(ti.PreviousVelocity);
            // Only the pieces of collectables float, and the check keeps a piece that already has
            // the force from getting a second one.
            if (material.IsCollectable && chip->gameObject().GetComponent<FloatForce>() == nullptr) {
                chip->gameObject().AddComponent<FloatForce>();
            }
        }
    }
}

// StickOnCollision does the actual attaching, so it stands last in the test and is reached only
// for a stickable material and a sticky character.
bool PlayerImpacts::StickOnContact(TouchIt& ti, const Collision& collision) {
    CharacterPowerSticky* sticky = m_controller->Sticky();
    if (!ti.Material->IsStickable || !m_controller->IsSticky() || !sticky->StickOnCollision(&collision)) {
        return false;
    }
    const Rigidbody* carrier = sticky->AttachedBody();
    // A hold counts as a safe height only if it is at rest: not on a movement path, and with no
    // body, a kinematic one or a sleeping one. Sticking to an awake, freely moving object still
    // succeeds but records nothing.
    if (!ti.MovementPath && (carrier == nullptr || carrier->isKinematic() || carrier->IsSleeping())) {
        m_controller->RecordSafeHeight();
    }
    m_controller->MatchZeroGCarrier(ti);
    return true;
}

void PlayerImpacts::ShowImpactEffects(TouchIt& ti, const Collision& collision, float speed) {
    EffectsManager* fx = EffectsManager::Instance();
    if (fx == nullptr) {
        return;
    }
    const TouchItMaterial& material = *ti.Material;
    const Vector3 point(collision.contacts.front().point, 0.0f);
    // Uses the same ChipSpeed as BreakOnContact, from the other side: contacts too slow to chip
    // leave a crack instead. A fifth of that speed gives a scale of 0.2 * 2.5 + 0.5 = 1.
    if (material.IsChippable && speed < ShatterTuning::Game().ChipSpeed) {
        fx->ImpactCrack(
            ti.gameObject(), point,
            std::min(m_controller->Tuning().Feel.MaxCrackScale, speed / ShatterTuning::Game().ChipSpeed * 2.5f + 0.5f),
            OutlineColor(ti), material.IsShatterable);
    }
    if (material.ImpactParticles) {
        const Rigidbody* body = ti.Body.get();
        // Particles fall as the object would: its material's gravity times its body's, with 1
        // standing in when it has no body.
        fx->ImpactParticles(point, Vector3(m_controller->PreviousVelocity(), 0.0f), material.BorderColor,
                            material.MoveableBorderColor,
                            material.GravityScale * (body != nullptr ? body->gravityScale() : 1.0f));
    }
    if (material.ImpactSparks) {
        // Sparks go by the speed at the contact point itself. A speed of 15 gives 0.5; 7.5 or less
        // stays at 0.25, and 60 or more at 2.
        const float pointSpeed = collision.contacts.front().relativeVelocity.Magnitude();
        fx->ShowSparkParticles(point, ColorGradient(material.MoveableBorderColor, material.MoveableBorderColor),
                               std::max(0.25f, std::min(pointSpeed / 30.0f, 2.0f)), material.GravityScale);
    }
}

// Records the pickup, then shows it. The id is built from the object, so that comes before any
// Cleanup. Outside the sandbox the collectable only joins the new ones, and is still lost if those
// are cleared before a checkpoint.
void PlayerImpacts::PickUp(TouchIt& ti, Vector2 point) {
    PlayerManager* players = PlayerManager::Instance();
    const LevelManager* levels = LevelManager::Instance();
    const std::string id = LevelManager::GetCollectableId(levels != nullptr ? levels->GetLevelKey() : std::string(), ti);
    GameStateManager* flow = GameStateManager::Instance();
    const bool sandbox = flow != nullptr && flow->Mode == GameMode::Sandbox;
    if (players != nullptr) {
        players->AddCollectable(id);
        // The sandbox does not wait for a solved level: the pickup becomes found and is saved at
        // once.
        if (sandbox) {
            players->ApplyCollectables();
            DataStore::Save();
        }
    }
    Trace::Emit("pickup", {{"id", id}});
    if (EffectsManager* fx = EffectsManager::Instance()) {
        fx->ScreenFlash(ti.Material->MoveableBorderColor, fx->Tuning.ScreenFlashDuration);
    }
    // A collectable that shattered has already been through Cleanup in ShatterThrough.
    if (!ti.gameObject().isDestroyed()) {
        ti.Cleanup();
    }
    if (players != nullptr) {
        // Counted after the pickup was added, so the total includes it: with 5 in all, the score
        // runs from 4 to 5.
        const int total = players->GetTotalCollectableCount();
        PlayerManager::ShowScore(total - 1, total);
    }
    m_controller->ChangeFace(PlayerFaceExpression::Smile);
    if (!sandbox) {
        return;
    }
    // Only the sandbox counts what is left of its collectables: the last one
    // found gets fireworks and a short slow beat, which then ends by itself
    // (slow time with nothing to call would hold the game at a crawl).
    const float fireworks = m_controller->Tuning().Feel.FireworksSpeed;
    // The queued job keeps only the point and the speed and looks up the managers when it runs, so
    // it does not depend on this component or the collectable still existing.
    MainThreadQueue::Post([point, fireworks] {
        const LevelManager* level = LevelManager::Instance();
        if (level == nullptr || level->GetCollectablesRemaining() != 0) {
            return;
        }
        if (EffectsManager* fx = EffectsManager::Instance()) {
            for (const Vector2 offset : {Vector2(-7, 5), Vector2(0, 10), Vector2(7, 5)}) {
                fx->ShowFireworksParticles(Vector3(point + offset, 0.0f), fireworks);
            }
            fx->SlowTime(0.5f, 1.0f, [] {});
        }
    });
}

// Ends the level. The height line is raised without saving and before SaveProgress, because the
// line records its height when progress is banked and should have the final one by then.
void PlayerImpacts::ReachGoal(Vector2 point) {
    if (PlayerHeightLine* line = PlayerHeightLine::Instance()) {
        line->SetHeight(m_controller->ClimbHeight(), false);
    }
    m_controller->ChangeFace(PlayerFaceExpression::Smile);
    LevelSavePoint::SaveProgress();
    GameStateManager* flow = GameStateManager::Instance();
    Trace::Emit("goal", {{"x", point.x}, {"y", point.y}});
    // Leaving Playing here also shuts out a second goal contact, since both contact handlers ask
    // for that state.
    flow->SetState(GameState::CapturePlaytime);
    // May be called well after this method has returned, so it captures nothing and asks for the
    // manager again.
    const auto solve = [] {
        if (GameStateManager* current = GameStateManager::Instance()) {
            current->SetState(GameState::Solved);
        }
    };
    EffectsManager* fx = EffectsManager::Instance();
    // Without effects there is no slow beat to wait for, so the level is solved right away.
    if (fx == nullptr) {
        solve();
        return;
    }
    // The slow beat carries the change to Solved as its callback; dropping that argument would
    // leave the flow in CapturePlaytime.
    fx->SlowTime(0.5f, 1.25f, solve);
    for (const Vector2 offset : {Vector2(-7, 5), Vector2(0, 10), Vector2(7, 5), Vector2(-4, 12), Vector2(0, 17),
                                 Vector2(4, 12), Vector2(-12, 20), Vector2(0, 26), Vector2(12, 20)}) {
        fx->ShowFireworksParticles(Vector3(point + offset, 0.0f), m_controller->Tuning().Feel.FireworksSpeed);
    }
}

}  // namespace qw
