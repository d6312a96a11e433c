/*
 * Simulates and draws soft round particles. Configure sizes the buffers and picks the texture,
 * Play starts emission with a burst, and Simulate, called by Update, emits by time and by
 * distance, then ages and moves the particles. Prepare turns the living ones into world-space
 * quads through AddQuad and measures their bounds; Draw hands over what the last Prepare built, so
 * Prepare has to run first.
 */
#include "fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace qw {

namespace {

constexpr int kSpriteSize = 32;
constexpr float kSpriteSoftness = 0.7f;

// One soft round sprite per blend mode, shared by every system.
std::shared_ptr<Texture> Sprite(bool additive) {
    // Both textures are made on the first call, whichever is asked for. The blend mode is a
    // property of the texture, so each mode needs its own.
    static const std::shared_ptr<Texture> blended = [] {
        auto t = Texture::Create(PixelBuffer::SoftCircle(kSpriteSize, Color::White(), kSpriteSoftness), "particle");
        t->SetBlendMode(SDL_BLENDMODE_BLEND);
        return t;
    }();
    static const std::shared_ptr<Texture> added = [] {
        auto t = Texture::Create(PixelBuffer::SoftCircle(kSpriteSize, Color::White(), kSpriteSoftness), "particle_add");
        t->SetBlendMode(SDL_BLENDMODE_ADD);
        return t;
    }();
    return additive ? added : blended;
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void ParticleSystem::Awake() { Configure(settings); }

void ParticleSystem::Configure(Settings s) {
    settings = std::move(s);
    const auto capacity = static_cast<size_t>(std::max(settings.MaxParticles, 0));
    m_particles.clear();
    m_particles.reserve(capacity);
    // Each particle becomes 4 vertices and 6 indices, so 100 particles need 400 and 600.
    m_vertices.reserve(capacity * 4);
    m_indices.reserve(capacity * 6);
    m_texture = Sprite(settings.Additive);
}

void ParticleSystem::Play(bool restart) {
    if (restart) {
        Clear();
    }
    m_paused = false;
    m_emitting = true;
    m_time = 0.0f;
    m_rateCarry = 0.0f;
    m_distanceCarry = 0.0f;
    // Measuring distance from here keeps a move made before Play from emitting a trail.
    m_lastPosition = transform().position2D();
    Emit(settings.BurstCount);
}

void ParticleSystem::Stop() { m_emitting = false; }

void ParticleSystem::Clear() {
    m_particles.clear();
    m_bounds.reset();
}

void ParticleSystem::Pause() { m_paused = true; }

float ParticleSystem::RandomRange(float lo, float hi) {
    // Draws in 0..1 and scales, which also works when lo is above hi: 5 and 3 give values from 5
    // down towards 3.
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(m_random) * (hi - lo) + lo;
}

void ParticleSystem::Emit(int count) { EmitAlong(transform().position2D(), transform().position2D(), count); }

void ParticleSystem::EmitAlong(Vector2 from, Vector2 to, int count) {
    // Particles beyond the reserved capacity are dropped, so push_back does not reallocate.
    for (int i = 0; i < count && m_particles.size() < m_particles.capacity(); ++i) {
        Particle p;
        // Positions are spread over the step: 4 particles sit at 0.25, 0.5, 0.75 and 1 of the way.
        // The start is left out because the step before ended there.
        const float along = count > 1 ? static_cast<float>(i + 1) / static_cast<float>(count) : 1.0f;
        const float angle = settings.DirectionDegrees + RandomRange(-0.5f, 0.5f) * settings.SpreadDegrees;
        const Vector2 direction = Vector2(1.0f, 0.0f).Rotated(angle);
        p.position = Vector2::Lerp(from, to, along) + direction * RandomRange(0.0f, settings.EmitRadius);
        p.velocity = direction * RandomRange(settings.StartSpeedMin, settings.StartSpeedMax);
        p.color = Color::Lerp(settings.StartColorA, settings.StartColorB, RandomRange(0.0f, 1.0f));
        p.size = RandomRange(settings.StartSizeMin, settings.StartSizeMax);
        // The floor keeps AddQuad from dividing by a lifetime of 0.
        p.lifetime = std::max(RandomRange(settings.LifetimeMin, settings.LifetimeMax), 1e-3f);
        m_particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (m_paused) {
        return;
    }
    if (m_emitting) {
        m_time += dt;
        m_rateCarry += settings.RateOverTime * dt;
        const Vector2 now = transform().position2D();
        m_distanceCarry += settings.RateOverDistance * Vector2::Distance(now, m_lastPosition);
        // Whole particles are emitted and the fraction is carried: at 24 a second and steps of
        // 0.0625 the carry reaches 1.5, emits 1, keeps 0.5, and the next step emits 2. Without the
        // carry low rates would emit nothing.
        const int byTime = static_cast<int>(m_rateCarry);
        const int byDistance = static_cast<int>(m_distanceCarry);
        m_rateCarry -= static_cast<float>(byTime);
        m_distanceCarry -= static_cast<float>(byDistance);
        Emit(byTime);
        EmitAlong(m_lastPosition, now, byDistance);
        m_lastPosition = now;
        // Tested after emitting, so the step that reaches Duration still emits. Living particles
        // run on.
        if (!settings.Looping && m_time >= settings.Duration) {
            m_emitting = false;
        }
    }
    const Vector2 gravity(0.0f, -s_gravity * settings.GravityModifier * dt);
    // Floored at 0, as a strong drag over a long step would otherwise turn the velocity round:
    // drag 20 over 0.1 seconds gives -1.
    const float keep = std::max(0.0f, 1.0f - settings.Drag * dt);
    const float move = settings.SpeedMultiplier * dt;
    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so that one is handled in this pass
            // too. This avoids shifting the rest but changes the particles' order.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        p.velocity = (p.velocity + gravity) * keep;
        p.position += p.velocity * move;
        ++i;
    }
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::AddQuad(const Particle& p) {
    const float life = p.age / p.lifetime;
    const float size = p.size * Lerp(1.0f, settings.EndSizeFactor, life);
    const Color lifeTint = settings.ColorOverLifetime.empty() ? Color::White() : settings.ColorOverLifetime.Evaluate(life);
    const Color shade = Multiply(Multiply(p.color, color()), lifeTint);
    const auto first = static_cast<int>(m_vertices.size());
    const float half = size * 0.5f;
    if (settings.Streak > 0.0f) {
        // The quad reaches half a size ahead of the particle and trails its travel plus half a
        // size behind: velocity 10, multiplier 1, streak 0.1 and size 0.4 give a length of 1.4.
        const Vector2 travel = p.velocity * (settings.SpeedMultiplier * settings.Streak);
        const float length = travel.Magnitude();
        // A particle at rest has no direction; the x axis stands in and avoids dividing by 0.
        const Vector2 along = length > 1e-4f ? travel / length : Vector2(1.0f, 0.0f);
        const Vector2 side(-along.y * half, along.x * half);
        const Vector2 head = p.position + along * half;
        const Vector2 tail = p.position - travel - along * half;
        const Color headColor =
            settings.TrailGradient.empty() ? shade : Multiply(shade, settings.TrailGradient.Evaluate(0.0f));
        // The quad has just two ends, so the gradient is read at 0 and 1; with no gradient the
        // tail fades to transparent.
        const Color tailColor =
            settings.TrailGradient.empty() ? shade.WithAlpha(0.0f) : Multiply(shade, settings.TrailGradient.Evaluate(1.0f));
        m_vertices.push_back({head - side, headColor, {1.0f, 0.0f}});
        m_vertices.push_back({head + side, headColor, {1.0f, 1.0f}});
        m_vertices.push_back({tail + side, tailColor, {0.0f, 1.0f}});
        m_vertices.push_back({tail - side, tailColor, {0.0f, 0.0f}});
    } else {
        const Vector2 c = p.position;
        m_vertices.push_back({{c.x - half, c.y - half}, shade, {0.0f, 0.0f}});
        m_vertices.push_back({{c.x + half, c.y - half}, shade, {1.0f, 0.0f}});
        m_vertices.push_back({{c.x + half, c.y + half}, shade, {1.0f, 1.0f}});
        m_vertices.push_back({{c.x - half, c.y + half}, shade, {0.0f, 1.0f}});
    }
    for (const int k : {0, 1, 2, 0, 2, 3}) {
        m_indices.push_back(first + k);
    }
}

void ParticleSystem::Prepare(const RenderView&) {
    m_vertices.clear();
    m_indices.clear();
    // Dropped first, so a system without particles reports no bounds.
    m_bounds.reset();
    if (m_particles.empty()) {
        return;
    }
    for (const Particle& p : m_particles) {
        AddQuad(p);
    }
    Vector2 lo = m_vertices.front().position, hi = lo;
    for (const RenderVertex& v : m_vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    m_bounds = Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

std::optional<Rect> ParticleSystem::Bounds() const { return m_bounds; }

void ParticleSystem::Draw(DrawList& list, const RenderView& view) const {
    // Vertices are already in world space; the tint went into their colours.
    list.Add(m_texture, m_vertices, m_indices, view.toScreen, Color::White());
}

}  // namespace qw
