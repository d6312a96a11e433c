/*
 * Runs pooled particles, explosions and rings, cracks, screen flash and fade, camera shake and
 * zoom, and slow motion. Start builds the pools and overlays from Tuning; a request then takes an
 * idle pool member and is dropped when none is free, though a ring may be taken over. Slow motion,
 * flash, fade and zoom each keep a running flag and a start time that Update compares with the
 * unscaled clock. Completion callbacks run after their effect is marked as ended, so they may
 * start the next one. ClearAll ends particles, disc explosions, rings, cracks, shake and slow
 * motion together.
 */
#include "fx/EffectsManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Logger.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "flow/GameStateManager.h"
#include "flow/PhysicsTime.h"
#include "fx/AudioManager.h"
#include "fx/CrackPattern.h"
#include "fx/EffectsCamera.h"
#include "fx/ParticleSystem.h"
#include "fx/ScreenOverlay.h"
#include "fx/ExplosionEffect.h"

namespace qw {

namespace {

constexpr int kDiscSegments = 48;
// Rings and flashes sit above the interface's own layers.
constexpr int kFadeSortingOrder = 1000;
constexpr int kFlashSortingOrder = 1001;
constexpr float kRingZ = -1.0f;
constexpr float kExplosionZ = 1.0f;
constexpr float kCrackDepth = 2.0f;

bool Alive(const GameObject* o) { return o != nullptr && !o->isDestroyed(); }

// Concentric bands of a disc of radius 0.5.
void SetBandedDisc(MeshRenderer& mesh, const std::vector<EffectsTuning::Band>& bands) {
    std::vector<Vector2> vertices;
    std::vector<Color> colors;
    std::vector<int> indices;
    for (const EffectsTuning::Band& band : bands) {
        const int first = static_cast<int>(vertices.size());
        if (band.Inner <= 0.0f) {
            // A fan round one centre: SDL's software renderer draws zero-area
            // triangles in a band that starts at the centre as dark wedges.
            vertices.push_back({});
            colors.push_back(band.InnerColor);
            for (int i = 0; i < kDiscSegments; ++i) {
                // Radius 0.5 at Outer = 1 makes the disc one unit across, so an object's scale is
                // the diameter of its disc.
                vertices.push_back(Vector2(0.5f * band.Outer, 0.0f).Rotated(360.0f * static_cast<float>(i) / kDiscSegments));
                colors.push_back(band.OuterColor);
                // The modulo closes the fan: for i = 47 the last corner is first + 1 again.
                indices.insert(indices.end(), {first, first + 1 + i, first + 1 + (i + 1) % kDiscSegments});
            }
            continue;
        }
        for (int i = 0; i < kDiscSegments; ++i) {
            const Vector2 dir = Vector2(0.5f, 0.0f).Rotated(360.0f * static_cast<float>(i) / kDiscSegments);
            // Inner and outer vertices alternate, so step i owns first + 2i and first + 2i + 1;
            // the colours blend across the band between them.
            vertices.push_back(dir * band.Inner);
            colors.push_back(band.InnerColor);
            vertices.push_back(dir * band.Outer);
            colors.push_back(band.OuterColor);
        }
        for (int i = 0; i < kDiscSegments; ++i) {
            const int a = first + 2 * i, b = first + 2 * ((i + 1) % kDiscSegments);
            indices.insert(indices.end(), {a, a + 1, b + 1, a, b + 1, b});
        }
    }
    mesh.SetMesh(std::move(vertices), std::move(indices), {}, std::move(colors));
}

}  // namespace

void EffectsManager::Awake() {
    SingletonComponent<EffectsManager>::Awake();
    // A surplus instance must not take the flow's presentation over from the registered one.
    if (Instance() != this) {
        return;
    }
    GameStateManager::Connect<FlowPresentation>(&FlowSeams::Presentation, this);
}

// Inactive means free to FirstInactive and ImpactRing, so a pool object has to start that way.
GameObject* EffectsManager::MakePoolObject(const char* name) {
    GameObject* o = gameObject().scene().CreateObject(name, &gameObject());
    o->SetActive(false);
    return o;
}

GameObject* EffectsManager::MakeExplosion() {
    GameObject* o = MakePoolObject("Explosion");
    auto* mesh = o->AddComponent<MeshRenderer>();
    SetBandedDisc(*mesh, Tuning.ExplosionDisc);
    mesh->SetVisible(!m_hidden);
    AddTimedEffect(*o);
    return o;
}

GameObject* EffectsManager::MakeRing() {
    GameObject* o = MakePoolObject("ImpactRing");
    auto* mesh = o->AddComponent<MeshRenderer>();
    SetBandedDisc(*mesh, Tuning.ImpactRingDisc);
    // Rings are also rebuilt in the middle of play, and one made while effects are hidden must
    // stay hidden.
    mesh->SetVisible(!m_hidden);
    AddTimedEffect(*o);
    return o;
}

GameObject* EffectsManager::MakePolyExplosion() {
    GameObject* o = MakePoolObject("PolyExplosion");
    // No mesh yet: the outline differs from one explosion to the next and arrives with
    // PolyExplosion.
    AddTimedEffect(*o);
    return o;
}

void EffectsManager::AddTimedEffect(GameObject& o) const {
    auto* effect = o.AddComponent<ExplosionEffect>();
    // The curves are copied into the lambdas, so a later change to Tuning does not reach effects
    // already built.
    effect->ScaleCurve = [curve = Tuning.ScaleCurve](float t) { return curve.Evaluate(t); };
    effect->ColorCurve = [curve = Tuning.ColorCurve](float t) { return curve.Evaluate(t); };
}

ParticleSystem* EffectsManager::MakeEmitter(const char* name, const ParticleSystem::Settings& preset) {
    // Stays active, unlike the pool objects above; whether an emitter is free is read from
    // IsPlaying instead.
    GameObject* o = gameObject().scene().CreateObject(name, &gameObject());
    auto* system = o->AddComponent<ParticleSystem>();
    system->Configure(preset);
    return system;
}

void EffectsManager::Start() {
    // Again, for a game flow made after the effects.
    if (Instance() == this) {
        GameStateManager::Connect<FlowPresentation>(&FlowSeams::Presentation, this);
    }
    for (int i = 0; i < Tuning.SparkPool; ++i) {
        m_sparkParticleSystems.push_back(RefTo(MakeEmitter("SparkParticles", Tuning.Spark)));
    }
    for (int i = 0; i < Tuning.FireworksPool; ++i) {
        m_fireworksParticleSystems.push_back(RefTo(MakeEmitter("FireworksParticles", Tuning.Fireworks)));
    }
    for (int i = 0; i < Tuning.ImpactPool; ++i) {
        m_impactParticleSystems.push_back(RefTo(MakeEmitter("ImpactParticles", Tuning.Impact)));
    }
    m_trailParticleSystem = RefTo(MakeEmitter("TrailParticles", Tuning.Trail));
    for (int i = 0; i < Tuning.ExplosionPool; ++i) {
        m_explosionObjects.push_back(MakeExplosion()->ref());
    }
    for (int i = 0; i < Tuning.ImpactRingPool; ++i) {
        m_impactRing.push_back(MakeRing()->ref());
    }
    for (int i = 0; i < Tuning.ExplosionPool; ++i) {
        m_explosionPolyObjects.push_back(MakePolyExplosion()->ref());
    }
    GameObject* fade = gameObject().scene().CreateObject("ScreenFade", &gameObject());
    m_fadeOverlay = RefTo(fade->AddComponent<ScreenOverlay>());
    m_fadeOverlay->SetSortingOrder(kFadeSortingOrder);
    m_fadeOverlay->SetEnabled(false);
    GameObject* flash = gameObject().scene().CreateObject("ScreenFlash", &gameObject());
    m_flashOverlay = RefTo(flash->AddComponent<ScreenOverlay>());
    m_flashOverlay->SetSortingOrder(kFlashSortingOrder);
    m_flashOverlay->SetEnabled(false);
    GreyScale(0.0f);
}

void EffectsManager::OnDestroy() {
    GreyScale(0.0f);
    // The flow was given a pointer to this object and must let go of it before the object is gone.
    GameStateManager::Disconnect<FlowPresentation>(&FlowSeams::Presentation, this);
    SingletonComponent<EffectsManager>::OnDestroy();
}

// ---- slow motion -----------------------------------------------------------

void EffectsManager::MoveCameraAfterFrame(bool afterFrame) {
    if (EffectsCamera* camera = EffectsCamera::Connected()) {
        camera->MoveAfterFrame(afterFrame);
    }
}

// Eases time down over duration. With a callback it then holds for delay, returns to normal speed
// and runs the callback; without one it stays slow until ResumeTime is called or ReleaseHeldTime
// lets go.
void EffectsManager::SlowTime(float duration, float delay, Callback onComplete) {
    if (m_slowTime && !onComplete && m_onSlowTimeComplete) {
        // A slow-time zone entered by the shards of a character that has
        // just died: the retry still comes at the end of the death's slow motion.
        return;
    }
    if (!m_slowTime) {
        MoveCameraAfterFrame(true);
        m_slowTime = true;
        m_slowTimeStart = Time::unscaledTime();
        m_slowTimeDuration = duration;
        m_slowTimeDelay = delay;
    } else {
        // Already slow: stay fully slow and end `duration + delay` from now.
        m_slowTimeDuration = 1.0f;
        // A start one second back with a duration of 1 puts the progress at 1 straight away. For
        // example, duration 0.5 and delay 1 at time 10 give start 9 and delay 1.5, so the end
        // comes once the clock passes 11.5.
        m_slowTimeStart = Time::unscaledTime() - 1.0f;
        m_slowTimeDelay = duration + delay;
    }
    // A new callback replaces one that is still waiting, which then never runs.
    m_onSlowTimeComplete = std::move(onComplete);
}

void EffectsManager::SetSlowScale(float scale) {
    PhysicsTime::SetScale(scale);
    // The pitch factor is 1 at normal speed, 0.625 at half speed and 0.25 with time stopped, so
    // sounds deepen less than time slows.
    m_effectsAudioPitch = scale / PhysicsTime::NormalTimeScale() * 0.75f + 0.25f;
}

// Drops a waiting callback without running it; UpdateSlowTime therefore takes the callback out
// before coming here.
void EffectsManager::ResumeTime() {
    MoveCameraAfterFrame(false);
    m_slowTime = false;
    m_onSlowTimeComplete = nullptr;
    m_effectsAudioPitch = 1.0f;
    PhysicsTime::SetScale(PhysicsTime::NormalTimeScale());
}

void EffectsManager::ReleaseHeldTime() {
    // Slow motion with a callback ends by itself in UpdateSlowTime, so letting go early applies
    // just to the open-ended kind.
    if (!m_onSlowTimeComplete) {
        ResumeTime();
    }
}

void EffectsManager::UpdateSlowTime(float now) {
    // While paused the scale is left as it is. The start time is not moved, so the length of the
    // pause counts towards duration and delay.
    if (!m_slowTime || m_paused) {
        return;
    }
    const float elapsed = now - m_slowTimeStart;
    // Infinity stands for progress already past the end, so a duration of 0 goes fully slow in the
    // first update and the test below still passes.
    const float p = m_slowTimeDuration > 0.0f ? elapsed / m_slowTimeDuration : std::numeric_limits<float>::infinity();
    const float normal = PhysicsTime::NormalTimeScale();
    // A blend from the normal scale to the slow one: from 1 to 0.2, half the duration gives 0.6.
    SetSlowScale(normal + (Tuning.SlowTimeScale - normal) * Clamp01(p));
    if (p > 1.0f && m_onSlowTimeComplete && now - (m_slowTimeStart + m_slowTimeDuration) > m_slowTimeDelay) {
        Callback done = std::move(m_onSlowTimeComplete);
        // Ended before the callback runs, so the callback may start another.
        ResumeTime();
        done();
    }
}

// ---- flash and fade ----------------------------------------------------------

void EffectsManager::ScreenFlash(Color color, float duration) {
    // A flash during another one simply restarts with the new colour and duration; a fade, in
    // contrast, refuses a second request.
    m_screenFlashRunning = true;
    m_screenFlashStartTime = Time::unscaledTime();
    m_screenFlashColor = color;
    m_screenFlashDuration = duration;
    UpdateScreenFlash(m_screenFlashStartTime);
}

void EffectsManager::UpdateScreenFlash(float now) {
    ScreenOverlay* overlay = m_flashOverlay.get();
    if (!m_screenFlashRunning || overlay == nullptr) {
        return;
    }
    // 2 is past the end, so a flash with no duration is switched off before it shows.
    const float t = m_screenFlashDuration > 0.0f ? (now - m_screenFlashStartTime) / m_screenFlashDuration : 2.0f;
    if (t > 1.0f) {
        m_screenFlashRunning = false;
        overlay->SetEnabled(false);
        return;
    }
    // Blends from half opacity, whatever alpha the caller gave, to clear.
    overlay->SetColor(Color::Lerp(m_screenFlashColor.WithAlpha(0.5f), Color::Clear(), ScreenFlashCurve(Clamp01(t))));
    overlay->SetEnabled(true);
}

void EffectsManager::ScreenFade(Color fromColor, Color toColor, Callback onComplete) {
    // The refused request's callback is dropped, not queued, so a caller cannot count on it
    // running.
    if (m_screenFadeRunning) {
        return;
    }
    m_screenFadeRunning = true;
    m_screenFadeStartTime = Time::unscaledTime();
    m_screenFadeFromColor = fromColor;
    m_screenFadeToColor = toColor;
    m_screenFadeAction = std::move(onComplete);
    UpdateScreenFade(m_screenFadeStartTime);
}

void EffectsManager::ScreenFadeClear() {
    m_screenFadeRunning = false;
    m_screenFadeAction = nullptr;
    if (ScreenOverlay* overlay = m_fadeOverlay.get()) {
        overlay->SetEnabled(false);
    }
}

void EffectsManager::UpdateScreenFade(float now) {
    ScreenOverlay* overlay = m_fadeOverlay.get();
    if (!m_screenFadeRunning || overlay == nullptr) {
        return;
    }
    // With no fade duration the first call, made from ScreenFade itself, already reaches the end
    // and runs the callback before ScreenFade returns.
    const float t = Tuning.ScreenFadeDuration > 0.0f ? (now - m_screenFadeStartTime) / Tuning.ScreenFadeDuration : 2.0f;
    overlay->SetColor(Color::Lerp(m_screenFadeFromColor, m_screenFadeToColor, ScreenFadeCurve(Clamp01(t))));
    // Nothing here switches the overlay off again: it holds the end colour until ScreenFadeClear.
    overlay->SetEnabled(true);
    if (t > 1.0f) {
        // Cleared first, since ScreenFade called from the callback would otherwise be refused.
        m_screenFadeRunning = false;
        if (Callback done = std::move(m_screenFadeAction)) {
            m_screenFadeAction = nullptr;
            done();
        }
    }
}

Color EffectsManager::ScreenFlashColor() const {
    const ScreenOverlay* o = m_flashOverlay.get();
    return o != nullptr && o->enabled() ? o->color() : Color::Clear();
}

Color EffectsManager::ScreenFadeColor() const {
    const ScreenOverlay* o = m_fadeOverlay.get();
    return o != nullptr && o->enabled() ? o->color() : Color::Clear();
}

// ---- camera ------------------------------------------------------------------

void EffectsManager::CameraShake(Callback onComplete) {
    // One shake at a time: a request during a shake, or without a main camera, is dropped along
    // with its callback.
    if (m_isShaking) {
        return;
    }
    Camera* camera = Camera::Main();
    if (camera == nullptr) {
        return;
    }
    // The shaker sits on one camera, so it is looked up again when that camera is destroyed or
    // another becomes the main one.
    if (!m_shaker || m_shaker->gameObject().isDestroyed() || &m_shaker->gameObject() != &camera->gameObject()) {
        CameraShaker* shaker = camera->gameObject().GetComponent<CameraShaker>();
        m_shaker = RefTo(shaker != nullptr ? shaker : camera->gameObject().AddComponent<CameraShaker>());
    }
    m_isShaking = true;
    m_shaker->Shake(Tuning.CameraShake, [this, onComplete = std::move(onComplete)] {
        // Cleared before the callback, so the callback can ask for the next shake.
        m_isShaking = false;
        if (onComplete) {
            onComplete();
        }
    });
}

void EffectsManager::CameraStopShake() {
    if (CameraShaker* shaker = m_shaker.get()) {
        shaker->Stop();
    }
    // Stop discards the completion that normally clears this flag; left set, it would block later
    // shakes.
    m_isShaking = false;
}

void EffectsManager::SetCameraSize(float size) {
    if (Camera* camera = Camera::Main()) {
        camera->SetOrthographicSize(size);
    }
}

void EffectsManager::ZoomToFitOff() { SetZoomToFit(false); }

void EffectsManager::SetZoomToFit(bool zoomToFit) {
    if (EffectsCamera* camera = EffectsCamera::Connected()) {
        camera->FrameAllTargets(zoomToFit);
    }
}

void EffectsManager::ClearCameraTargets() {
    if (EffectsCamera* camera = EffectsCamera::Connected()) {
        camera->DropTargets();
    }
}

void EffectsManager::ResetAudio() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->Reset();
    }
}

