/*
 * Runs a level object from registration to removal: its motors and buttons, its reactions to
 * contact, its breaking apart and the pull of its trigger area. Init puts it in the shared list
 * and looks up its components, which the other methods then use through refs that may be empty.
 * The fixed step records velocities and works the gadgets; collisions read those velocities and
 * choose between hazard, explosion, toggle and shattering. Breaking cuts the pieces first and
 * removes the object afterwards through Cleanup, which also takes it off the list that decides
 * whether the level is solved.
 */
#include "objects/TouchIt.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Logger.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "engine/VectorAngle.h"
#include "engine/physics/Collision.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SliderJoint.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "fx/ExplosionEffect.h"
#include "objects/FloatForce.h"
#include "objects/GadgetTuning.h"
#include "objects/LineFade.h"
#include "objects/MovementPath.h"
#include "objects/PolyCreate.h"
#include "objects/PolyShatter.h"
#include "objects/TouchItCharacter.h"
#include "objects/TouchItChip.h"
#include "objects/TouchItEffects.h"
#include "objects/TouchItFragment.h"
#include "objects/TouchItMaterial.h"
#include "objects/TouchItTuning.h"

namespace qw {

namespace {

constexpr int kDontTouchItStencil = 5;
constexpr int kFirstBreakableStencil = 6;
constexpr int kLastBreakableStencil = 255;

// The layer number is looked up on the first call and kept for the rest of the run.
bool IsCharacter(const GameObject* obj) {
    static const int layer = PhysicsLayers::NameToLayer("Characters");
    return obj != nullptr && obj->layer() == layer;
}

bool IsFragment(const GameObject* obj) { return obj != nullptr && obj->GetComponent<TouchItFragment>() != nullptr; }

GameObject* FragmentParent() { return TouchIt::s_fragmentParent.get(); }

}  // namespace

// Can run again on the same object: it is listed once, a stencil value already set is kept and an
// existing LineFade is reused.
void TouchIt::Init() {
    if (std::find(s_allObjects.begin(), s_allObjects.end(), this) == s_allObjects.end()) {
        s_allObjects.push_back(this);
    }
    s_objectsLayerMask = PhysicsLayers::GetMask({"Object"});
    GameObject& obj = gameObject();
    Collider = RefTo(obj.GetComponent<PolygonCollider>());
    Body = RefTo(obj.GetComponent<Rigidbody>());
    Renderer = RefTo(obj.GetComponent<MeshRenderer>());
    const auto lines = obj.GetComponentsInChildren<LineRenderer>();
    Outline = RefTo(lines.empty() ? nullptr : lines.front());
    Joint = RefTo(obj.GetComponent<HingeJoint>());
    Slider = RefTo(obj.GetComponent<SliderJoint>());
    if (!Material) {
        return;
    }
    // Zero means no value has been set. Untouchable objects share one value, while breakable ones
    // draw theirs from 6 to 255, so two of them can end up with the same one. Other objects stay
    // at zero.
    if (StencilRef == 0) {
        if (Material->IsDontTouchIt) {
            StencilRef = kDontTouchItStencil;
        } else if (Material->IsChippable || Material->IsShatterable) {
            StencilRef = Random::Range(kFirstBreakableStencil, kLastBreakableStencil + 1);
        }
    }
    if (Material->HasAnimatedBorder && Outline) {
        GameObject& outlineObject = Outline->gameObject();
        auto* fade = outlineObject.GetComponent<LineFade>();
        if (fade == nullptr) {
            fade = outlineObject.AddComponent<LineFade>();
        }
        fade->FadeToColor = Material->AnimatedBorderColor;
    }
    // A switch starts out as down, so resting on its lower limit triggers nothing; its first
    // change comes at the upper limit.
    if (Material->IsSwitch) {
        m_buttonDown = true;
    }
    // Without a fill material only the mesh is hidden; the outline and the collider keep working.
    if (!Material->Material && Renderer) {
        Renderer->SetEnabled(false);
    }
}

bool TouchIt::IsMovable() const {
    const Rigidbody* body = Body.get();
    return body != nullptr && body->bodyType() == Rigidbody::BodyType::Dynamic && Material && Material->IsMovable;
}

void TouchIt::Update() {
    // The distance is taken from the world origin, and an object beyond it is removed without
    // breaking into pieces.
    if (transform().position2D().Magnitude() <= TouchItTuning::Game().DestroyDistance) {
        return;
    }
    // The character lost out there (or riding what is) dies, so the level
    // retries instead of going on without it.
    TouchItCharacter* owner = TouchItCharacter::Connected();
    // The character and whatever carries it skip the Cleanup below, even when no character is
    // connected.
    const bool character = IsCharacter(&gameObject()) || (owner != nullptr && owner->IsCharacterOrCarrier(gameObject()));
    if (character) {
        if (owner != nullptr) {
            owner->KillCharacter();
        }
        return;
    }
    Cleanup();
}

void TouchIt::FixedUpdate() {
    // The counter is shared, and every object's fixed step sets it back to zero, so the cap in
    // Shatter covers the shatters since the last such step of any object.
    s_shatterCount = 0;
    RecordVelocity();
    if (!Material) {
        return;
    }
    if (Material->IsButton && Slider) {
        UpdatePushButton();
    }
    if (Material->IsSwitch && Joint) {
        UpdateSwitch();
    }
    if (!Material->IsButton && Slider && Settings.MotorReverses) {
        UpdateMotorReversal();
    }
}

// Keeps the speed of the last fixed step, which ShatterOnImpact gives to the pieces and to the
// body that struck, in place of whatever the speed is when the collision is reported. A movement
// path takes precedence over the body, and its rotation counts as zero.
void TouchIt::RecordVelocity() {
    if (const qw::MovementPath* path = MovementPath.get()) {
        PreviousVelocity = path->Velocity();
        PreviousAngularVelocity = 0.0f;
    } else if (const Rigidbody* body = Body.get()) {
        PreviousVelocity = body->velocity();
        PreviousAngularVelocity = body->angularVelocity();
    } else {
        PreviousVelocity = {};
        PreviousAngularVelocity = 0.0f;
    }
}

// m_buttonDown remembers the last end reached, so the connected object is told once per press or
// release, not on every step spent at the limit. Between the limits nothing changes.
void TouchIt::UpdatePushButton() {
    const Joint::LimitState state = Slider->limitState();
    bool changed = false;
    if (state == Joint::LimitState::LowerLimit && !m_buttonDown) {
        m_buttonDown = true;
        changed = true;
    } else if (state == Joint::LimitState::UpperLimit && m_buttonDown) {
        m_buttonDown = false;
        changed = true;
    }
    if (!changed || !ConnectedObject) {
        return;
    }
    // The motor runs when exactly one of "down" and "reversed" holds: a pressed normal button
    // starts it, a pressed reversed one stops it.
    ConnectedObject->ActivateMotor(m_buttonDown ? !ButtonReversed : ButtonReversed);
    ShowLook(m_buttonDown);
}

// Acts once at each end, as the push button does, but sets the direction of the connected object
// instead of turning it on or off. The switch's own motor gets a negative speed at the lower limit
// and a positive one at the upper.
void TouchIt::UpdateSwitch() {
    const GadgetTuning& gadgets = GadgetTuning::Game();
    const Joint::LimitState state = Joint->limitState();
    if (state == Joint::LimitState::LowerLimit && !m_buttonDown) {
        m_buttonDown = true;
        Joint->SetMotorSpeed(-gadgets.SwitchSpeed);
        Joint->SetMaxMotorTorque(gadgets.SwitchTorque);
        Joint->SetUseMotor(true);
        if (ConnectedObject) {
            ConnectedObject->ChangeMotorDirection(true);
        }
    } else if (state == Joint::LimitState::UpperLimit && m_buttonDown) {
        m_buttonDown = false;
        Joint->SetMotorSpeed(gadgets.SwitchSpeed);
        Joint->SetMaxMotorTorque(gadgets.SwitchTorque);
        Joint->SetUseMotor(true);
        if (ConnectedObject) {
            ConnectedObject->ChangeMotorDirection(false);
        }
    }
}

// Makes a motorised slider run back and forth: reaching the lower limit arms a forward move, the
// upper limit a backward one, and the turn follows once the delay has passed. The delay is in
// unscaled time, so slowed time does not stretch it.
void TouchIt::UpdateMotorReversal() {
    const Joint::LimitState state = Slider->limitState();
    if (state == Joint::LimitState::LowerLimit) {
        ArmMotorReversal(true);
    } else if (state == Joint::LimitState::UpperLimit) {
        ArmMotorReversal(false);
    }
    if (m_motorReversalRunning &&
        Time::unscaledTime() - m_motorReversalTime > TouchItTuning::Game().MotorReversalDelay) {
        ChangeMotorDirection(m_motorReversalForward);
        m_motorReversalRunning = false;
    }
}

void TouchIt::ArmMotorReversal(bool forward) {
    // A slider resting on its limit calls this on every fixed step; restarting the clock each time
    // would keep the delay from ever running out.
    if (m_motorReversalRunning) {
        return;
    }
    m_motorReversalRunning = true;
    m_motorReversalForward = forward;
    m_motorReversalTime = Time::unscaledTime();
}

void TouchIt::ShowLook(bool pressed) {
    if (!Material) {
        return;
    }
    if (Renderer) {
        PolyCreate::ApplyLook(*Renderer, pressed ? Material->AlternateMaterial : Material->Material);
    }
    if (Outline) {
        const Color c = pressed ? Material->AlternateBorderColor : Material->BorderColor;
        Outline->SetColors(c, c);
    }
}

// Drives the first mechanism present, in the order slider, hinge, path. For a hinge the body's
// angular drag changes along with the motor.
void TouchIt::ActivateMotor(bool useMotor) {
    if (SliderJoint* slider = Slider.get()) {
        slider->SetUseMotor(useMotor);
    } else if (HingeJoint* hinge = Joint.get()) {
        hinge->SetUseMotor(useMotor);
        if (Rigidbody* body = Body.get()) {
            const TouchItTuning& tuning = TouchItTuning::Game();
            body->SetAngularDrag(useMotor ? tuning.MotorOnAngularDrag : tuning.MotorOffAngularDrag);
        }
    } else if (qw::MovementPath* path = MovementPath.get()) {
        path->Enable(useMotor);
    }
}

void TouchIt::ChangeMotorDirection(bool forward) {
    // The sign is put on the absolute speed, so repeating a call changes nothing: -3 becomes 3
    // when sent forward, and stays 3 when sent forward again.
    const float sign = forward ? 1.0f : -1.0f;
    if (SliderJoint* slider = Slider.get()) {
        slider->SetMotorSpeed(sign * std::fabs(slider->motorSpeed()));
    } else if (HingeJoint* hinge = Joint.get()) {
        hinge->SetMotorSpeed(sign * std::fabs(hinge->motorSpeed()));
    } else if (qw::MovementPath* path = MovementPath.get()) {
        path->ChangeDirection(forward);
    }
}

void TouchIt::ActivateToggle() {
    const GadgetTuning& gadgets = GadgetTuning::Game();
    // Contacts that follow a toggle too soon are ignored, so a bouncing object does not flip it
    // back at once. The time is stored only after a real toggle, so a refused call does not extend
    // the wait.
    if (Time::unscaledTime() - m_toggleTriggerTime <= gadgets.ToggleDelay) {
        return;
    }
    SliderJoint* slider = Slider.get();
    if (slider == nullptr || !Material || !Material->IsToggleButton) {
        return;
    }
    m_buttonDown = !m_buttonDown;
    slider->SetMotorSpeed(m_buttonDown ? -gadgets.SwitchSpeed : gadgets.SwitchSpeed);
    slider->SetMaxMotorForce(gadgets.SwitchTorque);
    if (ConnectedObject) {
        ConnectedObject->ActivateMotor(m_buttonDown);
    }
    ShowLook(m_buttonDown);
    m_toggleTriggerTime = Time::unscaledTime();
}

float TouchIt::GetVolumeByVelocity(Vector2 velocity) { return GetVolumeByVelocity(velocity.Magnitude()); }

// Rises in a straight line and is capped: half of FullVolumeSpeed gives 0.5, twice that speed
// still gives 1.
float TouchIt::GetVolumeByVelocity(float magnitude) {
    return std::min(magnitude / TouchItTuning::Game().FullVolumeSpeed, 1.0f);
}

void TouchIt::PlayShatterAudio(const TouchItMaterial& material, float volume) {
    TouchItEffects::PlaySound(material.IsFloating ? "EffectShatter2" : "EffectShatter", volume);
}

// Head-on at 0 degrees counts in full, 45 degrees counts half, and from 58.5 degrees on the factor
// stays at 0.35, so a fast glancing hit can still break something.
float TouchIt::ImpactAngleFactor(float angleDegrees) { return Clamp(1.0f - angleDegrees / 90.0f, 0.35f, 1.0f); }

// The rules are tried in order and the first that applies ends the call: hazards, this object
// exploding, the other one exploding, toggling, and last shattering. Contacts with the character
// or with fragments are dropped before any of them.
void TouchIt::OnCollisionEnter(const Collision& collision) {
    if (collision.contacts.empty()) {
        Logger::LogError("TouchIt.OnCollisionEnter: a contact without contact points on '" + gameObject().name() + "'");
        return;
    }
    if (gameObject().isDestroyed() || collision.collider == nullptr || collision.otherCollider == nullptr) {
        return;
    }
    // In this collision record, collider belongs to the other object and otherCollider to this
    // one.
    GameObject* otherObj = &collision.collider->gameObject();
    GameObject* ownObj = &collision.otherCollider->gameObject();
    if (IsCharacter(otherObj) || IsCharacter(ownObj) || IsFragment(otherObj) || !Material ||
        Material->IsNonReactive) {
        return;
    }
    TouchIt* own = ownObj->GetComponent<TouchIt>();
    TouchIt* other = otherObj->GetComponent<TouchIt>();
    if (own == nullptr || other == nullptr || !own->Material || !other->Material) {
        return;
    }
    // The rules below may destroy this object, so it is kept alive until the call ends.
    const auto keep = shared_from_this();
    if (HazardRule(*own, *other, collision)) {
        return;
    }
    const float speed = collision.relativeVelocity.Magnitude();
    if (Material->IsExplosive && speed > Material->ShatterForce) {
        Explode(true);
        return;
    }
    if ((other->Material->IsExplosive && speed > other->Material->ShatterForce) || Material->IsDontTouchIt) {
        other->Explode(true);
        return;
    }
    if (!Material->IsShatterable) {
        if (Material->IsToggleButton) {
            ActivateToggle();
        }
        return;
    }
    // Only part of the speed counts, depending on its angle to the contact normal: 10 at 45
    // degrees is compared with ShatterForce as 5.
    const float angle = VectorAngle::Between(collision.contacts.front().normal, collision.relativeVelocity);
    if (speed * ImpactAngleFactor(angle) <= Material->ShatterForce) {
        return;
    }
    ShatterOnImpact(collision, other);
}

// Returns true as soon as either side is a hazard, which ends the usual handling. Destruction
// happens only when own is the hazard and other is not; seen from the other side, the same pair
// just returns true.
bool TouchIt::HazardRule(TouchIt& own, TouchIt& other, const Collision& collision) {
    const bool ownHazard = own.Material->IsDontTouchIt;
    const bool otherHazard = other.Material->IsDontTouchIt;
    if (!ownHazard && !otherHazard) {
        return false;
    }
    if (collision.relativeVelocity.Magnitude() > TouchItTuning::Game().HazardGongSpeed) {
        TouchItEffects::PlaySound("EffectGong", GetVolumeByVelocity(collision.relativeVelocity));
        TouchItEffects::ImpactRing(ownHazard ? own.gameObject() : other.gameObject(),
                                   collision.contacts.front().point);
    }
    if (!ownHazard || otherHazard || other.gameObject().isDestroyed()) {
        return true;
    }
    // Fixed scenery survives a hazard: something that cannot move, follows no path and cannot
    // shatter is left alone.
    if (!other.IsMovable() && !other.MovementPath && !other.Material->IsShatterable) {
        return true;
    }
    // Read before other is broken up and removed; the loss is reported afterwards.
    const bool collectable = other.Material->IsCollectable;
    if (other.Material->IsExplosive) {
        other.Explode(true);
    } else {
        other.Shatter();
    }
    if (collectable) {
        LoseCollectable(false);
    }
    return true;
}

void TouchIt::ShatterOnImpact(const Collision& collision, TouchIt* otherTi) {
    // Cleanup destroys the object halfway through, while its material and recorded velocity are
    // still needed below.
    const auto keepObject = gameObject().shared_from_this();
    const std::vector<TouchItChip*> fragments =
        PolyShatter::Shatter(gameObject(), collision.contacts.front().point, FragmentParent(), false);
    PlayShatterAudio(*Material, GetVolumeByVelocity(collision.relativeVelocity));
    Cleanup();
    // The striking body gets back the speed it had before the hit, so it carries on as if the
    // broken object had not slowed it. Static bodies are left alone.
    if (Rigidbody* otherBody = collision.rigidbody;
        otherBody != nullptr && otherBody->bodyType() != Rigidbody::BodyType::Static && otherTi != nullptr) {
        otherBody->SetVelocity(otherTi->PreviousVelocity);
    }
    for (TouchItChip* fragment : fragments) {
        Rigidbody* body = fragment->Body.get();
        if (body == nullptr) {
            continue;
        }
        body->SetVelocity(PreviousVelocity);
        if (Material->IsCollectable && fragment->gameObject().GetComponent<FloatForce>() == nullptr) {
            fragment->gameObject().AddComponent<FloatForce>();
        }
    }
    if (Material->IsCollectable) {
        LoseCollectable(true);
    }
}

void TouchIt::LoseCollectable(bool showFace) {
    if (showFace) {
        TouchItEffects::SadFace();
        TouchItEffects::ShowCollectablesFound();
    }
    TouchItEffects::SlowTime();
    TouchItEffects::FlashScreen();
}

// Breaks the object without an impact point. Once the cap is passed the call returns nothing and
// the object stays whole. Otherwise the pieces are cut, the listeners run while the object is
// still there, and only then is it removed and the pieces set moving.
std::vector<TouchItChip*> TouchIt::Shatter() {
    if (s_shatterCount > s_maxShattersPerFrame) {
        Logger::LogWarning("TouchIt.Shatter(): Max Shatter Per Frame Reached!");
        return {};
    }
    if (gameObject().isDestroyed() || !Material) {
        return {};
    }
    const auto keep = shared_from_this();
    const auto keepObject = gameObject().shared_from_this();
    const Rigidbody* ownBody = Body.get();
    const Vector2 velocity = ownBody != nullptr ? ownBody->velocity() : Vector2();
    std::vector<TouchItChip*> fragments = PolyShatter::Shatter(gameObject(), FragmentParent(), true);
    // The pieces carry on as the part of the object they were.
    struct Start {
        Vector2 velocity;
        float angular = 0.0f;
    };
    // Taken before Cleanup, while the body is still in use. The velocity at a piece's own position
    // includes the object's spin, so outer pieces of a turning object fly off faster.
    std::vector<Start> starts;
    starts.reserve(fragments.size());
    for (TouchItChip* fragment : fragments) {
        if (ownBody != nullptr) {
            starts.push_back({ownBody->GetPointVelocity(fragment->transform().position2D()), ownBody->angularVelocity()});
        } else {
            starts.push_back({velocity, 0.0f});
        }
    }
    ++s_shatterCount;
    for (const auto& action : OnShatterAction) {
        action();
    }
    Cleanup();
    setupFragmentsBehaviour(fragments, *Material);
    for (size_t i = 0; i < fragments.size(); ++i) {
        Rigidbody* body = fragments[i]->Body.get();
        if (body == nullptr) {
            continue;
        }
        if (ownBody != nullptr) {
            body->SetAngularVelocity(starts[i].angular);
        }
        // A force of velocity * mass / step length, applied for one step, adds that velocity: for
        // mass 2, velocity 3 and a step of 0.02 it is 300, and 300 / 2 * 0.02 = 3. It adds to the
        // push from setupFragmentsBehaviour instead of replacing it.
        body->AddForce(starts[i].velocity * body->mass() / Time::fixedDeltaTime());
    }
    return fragments;
}

// Gathers the breakable neighbours, hands them to the explosion effect, passes the blast on if
// asked to, and shatters the object itself last.
void TouchIt::Explode(bool recursive) {
    if (m_exploding || gameObject().isDestroyed() || !Material) {
        return;
    }
    // Set before the blast goes out, because a neighbour it sets off may blast back at this
    // object; the guard above then stops the recursion.
    m_exploding = true;
    const auto keep = shared_from_this();
    const auto keepObject = gameObject().shared_from_this();
    const Vector2 centre = transform().position2D();
    float size = 0.0f;
    if (Collider && Collider->pathCount() > 0) {
        // The mean of the box's sides, so 4 by 2 gives 3. It scales the reach of the explosion
        // and, used in place of a speed, its loudness. Without a collider it stays 0.
        const Rect box = PolyShatter::GetBounds(Collider->GetPath(0));
        size = (box.width + box.height) / 2.0f;
    }
    std::vector<Ref<TouchIt>> targets;
    for (qw::Collider* hit :
         PhysicsWorld::Of(gameObject().scene())
             .OverlapCircleAll(centre, TouchItTuning::Game().ExplosionReach * size, PhysicsLayers::kAllLayers)) {
        TouchIt* ti = hit->gameObject().GetComponent<TouchIt>();
        if (ti == nullptr || ti == this || !ti->Material || !ti->Material->IsShatterable || ti->Material->IsExplosive) {
            continue;
        }
        const Ref<TouchIt> ref = RefTo(ti);
        // An object found through more than one of its colliders is listed once, so it does not
        // burst twice.
        if (std::find(targets.begin(), targets.end(), ref) == targets.end()) {
            targets.push_back(ref);
        }
    }
    const float volume = GetVolumeByVelocity(size);
    TouchItEffects::PlaySound("EffectExplosion", volume);
    // The first callback changes the look of the neighbours and the second bursts them. Both test
    // the refs again, as a neighbour may have been destroyed since it was listed.
    TouchItEffects::PolyExplosion(
        gameObject(),
        // By value: the effect may call these after this object is gone.
        [targets] {
            for (const Ref<TouchIt>& target : targets) {
                if (target && target->Renderer && s_normalMaterial) {
                    PolyCreate::ApplyLook(*target->Renderer, s_normalMaterial->Material);
                }
            }
        },
        [targets, volume] {
            for (const Ref<TouchIt>& target : targets) {
                if (target && !target->gameObject().isDestroyed()) {
                    BurstTarget(*target, volume);
                }
            }
        });
    if (recursive && Collider) {
        const TouchItTuning& tuning = TouchItTuning::Game();
        PolyShatter::Blast(this, *Collider, centre, tuning.ChainBlastScale, FragmentParent(), s_objectsLayerMask, false,
                           true);
        TouchItEffects::PlaySound("EffectExplosion", tuning.ChainBlastVolume);
    }
    const std::vector<TouchItChip*> fragments = PolyShatter::Shatter(gameObject(), FragmentParent(), true);
    Trace::Emit("explode", {{"id", Id}, {"pieces", fragments.size()}, {"targets", targets.size()}});
    setupFragmentsBehaviour(fragments, *Material);
    Cleanup();
}

// Needs nothing from the object that exploded, so it can run after that one is gone. The material
// is used unchecked because Explode lists only targets that have one.
void TouchIt::BurstTarget(TouchIt& target, float volume) {
    const auto keep = target.shared_from_this();
    const auto keepObject = target.gameObject().shared_from_this();
    if (target.Material->IsCollectable) {
        LoseCollectable(true);
    }
    const std::vector<TouchItChip*> fragments = PolyShatter::Shatter(target.gameObject(), FragmentParent(), true);
    target.Cleanup();
    // Runs after Cleanup but still reads the target's position, which is why keepObject holds the
    // game object.
    target.setupFragmentsBehaviour(fragments, *target.Material);
    PlayShatterAudio(*target.Material, volume);
}

// Gives pieces the gravity and floating of the material they came from. Pieces of an explosive are
// also pushed away from the object's centre, with a force scaled by mass so that light and heavy
// ones speed up alike.
void TouchIt::setupFragmentsBehaviour(const std::vector<TouchItChip*>& fragments, const TouchItMaterial& material) {
    const Vector2 centre = transform().position2D();
    for (TouchItChip* fragment : fragments) {
        Rigidbody* body = fragment->Body.get();
        if (body == nullptr) {
            continue;
        }
        body->SetGravityScale(material.GravityScale);
        if (material.IsExplosive) {
            const Vector2 direction = (fragment->transform().position2D() - centre).Normalized();
            body->AddForce(direction * 2.0f * body->mass() * GadgetTuning::Game().ExplosionForce);
        }
        if (material.IsFloating && fragment->gameObject().GetComponent<FloatForce>() == nullptr) {
            fragment->gameObject().AddComponent<FloatForce>();
        }
    }
}

// Joins the points of every path into one list without marking where a path ends, which is enough
// for bounds but not for tracing the outline.
std::vector<Vector2> TouchIt::WorldPoints() const {
    std::vector<Vector2> points;
    const PolygonCollider* collider = Collider.get();
    if (collider == nullptr) {
        return points;
    }
    const Transform& t = collider->transform();
    for (int path = 0; path < collider->pathCount(); ++path) {
        for (const Vector2& p : collider->GetPath(path)) {
            points.push_back(t.TransformPoint(p));
        }
    }
    return points;
}

bool TouchIt::ContainsPoint(Vector2 world) const {
    const PolygonCollider* collider = Collider.get();
    if (collider == nullptr) {
        return false;
    }
    // Even-odd over every path, in the collider's own frame.
    const Vector2 p = collider->transform().InverseTransformPoint(world);
    bool inside = false;
    for (int path = 0; path < collider->pathCount(); ++path) {
        const auto& points = collider->GetPath(path);
        // j trails i by one and starts at the last point, which closes the outline. For an empty
        // path the subtraction wraps round, but the loop body never runs.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vector2 a = points[i];
            const Vector2 b = points[j];
            // Counts edges crossed by a ray to the right. For a square from (0,0) to (2,2) and the
            // point (1,1), only the right edge counts, so the point is inside; a point in a hole
            // crosses two outlines and is outside. The first test also rules out level edges, so
            // the division is never by zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
                inside = !inside;
            }
        }
    }
    return inside;
}

