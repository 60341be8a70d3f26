#pragma once
// Sparks, smoke, debris: particles sent out in bursts or at a steady rate from the object, each
// living a while under gravity with its size and colour moving from start to end values over its
// life. The pool is allocated once, at its full size; a full pool skips new particles.
//
// Particles draw from their own random stream: effects must never shift the game's shared one.
// Each emitter's stream starts from its own seed, taken from its world's count as it wakes, so two
// blasts of the same template (and the emitters inside one blast) differ, while a replay of the same
// play wakes them in the same order and sees the very same particles. A "seed" set in the content
// (or SetSeed) fixes the stream instead.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math/Color.h"
#include "engine/Math/Vec2.h"
#include "engine/Render/Renderable.h"

namespace gv {

class ParticleEmitter : public Renderable {
    GV_COMPONENT(ParticleEmitter)
public:
    struct Range {
        float min = 0.0f;
        float max = 0.0f;
        void Reflect(Reflector& r);
    };

    ParticleEmitter();
    void Reflect(Reflector& r) override;
    void Awake() override;
    void Update() override;
    void Draw(RenderContext& context) override;

    // Continuous emission on (at emissionRate) / off; living particles go on either way.
    void Play();
    void Stop();
    bool isPlaying() const { return m_playing; }
    // Sends out `count` particles now (as many as the pool still holds).
    void Emit(int count);
    // Removes every particle.
    void Clear() { m_alive = 0; }
    int aliveCount() const { return m_alive; }
    // Where living particle `index` (0..aliveCount()-1) is now.
    Vec2 particlePosition(int index) const { return m_particles[static_cast<size_t>(index)].position; }
    // The atlas name its particles are drawn with.
    const std::string& sprite() const { return m_sprite; }
    int capacity() const { return m_maxParticles; }
    // Advances the particles by `seconds` (Update does it with the frame's game time).
    void Simulate(float seconds);

    void SetEmissionRate(float perSecond) { m_emissionRate = perSecond; }
    void SetLifetime(float minSeconds, float maxSeconds) { m_lifetimeSeconds = {minSeconds, maxSeconds}; }
    void SetSpeed(float minUnits, float maxUnits) { m_speed = {minUnits, maxUnits}; }
    void SetGravity(Vec2 unitsPerSecondSquared) { m_gravity = unitsPerSecondSquared; }
    void SetSizes(float start, float end) {
        m_startSize = start;
        m_endSize = end;
    }
    void SetColors(Color start, Color end) {
        m_startColor = start;
        m_endColor = end;
    }
    float startSize() const { return m_startSize; }
    float endSize() const { return m_endSize; }
    Color startColor() const { return m_startColor; }
    Color endColor() const { return m_endColor; }
    // Directions: `spreadDegrees` around `directionDegrees` (0 right, 90 up).
    void SetDirection(float directionDegrees, float spreadDegrees) {
        m_directionDegrees = directionDegrees;
        m_spreadDegrees = spreadDegrees;
    }
    void SetMaxParticles(int count);
    // A fixed stream, kept when the emitter wakes; 0 goes back to a seed of its own.
    void SetSeed(uint32_t seed);

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age;
        float lifetime;
    };
    // Mixes the world's count into a well spread, non-zero seed.
    static uint32_t SeedFor(uint32_t serial);
    float Random01();
    float RandomIn(Range r) { return r.min + (r.max - r.min) * Random01(); }

    std::string m_sprite = "fx/spark";
    int m_maxParticles = 128;
    float m_emissionRate = 0.0f;
    int m_burstOnPlay = 0;
    bool m_playOnAwake = false;
    Range m_lifetimeSeconds{0.4f, 0.8f};
    Range m_speed{1.0f, 3.0f};
    float m_directionDegrees = 90.0f;
    float m_spreadDegrees = 180.0f;
    Vec2 m_gravity{0.0f, -9.8f};
    float m_startSize = 0.25f;
    float m_endSize = 0.05f;
    Color m_startColor = Color::White();
    Color m_endColor = Color::White().WithAlpha(0.0f);
    bool m_additive = true;

    std::vector<Particle> m_particles;  // the pool; the first m_alive are living
    int m_alive = 0;
    bool m_playing = false;
    float m_emitDebt = 0.0f;
    uint32_t m_fixedSeed = 0;  // 0: a seed of its own when it wakes
    uint32_t m_random = 0x9E3779B9u;
    int m_region = -2;
};

}  // namespace gv