void EffectsManager::StartZoom(float target, Callback action) {
    const Camera* camera = Camera::Main();
    m_cameraZoomRunning = true;
    m_cameraZoomStartTime = Time::unscaledTime();
    // Starts from the size on screen, so a zoom begun during another goes on without a jump. The
    // earlier zoom's action is replaced and does not run.
    m_cameraZoomCurrent = camera != nullptr ? camera->orthographicSize() : target;
    m_cameraZoomTarget = target;
    m_cameraZoomAction = std::move(action);
}

void EffectsManager::CameraZoomIn(Callback action) { StartZoom(Tuning.CameraZoomInSize, std::move(action)); }

void EffectsManager::CameraZoomOut(Callback action) {
    ZoomToFitOff();
    StartZoom(Tuning.CameraZoomDefault, std::move(action));
}

void EffectsManager::CameraZoomOutImmediate() {
    ZoomToFitOff();
    SetCameraSize(Tuning.CameraZoomDefault);
}

// Serves both as the early stop and as the normal end: it jumps to the target size and runs the
// action. It does nothing when no zoom runs, so the action runs once.
void EffectsManager::CameraZoomStop() {
    if (!m_cameraZoomRunning) {
        return;
    }
    SetCameraSize(m_cameraZoomTarget);
    m_cameraZoomRunning = false;
    if (Callback done = std::move(m_cameraZoomAction)) {
        m_cameraZoomAction = nullptr;
        done();
    }
}

