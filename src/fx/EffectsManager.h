#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SingletonComponent.h"
#include "fx/CameraShaker.h"
#include "fx/ColorGradient.h"
#include "fx/EffectsTuning.h"
#include "flow/FlowPresentation.h"

namespace qw {

class ExplosionEffect;
class ParticleSystem;
class ScreenOverlay;
class Texture;
class Transform;

// The one place the game's transient effects come from: slow motion,
// flashes and fades, camera shake and zoom, particles, rings, explosions,
// cracks and the greyscale look. Effect objects are pooled under the
// manager and reused; every timing here runs on unscaled time.
class EffectsManager : public SingletonComponent<EffectsManager>, public FlowPresentation {
public:
    using Callback = std::function<void()>;
    using Curve = std::function<float(float)>;

    // The effects' values; a copy of the game's, so a scene or a test may set its own.
    EffectsTuning Tuning = EffectsTuning::Game();

    // Progress 0..1 to a blend factor.
    Curve ScreenFlashCurve = [](float t) { return 1.0f - (1.0f - t) * (1.0f - t); };
    Curve ScreenFadeCurve = [](float t) { return t * t * (3.0f - 2.0f * t); };
    Curve CameraZoomCurve = [](float t) { return t * t * (3.0f - 2.0f * t); };

    std::shared_ptr<Texture> PolyExplosionMaterial;

    // The camera size the menu's level select uses.
    float MenuCameraSize() const { return Tuning.CameraZoomInSize; }

    // Slow motion over `duration`, held `delay` longer, then onComplete.
    // Without a callback the slowness stays until ResumeTime; such a hold
    // asked for while a callback waits leaves that callback and its end as
    // they are (a death's retry must come).
    void SlowTime(float duration, float delay, Callback onComplete) override;
    void ResumeTime() override;
    // Ends a slowness held without a callback; one whose callback waits runs
    // on to its end.
    void ReleaseHeldTime();
    bool IsSlowTime() const { return m_slowTime; }
    // Pitch the effects audio should play at while time is slowed.
    float EffectsAudioPitch() const { return m_effectsAudioPitch; }

    void ScreenFlash(Color color, float duration);
    void ScreenFade(Color fromColor, Color toColor, Callback onComplete) override;
    void ScreenFadeClear();

    void CameraShake(Callback onComplete);
    void CameraStopShake();
    void CameraZoomIn(Callback action);
    void CameraZoomOut(Callback action);
    void CameraZoomOutImmediate() override;
    void CameraZoomStop();

    // A burst in the two colours of what was hit, falling with its gravity.
    void ImpactParticles(Vector3 position, Vector3 velocity, Color colorA, Color colorB, float gravityModifier);
    void ShowSparkParticles(Vector3 position, const ColorGradient& color, float speedModifier, float gravityModifier);
    void ShowFireworksParticles(Vector3 position, float speedModifier);
    void ShowFireworksParticles(Vector3 position, const ColorGradient& color, float speedModifier);
    void StartTrailParticles(GameObject& target, Color colorRangeStart, Color colorRangeEnd);
    void StopTrailParticles();

    // A ring that rides on `on` while it grows.
    void ImpactRing(GameObject& on, Vector3 position, Vector3 startScale, Vector3 endScale, float duration,
                    bool canOverride, Callback onComplete);
    // False when every polygon explosion is busy: nothing is shown and the
    // callbacks are not kept.
    bool PolyExplosion(const std::vector<Vector2>& points, const Transform& transform, Vector3 startScale,
                       Vector3 endScale, float duration, Callback beforeExplosion, Callback onExplosion);
    void Explosion(Vector3 position, Vector3 startScale, Vector3 endScale, float duration, Callback beforeExplosion,
                   Callback onExplosion);
    // Cracks on `on`, cut to its outline: ice lines, or dirt ones.
    void ImpactCrack(GameObject& on, Vector3 position, float scale, Color col, bool ice);

    void Pause();
    void Resume() override;
    void Hide();
    void Show();
    void GreyScale(float percent);
    // The greyscale blend the frame should get (0: none).
    float GreyScaleAmount() const { return m_greyScale; }
    void ClearAll() override;
    // The camera and the sound, through the camera targeter and the audio
    // manager (skipped without them).
    void SetZoomToFit(bool zoomToFit) override;
    void ClearCameraTargets() override;
    void ResetAudio() override;

