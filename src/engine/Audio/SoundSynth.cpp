#include "engine/Audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Audio/AudioRandom.h"

namespace gv {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Oscillators stay under this share of the sample rate, well clear of folding back.
constexpr float kMaxShareOfSampleRate = 0.45f;
// Square duty is kept off the very ends, where the wave would fall silent.
constexpr float kMinDuty = 0.02f;

// One-pole smoothing coefficient for a cutoff.
float OnePole(float cutoffHz, float sampleRateHz) {
    float c = std::min(cutoffHz, sampleRateHz * kMaxShareOfSampleRate);
    return 1.0f - std::exp(-kTwoPi * c / sampleRateHz);
}

float Envelope(const SoundRecipe& s, float t) {
    if (s.loop) return 1.0f;
    if (t < s.attackSeconds) return t / s.attackSeconds;
    t -= s.attackSeconds;
    if (t < s.sustainSeconds) return 1.0f + s.punch * (1.0f - t / s.sustainSeconds);
    t -= s.sustainSeconds;
    if (s.decaySeconds <= 0.0f) return 0.0f;
    float left = 1.0f - t / s.decaySeconds;
    return left > 0.0f ? left * left : 0.0f;  // squared: the tail fades out, not off a cliff
}

float Frequency(const SoundRecipe& s, float t, float sampleRateHz) {
    float octaves = s.slideOctavesPerSecond * t + 0.5f * s.slideAccelOctavesPerSecond2 * t * t;
    float hz = s.startHz * std::exp2(octaves);
    if (s.arpeggioAtSeconds > 0.0f && t >= s.arpeggioAtSeconds) hz *= s.arpeggioFactor;
    if (s.vibratoDepth > 0.0f) hz *= 1.0f + s.vibratoDepth * std::sin(kTwoPi * s.vibratoHz * t);
    return std::clamp(hz, s.minHz, sampleRateHz * kMaxShareOfSampleRate);
}

class Voice {
public:
    explicit Voice(const SoundRecipe& s) : m_s(s), m_noise(s.seed), m_noiseValue(m_noise.Signed()) {}

    float Next(float t, float rate) {
        float hz = Frequency(m_s, t, rate);
        m_phase += hz / rate;
        bool wrapped = false;
        while (m_phase >= 1.0f) {
            m_phase -= 1.0f;
            wrapped = true;
        }
        float x = Wave(t, wrapped);
        x = Filter(x, t, rate);
        if (m_s.drive > 0.0f) x = std::tanh(x * (1.0f + m_s.drive)) / std::tanh(1.0f + m_s.drive);
        return x;
    }

private:
    float Wave(float t, bool wrapped) {
        switch (m_s.wave) {
            case Waveform::Square: {
                float duty = std::clamp(m_s.duty + m_s.dutySweepPerSecond * t, kMinDuty, 1.0f - kMinDuty);
                return m_phase < duty ? 1.0f : -1.0f;
            }
            case Waveform::Saw:
                return 2.0f * m_phase - 1.0f;
            case Waveform::Sine:
                return std::sin(kTwoPi * m_phase);
            case Waveform::Noise:
                // A new level every cycle: the pitch of noise is how often it changes.
                if (wrapped) m_noiseValue = m_noise.Signed();
                return m_noiseValue;
        }
        return 0.0f;
    }

    float Filter(float x, float t, float rate) {
        if (m_s.lowPassHz > 0.0f) {
            float cutoff = m_s.lowPassHz * std::exp2(m_s.lowPassSweepOctavesPerSecond * t);
            m_low += OnePole(cutoff, rate) * (x - m_low);
            x = m_low;
        }
        if (m_s.highPassHz > 0.0f) {
            m_bass += OnePole(m_s.highPassHz, rate) * (x - m_bass);
            x -= m_bass;
        }
        return x;
    }

    const SoundRecipe& m_s;
    AudioRandom m_noise;
    float m_noiseValue;
    float m_phase = 0.0f;
    float m_low = 0.0f;
    float m_bass = 0.0f;
};

// Fades the rendered tail (past `length`) into the head, so the last sample leads straight into the
// first and a looping voice never clicks at the joint.
void FoldTailIntoHead(std::vector<float>& samples, size_t length) {
    size_t fade = samples.size() - length;
    for (size_t i = 0; i < fade; ++i) {
        float head = static_cast<float>(i) / static_cast<float>(fade);
        samples[i] = samples[i] * head + samples[length + i] * (1.0f - head);
    }
    samples.resize(length);
}

}  // namespace

std::vector<float> SoundSynth::Render(const SoundRecipe& recipe) {
    const float rate = static_cast<float>(recipe.sampleRateHz);
    const size_t length = static_cast<size_t>(std::lround(recipe.LengthSeconds() * rate));
    size_t fade = 0;
    if (recipe.loop) fade = std::min(length, static_cast<size_t>(std::lround(recipe.loopCrossfadeSeconds * rate)));
    std::vector<float> samples(length + fade);
    Voice voice(recipe);
    for (size_t i = 0; i < samples.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        float x = voice.Next(t, rate) * Envelope(recipe, t) * recipe.volume;
        samples[i] = std::clamp(x, -1.0f, 1.0f);
    }
    if (fade > 0) FoldTailIntoHead(samples, length);
    return samples;
}

}  // namespace gv