void EffectsManager::UpdateCameraZoom(float now) {
    if (!m_cameraZoomRunning) {
        return;
    }
    const float t = (now - m_cameraZoomStartTime) / Tuning.CameraZoomDuration;
    SetCameraSize(m_cameraZoomCurrent + (m_cameraZoomTarget - m_cameraZoomCurrent) * CameraZoomCurve(Clamp01(t)));
    if (t >= 1.0f) {
        CameraZoomStop();
    }
}

// ---- particles -----------------------------------------------------------------

ParticleSystem* EffectsManager::FirstFree(const std::vector<Ref<ParticleSystem>>& pool) {
    for (const Ref<ParticleSystem>& p : pool) {
        if (ParticleSystem* system = p.get(); system != nullptr && !system->IsPlaying()) {
            return system;
        }
    }
    // Null means that the whole pool is busy or gone, and the callers then skip the effect.
    return nullptr;
}

void EffectsManager::ImpactParticles(Vector3 position, Vector3 velocity, Color colorA, Color colorB,
                                     float gravityModifier) {
    ParticleSystem* p = FirstFree(m_impactParticleSystems);
    if (p == nullptr) {
        return;
    }
    p->transform().SetPosition(position);
    // Half the length of the impact velocity: (3, 4, 0) has length 5 and gives 2.5. Minimum and
    // maximum are equal, so the start speed has no spread.
    const float speed = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z) * 0.5f;
    p->settings.StartSpeedMin = speed;
    p->settings.StartSpeedMax = speed;
    p->settings.GravityModifier = gravityModifier;
    p->settings.StartColorA = colorA;
    p->settings.StartColorB = colorB;
    p->Play(true);
}

