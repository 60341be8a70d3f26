/*
 * Simulates and draws particles kept in a fixed pool whose first m_alive entries are the living
 * ones. Awake seeds the random stream and sizes the pool; Update passes the frame's time to
 * Simulate, which emits what is due, then ages and moves the living. Draw writes one quad per
 * living particle. Positions are in world space, so particles already sent out don't follow the
 * object.
 */
#include "engine/Render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/TextureAtlas.h"

namespace gv {

namespace {
// A pool larger than this is refused: one emitter must not be able to swamp a frame.
constexpr int kMaxPoolSize = 4096;
// Mixed into every emitter's number so the seeds of neighbouring numbers share no bits.
constexpr uint32_t kSeedSalt = 0x5BD1E995u;
}  // namespace

void ParticleEmitter::Range::Reflect(Reflector& r) {
    r.Field("min", min);
    r.Field("max", max);
}

ParticleEmitter::ParticleEmitter() { SetSortingLayer("Effects"); }

void ParticleEmitter::Reflect(Reflector& r) {
    r.ArtField("sprite", m_sprite);
    r.Field("maxParticles", m_maxParticles);
    r.Field("emissionRate", m_emissionRate);
    r.Field("burstOnPlay", m_burstOnPlay);
    r.Field("playOnAwake", m_playOnAwake);
    r.Field("lifetime", m_lifetimeSeconds);
    r.Field("speed", m_speed);
    r.Field("direction", m_directionDegrees);
    r.Field("spread", m_spreadDegrees);
    r.Field("gravity", m_gravity);
    r.Field("startSize", m_startSize);
    r.Field("endSize", m_endSize);
    r.Field("startColor", m_startColor);
    r.Field("endColor", m_endColor);
    r.Field("additive", m_additive);
    r.Field("seed", m_fixedSeed);
    ReflectPlace(r);
    // Content is held to the same limits as SetMaxParticles; the pool itself is resized later, in
    // Awake or Emit.
    if (r.IsReading()) m_maxParticles = std::clamp(m_maxParticles, 0, kMaxPoolSize);
}

// Refills the whole pool, so particles still living are lost.
void ParticleEmitter::SetMaxParticles(int count) {
    m_maxParticles = std::clamp(count, 0, kMaxPoolSize);
    m_particles.assign(static_cast<size_t>(m_maxParticles), Particle{});
    m_alive = 0;
}

uint32_t ParticleEmitter::SeedFor(uint32_t serial) {
    // A 32-bit finaliser: consecutive numbers come out as unrelated streams.
    uint32_t h = (serial + 1u) * kSeedSalt;
    // Multiplying carries bits upward only; the shifts bring the high bits back down so they
    // affect the low ones too.
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // Zero must not get out: xorshift would stay at zero for good.
    return h ? h : kSeedSalt;
}

// A non-zero seed restarts the stream at once, and Awake starts from it again.
void ParticleEmitter::SetSeed(uint32_t seed) {
    m_fixedSeed = seed;
    if (seed) m_random = seed;
}

void ParticleEmitter::Awake() {
    // Must come before Play, whose burst already draws random numbers. A fixed seed takes no
    // number from the world.
    m_random = m_fixedSeed ? m_fixedSeed : SeedFor(gameObject().world().NextSerial());
    if (m_particles.size() != static_cast<size_t>(m_maxParticles)) SetMaxParticles(m_maxParticles);
    if (m_playOnAwake) Play();
}

void ParticleEmitter::Play() {
    m_playing = true;
    if (m_burstOnPlay > 0) Emit(m_burstOnPlay);
}

void ParticleEmitter::Stop() {
    m_playing = false;
    // Drops the fraction still owed, so the next Play starts counting from nothing.
    m_emitDebt = 0.0f;
}

float ParticleEmitter::Random01() {
    // xorshift32: cheap, and ours alone.
    m_random ^= m_random << 13;
    m_random ^= m_random >> 17;
    m_random ^= m_random << 5;
    // The top 24 bits fit a float exactly, which keeps the result below 1; all 32 could round up
    // to it.
    return static_cast<float>(m_random >> 8) / static_cast<float>(1u << 24);
}

void ParticleEmitter::Emit(int count) {
    if (m_particles.size() != static_cast<size_t>(m_maxParticles)) SetMaxParticles(m_maxParticles);
    const Vec3 origin = transform().position();
    // Particles that find the pool full are dropped, not queued.
    for (int i = 0; i < count && m_alive < m_maxParticles; ++i) {
        // With direction 90 and spread 180 the angles run from 0 up to 180 degrees.
        const float degrees = m_directionDegrees + (Random01() - 0.5f) * m_spreadDegrees;
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        const float speed = RandomIn(m_speed);
        Particle& p = m_particles[static_cast<size_t>(m_alive++)];
        p.position = {origin.x, origin.y};
        p.velocity = {std::cos(radians) * speed, std::sin(radians) * speed};
        p.age = 0.0f;
        // The floor of a millisecond keeps Draw's division by lifetime valid.
        p.lifetime = std::max(1e-3f, RandomIn(m_lifetimeSeconds));
    }
}

void ParticleEmitter::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    if (m_playing && m_emissionRate > 0.0f) {
        // Carries fractions between frames: at 50 per second and 0.016 s, the first frame owes 0.8
        // and sends none; the second owes 1.6, sends one and keeps 0.6.
        m_emitDebt += m_emissionRate * seconds;
        const int due = static_cast<int>(m_emitDebt);
        m_emitDebt -= static_cast<float>(due);
        Emit(due);
    }
    for (int i = 0; i < m_alive;) {
        Particle& p = m_particles[static_cast<size_t>(i)];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // The index stays put, as the particle moved in still needs its own step. This keeps
            // the living packed at the front but changes their order.
            p = m_particles[static_cast<size_t>(--m_alive)];  // the last living one takes its slot
            continue;
        }
        // Velocity first, then position with the new velocity: from rest under -9.8, a step of 0.1
        // s gives -0.98 and a move of -0.098.
        p.velocity += m_gravity * seconds;
        p.position += p.velocity * seconds;
        ++i;
    }
}

void ParticleEmitter::Update() { Simulate(Time::DeltaTime()); }

void ParticleEmitter::Draw(RenderContext& context) {
    if (!context.atlas || m_alive == 0) return;
    if (m_region == -2) m_region = context.atlas->Find(m_sprite);
    if (m_region < 0) return;
    float u0, v0, u1, v1;
    context.atlas->UV(context.atlas->region(m_region).pixels, u0, v0, u1, v1);
    SDL_Vertex* quads = context.drawList->AddQuads(place(), context.atlasTexture,
                                                   m_additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND, m_alive);
    for (int i = 0; i < m_alive; ++i) {
        const Particle& p = m_particles[static_cast<size_t>(i)];
        // Stays below 1, because Simulate removes a particle once its age reaches its lifetime.
        const float t = p.age / p.lifetime;
        // Half the size, measured from the centre: 0.25 shrinking to 0.05 gives 0.075 at mid-life.
        const float half = (m_startSize + (m_endSize - m_startSize) * t) * 0.5f;
        const Vec2 corners[4] = {{p.position.x - half, p.position.y - half},
                                 {p.position.x + half, p.position.y - half},
                                 {p.position.x + half, p.position.y + half},
                                 {p.position.x - half, p.position.y + half}};
        WriteQuad(quads + i * 4, context.view, corners, u0, v0, u1, v1,
                  ToSDLColor(Color::Lerp(m_startColor, m_endColor, t)));
    }
}

}  // namespace gv