// The caller must have checked DrivesBodies, since Material is used unchecked. The push turns with
// the zone, and the factor of mass gives all bodies the same acceleration.
void TouchIt::DriveBody(Rigidbody& body) const {
    body.SetGravityScale(Material->GravityScale);
    if (Material->TriggerVelocity != Vector2()) {
        body.AddForce(Material->TriggerVelocity.Rotated(transform().rotation()) * body.mass());
    }
}

bool TouchIt::DrivesBodies() const {
    // A gadget's area (a magnet's field, a slow-time or timed zone) is only
    // watched by its gadget: imposing gravity there would make a zero-gravity
    // carrier fall as it passes through.
    return Material && Material->IsTrigger && Material->Gadget.Type == GadgetType::None;
}

void TouchIt::OnTriggerEnter(qw::Collider& other) {
    Rigidbody* body = other.attachedRigidbody();
    if (!DrivesBodies() || body == nullptr) {
        return;
    }
    // Only for bodies already inside when the level starts: they are stopped, so they begin with
    // the zone's pull alone. Later arrivals keep their speed and are handled by OnTriggerStay.
    if (Time::unscaledTime() - s_levelLoadTime < TouchItTuning::Game().TriggerSettleTime &&
        ContainsPoint(body->position())) {
        body->SetVelocity({});
        DriveBody(*body);
    }
}