void EffectsManager::ShowSparkParticles(Vector3 position, const ColorGradient& color, float speedModifier,
                                        float gravityModifier) {
    ParticleSystem* p = FirstFree(m_sparkParticleSystems);
    if (p == nullptr) {
        return;
    }
    // A pooled system keeps the values of its last use, so what varies by call is written each
    // time before Play.
    p->settings.GravityModifier = gravityModifier;
    p->settings.TrailGradient = color;
    p->settings.SpeedMultiplier = speedModifier;
    p->transform().SetPosition(position);
    p->Play(true);
}

void EffectsManager::ShowFireworksParticles(Vector3 position, float speedModifier) {
    ShowFireworksParticles(position, Tuning.Fireworks.TrailGradient, speedModifier);
}

void EffectsManager::ShowFireworksParticles(Vector3 position, const ColorGradient& color, float speedModifier) {
    ParticleSystem* p = FirstFree(m_fireworksParticleSystems);
    if (p == nullptr) {
        return;
    }
    p->settings.TrailGradient = color;
    p->settings.SpeedMultiplier = speedModifier;
    p->transform().SetPosition(position);
    p->Play(true);
}

void EffectsManager::StartTrailParticles(GameObject& target, Color colorRangeStart, Color colorRangeEnd) {
    ParticleSystem* p = m_trailParticleSystem.get();
    if (p == nullptr) {
        return;
    }
    p->settings.StartColorA = colorRangeStart;
    p->settings.StartColorB = colorRangeEnd;
    p->transform().SetPosition(target.transform().position());
    p->Play(true);
    m_trailShowing = true;
    m_trailTarget = target.ref();
}

