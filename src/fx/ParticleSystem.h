#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "engine/Math.h"
#include "engine/render/RenderVertex.h"
#include "engine/render/Renderer.h"
#include "fx/ColorGradient.h"

namespace qw {

class Texture;

// A CPU particle emitter that draws its own particles as one batch of
// quads. Particles live in world space (a moving emitter leaves them behind)
// and in a pool sized once from the settings, so a running system never
// allocates. Advances on scaled time: slow motion slows the particles too.
class ParticleSystem : public Renderer {
public:
    struct Settings {
        int MaxParticles = 64;
        // Scaled seconds of emission per play; a looping system emits until stopped.
        float Duration = 0.1f;
        bool Looping = false;
        int BurstCount = 0;            // emitted at once when play starts
        float RateOverTime = 0.0f;     // per scaled second while emitting
        float RateOverDistance = 0.0f;  // per world unit the emitter moves
        float LifetimeMin = 1.0f;
        float LifetimeMax = 1.0f;
        float StartSpeedMin = 1.0f;
        float StartSpeedMax = 1.0f;
        float StartSizeMin = 0.2f;
        float StartSizeMax = 0.2f;
        float EndSizeFactor = 1.0f;  // size at the end of a life, times the start size
        // Each particle starts with a colour picked between these two.
        Color StartColorA = Color::White();
        Color StartColorB = Color::White();
        ColorGradient ColorOverLifetime;  // multiplied in; empty: none
        // Emission cone around this direction (degrees, counter-clockwise from +x).
        float DirectionDegrees = 90.0f;
        float SpreadDegrees = 360.0f;
        float EmitRadius = 0.0f;
        float GravityModifier = 0.0f;
        float Drag = 0.0f;             // fraction of the speed lost per scaled second
        float SpeedMultiplier = 1.0f;  // velocity over lifetime
        // Above 0 a particle is drawn as a streak as long as this many
        // seconds of its travel, coloured head to tail by TrailGradient.
        float Streak = 0.0f;
        ColorGradient TrailGradient;
        bool Additive = false;
    };

    static constexpr float s_gravity = 9.81f;

    Settings settings;

    // Sizes the pool; call again after changing MaxParticles.
    void Configure(Settings s);

    // Starts emitting from time 0; `restart` also drops the live particles.
    void Play(bool restart = false);
    // Stops emitting; live particles finish their lives.
    void Stop();
    // Drops every live particle.
    void Clear();
    void Pause();
    bool IsPaused() const { return m_paused; }
    bool IsEmitting() const { return m_emitting; }
    // Emitting or still showing particles, and not paused.
    bool IsPlaying() const { return !m_paused && (m_emitting || !m_particles.empty()); }
    size_t particleCount() const { return m_particles.size(); }
    size_t poolCapacity() const { return m_particles.capacity(); }

    // Advances by `dt` scaled seconds.
    void Simulate(float dt);

    void Awake() override;
    void Update() override;
    void Prepare(const RenderView& view) override;
    std::optional<Rect> Bounds() const override;
    void Draw(DrawList& list, const RenderView& view) const override;

private:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        Color color;
        float size = 0.0f;
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    void Emit(int count);
    void EmitAlong(Vector2 from, Vector2 to, int count);
    float RandomRange(float lo, float hi);
    void AddQuad(const Particle& p);

    std::vector<Particle> m_particles;
    std::vector<RenderVertex> m_vertices;
    std::vector<int> m_indices;
    std::optional<Rect> m_bounds;
    std::shared_ptr<Texture> m_texture;
    // Particles do not draw from the game's own generator, so effects never
    // change what a seeded level does.
    std::minstd_rand m_random{7};
    Vector2 m_lastPosition;
    float m_time = 0.0f;
    float m_rateCarry = 0.0f;
    float m_distanceCarry = 0.0f;
    bool m_emitting = false;
    bool m_paused = true;
};

}  // namespace qw