    // What the pools hold, for the game's own checks.
    const std::vector<Ref<GameObject>>& ImpactRings() const { return m_impactRing; }
    const std::vector<Ref<GameObject>>& Cracks() const { return m_crackObjects; }
    const std::vector<Ref<GameObject>>& Explosions() const { return m_explosionObjects; }
    const std::vector<Ref<GameObject>>& PolyExplosions() const { return m_explosionPolyObjects; }
    std::vector<ParticleSystem*> ParticleSystems() const;
    bool IsPaused() const { return m_paused; }
    bool IsShaking() const { return m_isShaking; }
    bool IsScreenFadeRunning() const { return m_screenFadeRunning; }
    bool IsCameraZoomRunning() const { return m_cameraZoomRunning; }
    // The colour the flash and the fade cover the screen with (clear when hidden).
    Color ScreenFlashColor() const;
    Color ScreenFadeColor() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    GameObject* MakePoolObject(const char* name);
    GameObject* MakeExplosion();
    GameObject* MakeRing();
    GameObject* MakePolyExplosion();
    // The timed grow-and-fade, on the tuning's curves.
    void AddTimedEffect(GameObject& o) const;
    ParticleSystem* MakeEmitter(const char* name, const ParticleSystem::Settings& preset);
    static ParticleSystem* FirstFree(const std::vector<Ref<ParticleSystem>>& pool);
    static GameObject* FirstInactive(const std::vector<Ref<GameObject>>& pool);
    void SetSlowScale(float scale);
    void StartZoom(float target, Callback action);
    void SetCameraSize(float size);
    void ZoomToFitOff();
    void ForEachTimedEffect(const std::function<void(GameObject&, ExplosionEffect&)>& fn);
    void UpdateSlowTime(float now);
    // Through the game flow's camera seam, when there is one.
    static void MoveCameraAfterFrame(bool afterFrame);
    void UpdateScreenFlash(float now);
    void UpdateScreenFade(float now);
    void UpdateCameraZoom(float now);

    std::vector<Ref<ParticleSystem>> m_sparkParticleSystems;
    std::vector<Ref<ParticleSystem>> m_fireworksParticleSystems;
    std::vector<Ref<ParticleSystem>> m_impactParticleSystems;
    Ref<ParticleSystem> m_trailParticleSystem;
    std::vector<Ref<GameObject>> m_explosionObjects;
    std::vector<Ref<GameObject>> m_impactRing;
    // The object each ring sits on, so a ring taken over leaves its old owner's list.
    std::vector<Ref<GameObject>> m_explosionPolyObjects;
    std::vector<Ref<GameObject>> m_crackObjects;
    Ref<ScreenOverlay> m_fadeOverlay;
    Ref<ScreenOverlay> m_flashOverlay;
    Ref<CameraShaker> m_shaker;

    bool m_trailShowing = false;
    Ref<GameObject> m_trailTarget;
    bool m_isShaking = false;
    bool m_paused = false;
    bool m_hidden = false;
    float m_greyScale = 0.0f;
    float m_effectsAudioPitch = 1.0f;

    bool m_slowTime = false;
    float m_slowTimeStart = 0.0f;
    float m_slowTimeDuration = 0.0f;
    float m_slowTimeDelay = 0.0f;
    Callback m_onSlowTimeComplete;

    bool m_screenFlashRunning = false;
    float m_screenFlashStartTime = 0.0f;
    Color m_screenFlashColor;
    float m_screenFlashDuration = Tuning.ScreenFlashDuration;

    bool m_screenFadeRunning = false;
    float m_screenFadeStartTime = 0.0f;
    Color m_screenFadeFromColor;
    Color m_screenFadeToColor;
    Callback m_screenFadeAction;

    bool m_cameraZoomRunning = false;
    float m_cameraZoomCurrent = 0.0f;
    float m_cameraZoomTarget = 0.0f;
    float m_cameraZoomStartTime = 0.0f;
    Callback m_cameraZoomAction;

};

}  // namespace qw