void EffectsManager::StopTrailParticles() {
    if (ParticleSystem* p = m_trailParticleSystem.get()) {
        p->Stop();
        // Removes the particles already in the air as well; when the target vanishes, Update just
        // calls Stop.
        p->Clear();
    }
    m_trailShowing = false;
    m_trailTarget.reset();
}

std::vector<ParticleSystem*> EffectsManager::ParticleSystems() const {
    std::vector<ParticleSystem*> out;
    for (const auto* pool : {&m_sparkParticleSystems, &m_fireworksParticleSystems, &m_impactParticleSystems}) {
        for (const Ref<ParticleSystem>& p : *pool) {
            if (p) {
                out.push_back(p.get());
            }
        }
    }
    if (m_trailParticleSystem) {
        out.push_back(m_trailParticleSystem.get());
    }
    return out;
}

// ---- rings, explosions, cracks -------------------------------------------------

GameObject* EffectsManager::FirstInactive(const std::vector<Ref<GameObject>>& pool) {
    for (const Ref<GameObject>& o : pool) {
        if (GameObject* object = o.get(); Alive(object) && !object->activeSelf()) {
            return object;
        }
    }
    return nullptr;
}

void EffectsManager::ImpactRing(GameObject& on, Vector3 position, Vector3 startScale, Vector3 endScale, float duration,
                                bool canOverride, Callback onComplete) {
    size_t slot = m_impactRing.size();
    for (size_t i = 0; i < m_impactRing.size(); ++i) {
        // A ring is a child of the object it was shown on and can be destroyed with it, so a lost
        // one is rebuilt and used right away.
        if (!Alive(m_impactRing[i].get())) {
            Logger::LogWarning("Null ImpactRing, recreating");
            m_impactRing[i] = MakeRing()->ref();
            slot = i;
            break;
        }
        if (!m_impactRing[i]->activeSelf()) {
            slot = i;
            break;
        }
    }
    if (slot == m_impactRing.size()) {
        // With every ring busy, canOverride decides between dropping the request with its callback
        // and cutting the first ring short.
        if (!canOverride || m_impactRing.empty()) {
            return;
        }
        slot = 0;
    }
    GameObject* ring = m_impactRing[slot].get();
    // A ring taken over may still hang on its old object. Bringing it home first keeps that
    // object's transform out of the position and scale set next.
    ring->transform().SetParent(&gameObject(), true);
    ring->transform().SetPosition(Vector3(position.x, position.y, kRingZ));
    ring->transform().SetLocalRotation(0.0f);
    // Refs rather than pointers, because the ring or the manager may be gone by the time the
    // lambda runs.
    const Ref<GameObject> ringRef = ring->ref();
    const Ref<GameObject> home = gameObject().ref();
    ring->GetComponent<ExplosionEffect>()->Explode(
        startScale.XY(), endScale.XY(), Color::White(), Color::White().WithAlpha(0.0f), duration, std::move(onComplete),
        [ringRef, home] {
            if (GameObject* r = ringRef.get(); Alive(r) && Alive(home.get())) {
                r->transform().SetParent(home.get(), true);
            }
        });
    // It rides on the object; an object removed while it runs hands it back.
    ring->transform().SetParent(&on, true);
}

