#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "objects/TouchItSettings.h"

namespace qw {

class GameObject;
class HingeJoint;
class LineRenderer;
class MeshRenderer;
class PolygonCollider;
class Rigidbody;
class SliderJoint;
class MovementPath;
class TouchItChip;
struct TouchItMaterial;
struct TouchItMaterialLook;

// The behaviour of every physical level object: records its velocity each
// step, runs switches, push and toggle buttons and self-reversing sliders,
// shatters, explodes or destroys on contact, drives bodies inside trigger
// areas, and removes itself cleanly. The registry of live objects tells the
// level whether anything is left and how far it reaches.
class TouchIt : public Component {
public:
    // Compared greater-than: with 1, two shatters pass per physics step and the third is refused.
    static constexpr int s_maxShattersPerFrame = 1;

    static inline std::vector<TouchIt*> s_allObjects;
    // Consulted by IsSolved; nothing raises it yet, it is the hook for a failure rule.
    static inline bool s_dontTouchItTriggered = false;
    static inline uint32_t s_objectsLayerMask = 0;
    static inline int s_shatterCount = 0;
    // Unscaled time the current level was loaded at (the level manager records it).
    static inline float s_levelLoadTime = 0.0f;
    // Where breakage puts its pieces; the scene root when unset.
    static inline Ref<GameObject> s_fragmentParent;
    // What exploding neighbours are dressed in just before they burst (the
    // material table's normal material; none leaves them as they are).
    static inline std::shared_ptr<const TouchItMaterial> s_normalMaterial;

    std::shared_ptr<const TouchItMaterial> Material;
    std::string Id;
    Ref<qw::Rigidbody> Body;  // empty for a child merged into its parent's body
    Ref<qw::PolygonCollider> Collider;
    Ref<qw::MeshRenderer> Renderer;
    Ref<qw::LineRenderer> Outline;
    Ref<qw::HingeJoint> Joint;
    Ref<qw::SliderJoint> Slider;
    // Set by restore when a path moves this object.
    Ref<qw::MovementPath> MovementPath;
    Ref<TouchIt> ConnectedObject;
    Vector2 PreviousVelocity;
    float PreviousAngularVelocity = 0.0f;  // degrees per second
    bool IsBeingDestroyed = false;
    int StencilRef = 0;
    std::vector<std::function<void()>> OnShatterAction;
    std::vector<std::function<void()>> OnDestroyAction;
    // Run-time: a button whose target started on drives it the other way
    // round; each press of a physics button turns it over.
    bool ButtonReversed = false;
    TouchItSettings Settings;  // as the section stores them

    // Registers the object and finds its parts; once, by whoever made it.
    void Init();
    bool IsMovable() const;
    // Breaks the object into even pieces (refused past the per-step limit:
    // then nothing is returned and the object stays whole).
    std::vector<TouchItChip*> Shatter();
    void Explode(bool recursive);
    void ActivateMotor(bool useMotor);
    void ChangeMotorDirection(bool forward);
    void ActivateToggle();
    // Unregisters and destroys the object; running effects move to the
    // effects parent first.
    void Cleanup();
    bool buttonDown() const { return m_buttonDown; }

    static float GetVolumeByVelocity(Vector2 velocity);
    static float GetVolumeByVelocity(float magnitude);
    static void PlayShatterAudio(const TouchItMaterial& material, float volume);
    // Impact strength factor for the angle between the contact normal and
    // the relative velocity: head-on counts fully, glancing blows 0.35.
    static float ImpactAngleFactor(float angleDegrees);
    void setupFragmentsBehaviour(const std::vector<TouchItChip*>& fragments, const TouchItMaterial& material);

    static void Setup();
    static bool IsSolved();
    static void ClearAll();
    // The box around every registered collider point, always holding the origin.
    static Rect GetBoundsAll();

    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(qw::Collider& other) override;
    void OnTriggerStay(qw::Collider& other) override;
    void OnDestroy() override;

private:
    void RecordVelocity();
    void UpdatePushButton();
    void UpdateSwitch();
    void UpdateMotorReversal();
    void ArmMotorReversal(bool forward);
    void ShowLook(bool pressed);
    bool HazardRule(TouchIt& own, TouchIt& other, const Collision& collision);
    void ShatterOnImpact(const Collision& collision, TouchIt* otherTi);
    // Slow time, a black flash, the sad face and the found count.
    static void LoseCollectable(bool showFace);
    // Breaks one neighbour caught in this object's explosion.
    static void BurstTarget(TouchIt& target, float volume);
    // The collider's outline in world space.
    std::vector<Vector2> WorldPoints() const;
    bool ContainsPoint(Vector2 world) const;
    bool DrivesBodies() const;
    void DriveBody(Rigidbody& body) const;
    void Unregister();

    bool m_buttonDown = false;
    float m_toggleTriggerTime = -1e9f;  // never toggled yet
    float m_motorReversalTime = 0.0f;
    bool m_motorReversalForward = false;
    bool m_motorReversalRunning = false;
    bool m_exploding = false;  // explosions reach back to their source
};

}  // namespace qw