void TouchIt::OnTriggerStay(qw::Collider& other) {
    Rigidbody* body = other.attachedRigidbody();
    if (!DrivesBodies() || body == nullptr) {
        return;
    }
    // The body's position decides, not its outline. A body that overlaps the zone only with its
    // edge gets its own material's gravity back, or 1 if it has none.
    if (ContainsPoint(body->position())) {
        DriveBody(*body);
        return;
    }
    const TouchIt* own = body->gameObject().GetComponent<TouchIt>();
    body->SetGravityScale(own != nullptr && own->Material ? own->Material->GravityScale : 1.0f);
}

void TouchIt::Unregister() {
    auto it = std::find(s_allObjects.begin(), s_allObjects.end(), this);
    if (it != s_allObjects.end()) {
        s_allObjects.erase(it);
    }
}

void TouchIt::Cleanup() {
    // Running effects ride on the object; they go back to the effects.
    const std::vector<GameObject*> children = gameObject().transform().children();
    for (GameObject* child : children) {
        if (child->GetComponent<ExplosionEffect>() != nullptr) {
            child->transform().SetParent(TouchItEffects::EffectsParent(), true);
        }
    }
    // Taken off the list at once, without waiting for OnDestroy: ClearAll loops until the list is
    // empty, and IsSolved must not count an object that is on its way out.
    Unregister();
    gameObject().Destroy();
}

void TouchIt::OnDestroy() {
    // Covers objects destroyed without Cleanup; after a Cleanup it finds nothing to remove.
    Unregister();
    for (const auto& action : OnDestroyAction) {
        action();
    }
}

void TouchIt::Setup() {
    s_dontTouchItTriggered = false;
}

// Every object that ran Init counts, whatever its material, so one left over keeps the level
// unsolved.
bool TouchIt::IsSolved() { return s_allObjects.empty() && !s_dontTouchItTriggered; }

void TouchIt::ClearAll() {
    // Cleanup unregisters, and may take children with it: always take the last one left.
    while (!s_allObjects.empty()) {
        s_allObjects.back()->Cleanup();
    }
}

Rect TouchIt::GetBoundsAll() {
    // The box starts at the origin and only grows, so it contains (0,0) in every case: objects
    // between x = 3 and x = 5 give a left edge of 0 and a width of 5. With no objects it is empty.
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const TouchIt* ti : s_allObjects) {
        for (const Vector2& p : ti->WorldPoints()) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace qw