bool EffectsManager::PolyExplosion(const std::vector<Vector2>& points, const Transform& transform, Vector3 startScale,
                                   Vector3 endScale, float duration, Callback beforeExplosion, Callback onExplosion) {
    GameObject* o = FirstInactive(m_explosionPolyObjects);
    // The false tells the caller that no pool object was free; neither callback runs then.
    if (o == nullptr) {
        return false;
    }
    std::vector<Vector2> turned;
    turned.reserve(points.size());
    for (const Vector2 p : points) {
        // The effect object itself is not rotated here, so the source's rotation goes into the
        // points.
        turned.push_back(p.Rotated(transform.rotation()));
    }
    const Vector3 at = transform.position();
    o->transform().SetPosition(Vector3(at.x, at.y, kExplosionZ));
    o->GetComponent<ExplosionEffect>()->ExplodePoly(turned, startScale.XY(), endScale.XY(), Tuning.PolyExplosionStartColor,
                                                    Tuning.PolyExplosionEndColor, Tuning.PolyExplosionStartWidth,
                                                    Tuning.PolyExplosionEndWidth, PolyExplosionMaterial, duration,
                                                    std::move(beforeExplosion), std::move(onExplosion));
    return true;
}

void EffectsManager::Explosion(Vector3 position, Vector3 startScale, Vector3 endScale, float duration,
                               Callback beforeExplosion, Callback onExplosion) {
    GameObject* o = FirstInactive(m_explosionObjects);
    if (o == nullptr) {
        return;
    }
    o->transform().SetPosition(Vector3(position.x, position.y, kExplosionZ));
    o->GetComponent<ExplosionEffect>()->Explode(startScale.XY(), endScale.XY(), Color::White(),
                                                Color::White().WithAlpha(0.0f), duration, std::move(beforeExplosion),
                                                std::move(onExplosion));
}

void EffectsManager::ImpactCrack(GameObject& on, Vector3 position, float scale, Color col, bool ice) {
    if (static_cast<int>(m_crackObjects.size()) >= Tuning.CrackPool && !m_crackObjects.empty()) {
        // The oldest stays on its object; it only leaves the list.
        m_crackObjects.erase(m_crackObjects.begin());
    }
    const CrackPattern::Kind kind = ice ? CrackPattern::Kind::Ice : CrackPattern::Kind::Dirt;
    GameObject* crack = gameObject().scene().CreateObject(ice ? "CrackIce" : "CrackDirt", &on);
    // Set in world space after the crack became a child, so the local position read below already
    // refers to the object.
    crack->transform().SetPosition(Vector3(position.x, position.y, position.z - kCrackDepth));
    crack->transform().SetLocalScale(Vector2(scale, scale));
    crack->transform().SetLocalRotation(static_cast<float>(Random::Range(0, 359)));
    auto* mesh = crack->AddComponent<MeshRenderer>();
    mesh->SetColor(col);
    // Masked to the object: the lines are cut where they leave its outline.
    if (const PolygonCollider* collider = on.GetComponent<PolygonCollider>();
        collider != nullptr && collider->pathCount() > 0) {
        const Vector3 local = crack->transform().localPosition();
        const float turn = crack->transform().localRotation();
        std::vector<Vector2> outline;
        for (const Vector2 p : collider->GetPath(0)) {
            // Undoes the crack's position, turn and scale to bring the outline into pattern units:
            // at scale 2 and no turn, a corner 3 units right of the crack lies at 1.5. A scale of
            // 0 is treated as 1 to avoid dividing by zero.
            outline.push_back((p - local.XY()).Rotated(-turn) / (scale != 0.0f ? scale : 1.0f));
        }
        const auto mask = CrackPattern::Strips(CrackPattern::Clip(CrackPattern::Lines(kind), outline),
                                               CrackPattern::Width(kind));
        mesh->SetMesh(mask.vertices, mask.indices);
    }
    m_crackObjects.push_back(crack->ref());
}

// ---- pause, hide, clear --------------------------------------------------------

void EffectsManager::ForEachTimedEffect(const std::function<void(GameObject&, ExplosionEffect&)>& fn) {
    // Visits the disc explosions and the rings, inactive ones included; Pause, Resume, Hide and
    // Show act through it.
    for (const auto* pool : {&m_explosionObjects, &m_impactRing}) {
        for (const Ref<GameObject>& o : *pool) {
            if (GameObject* object = o.get(); Alive(object)) {
                if (auto* effect = object->GetComponent<ExplosionEffect>()) {
                    fn(*object, *effect);
                }
            }
        }
    }
}

void EffectsManager::Pause() {
    MoveCameraAfterFrame(true);
    // Holds slow motion through UpdateSlowTime; flash, fade and zoom go on because they do not
    // look at it.
    m_paused = true;
    ForEachTimedEffect([](GameObject&, ExplosionEffect& e) { e.Pause(true); });
}

void EffectsManager::Resume() {
    // Slow motion may still be running under the pause, and then the rig has to keep moving after
    // the frame.
    MoveCameraAfterFrame(m_slowTime);
    m_paused = false;
    ForEachTimedEffect([](GameObject&, ExplosionEffect& e) { e.Pause(false); });
}

void EffectsManager::Hide() {
    m_hidden = true;
    ForEachTimedEffect([](GameObject& o, ExplosionEffect&) {
        if (auto* mesh = o.GetComponent<MeshRenderer>()) {
            mesh->SetVisible(false);
        }
    });
}

void EffectsManager::Show() {
    m_hidden = false;
    ForEachTimedEffect([](GameObject& o, ExplosionEffect&) {
        if (auto* mesh = o.GetComponent<MeshRenderer>()) {
            mesh->SetVisible(true);
        }
    });
}

// Takes a fraction despite the parameter's name: values above 1 count as 1 and negative ones as 0.
void EffectsManager::GreyScale(float percent) { m_greyScale = percent > 0.0f ? Clamp01(percent) : 0.0f; }

void EffectsManager::ClearAll() {
    for (ParticleSystem* p : ParticleSystems()) {
        // The trail is cleared further down but not stopped, so one that is following an object
        // goes on.
        if (p != m_trailParticleSystem.get()) {
            p->Stop();
            p->Clear();
        }
    }
    for (const Ref<GameObject>& o : m_explosionObjects) {
        if (Alive(o.get())) {
            o->SetActive(false);
        }
    }
    for (size_t i = 0; i < m_impactRing.size(); ++i) {
        GameObject* ring = m_impactRing[i].get();
        if (!Alive(ring)) {
            Logger::LogError("Impact Ring not cleaned up correctly!");
            continue;
        }
        ring->SetActive(false);
        // Back under the manager, because a ring left on a level object would be destroyed
        // together with it.
        ring->transform().SetParent(&gameObject(), true);
    }
    for (const Ref<GameObject>& crack : m_crackObjects) {
        if (Alive(crack.get())) {
            crack->Destroy();
        }
    }
    // Cracks pushed off the list by newer ones are not reached here; they stay with the object
    // they sit on.
    m_crackObjects.clear();
    if (ParticleSystem* trail = m_trailParticleSystem.get()) {
        trail->Clear();
    }
    GreyScale(0.0f);
    CameraStopShake();
    Resume();
    // Resume may leave the rig in its slow-motion mode, as m_slowTime is still set there;
    // ResumeTime then restores normal speed and drops a waiting callback.
    ResumeTime();
}

// ---- frame ---------------------------------------------------------------------

void EffectsManager::Update() {
    // One reading of the unscaled clock serves the four timers below, which keeps them going while
    // time is slowed.
    const float now = Time::unscaledTime();
    if (m_trailShowing) {
        ParticleSystem* trail = m_trailParticleSystem.get();
        if (GameObject* target = m_trailTarget.get(); trail != nullptr && Alive(target)) {
            trail->transform().SetPosition(target->transform().position());
        } else if (trail != nullptr) {
            // The followed object is gone: let the trail die out where it is.
            trail->Stop();
            m_trailShowing = false;
            m_trailTarget.reset();
        }
    }
    UpdateSlowTime(now);
    UpdateScreenFlash(now);
    UpdateScreenFade(now);
    UpdateCameraZoom(now);
}

}  // namespace qw
