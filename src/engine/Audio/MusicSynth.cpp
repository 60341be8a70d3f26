/*
 * Renders a MusicRecipe by adding each note into a ring of samples as long as the loop, then
 * saturating and filtering the sum. Render walks bars and steps, turns scale degrees into
 * frequencies and hands each note to a generator that shapes it with Ramp and writes through Ring,
 * so tails wrap round to the start. The drums share one noise generator, so the order of the calls
 * decides which noise each hit gets. MixDown has to come last, since it works on the finished sum.
 */
#include "engine/Audio/MusicSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Audio/AudioRandom.h"

namespace gv {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Every note starts and ends with at least this ramp, so no note begins or stops with a click.
constexpr float kMinRampSeconds = 0.004f;
// Lies inside the note's gated length and does not extend it.
constexpr float kBassReleaseSeconds = 0.06f;
// Kick: a sine falling from the first to the second pitch, dying away over its length.
constexpr float kKickHighHz = 110.0f;
constexpr float kKickLowHz = 42.0f;
constexpr float kKickDropSeconds = 0.08f;
constexpr float kKickSeconds = 0.32f;
// Snare: noise over a low tone. Hat: bright noise, very short.
constexpr float kSnareToneHz = 180.0f;
constexpr float kSnareSeconds = 0.18f;
constexpr float kHatSeconds = 0.05f;
constexpr float kHatHighPassHz = 5000.0f;
// The mix filter's state is taken from this much of the loop's end before the real pass.
constexpr size_t kFilterWarmUpSamples = 8192;
// Soft saturation of the mix: glues the layers and keeps peaks under full scale.
constexpr float kMixDrive = 1.3f;

// Share of the distance to the input that a one-pole low-pass covers per sample: 500 Hz at a rate
// of 22050 gives about 0.13. The cutoff is capped at 0.45 of the rate, so a recipe may ask for
// 20000 Hz at any sample rate.
float OnePole(float cutoffHz, float rate) {
    return 1.0f - std::exp(-kTwoPi * std::min(cutoffHz, rate * 0.45f) / rate);
}

// Degrees outside the scale move to other octaves. With the default seven notes and root 38,
// degree -1 wraps to 6 and octaves becomes (-1 - 6) / 7 = -1, so midi is 38 + 10 - 12 = 36, about
// 65.4 Hz. The extra + count is needed because % keeps the sign of a negative degree.
float NoteHz(const MusicRecipe& m, int degree, int octave) {
    int count = static_cast<int>(m.scale.size());
    int wrapped = ((degree % count) + count) % count;
    int octaves = (degree - wrapped) / count + octave;
    float midi = static_cast<float>(m.rootNote) + m.scale[static_cast<size_t>(wrapped)] + 12.0f * static_cast<float>(octaves);
    return 440.0f * std::exp2((midi - 69.0f) / 12.0f);
}

// Samples added around the ring: index `start + i` wraps to the beginning.
class Ring {
public:
    Ring(std::vector<float>& samples, float rate) : m_samples(samples), m_rate(rate) {}
    float rate() const { return m_rate; }
    size_t size() const { return m_samples.size(); }
    // Needs a non-empty ring: with size 0 the wrapping loop would never end, which is why Render
    // returns early on an empty loop.
    void Add(size_t start, size_t i, float value) {
        size_t at = start + i;
        while (at >= m_samples.size()) at -= m_samples.size();
        m_samples[at] += value;
    }

private:
    std::vector<float>& m_samples;
    float m_rate;
};

// Rises from 0 over `attack` samples and falls over the last `release` ones. With length 10,
// attack 2 and release 4, sample 1 gets 0.5, sample 6 still 1 and sample 9 gets 0.25. A ramp of 0
// samples is skipped without dividing by it.
float Ramp(size_t i, size_t length, size_t attack, size_t release) {
    if (i < attack) return static_cast<float>(i) / static_cast<float>(attack);
    if (i + release >= length) return static_cast<float>(length - i) / static_cast<float>(release);
    return 1.0f;
}

// A filtered saw (two, detuned, when detune > 0) with attack and release ramps.
void AddSawNote(Ring& ring, size_t start, float seconds, float hz, float volume, float lowPassHz, float detune,
                float attackSeconds, float releaseSeconds) {
    const float rate = ring.rate();
    // Cut to one turn of the ring, so a note never overlaps itself.
    size_t length = std::min(ring.size(), static_cast<size_t>(seconds * rate));
    size_t attack = std::max<size_t>(1, static_cast<size_t>(std::max(attackSeconds, kMinRampSeconds) * rate));
    size_t release = std::max<size_t>(1, static_cast<size_t>(std::max(releaseSeconds, kMinRampSeconds) * rate));
    // In a short note the attack gets at most half and the release what is left, so the ramps
    // cannot overlap. A note of fewer than two samples ends up with no attack and is dropped
    // below.
    attack = std::min(attack, length / 2);
    release = std::min(release, length - attack);
    if (attack == 0 || release == 0) return;
    float stepA = hz * (1.0f + detune) / rate;
    float stepB = hz * (1.0f - detune) / rate;
    float phaseA = 0.0f;
    // The second saw starts half a cycle away from the first, and the detuning makes the two drift
    // against each other.
    float phaseB = 0.5f;
    float low = 0.0f;
    const float a = OnePole(lowPassHz, rate);
    const bool twin = detune > 0.0f;
    for (size_t i = 0; i < length; ++i) {
        phaseA += stepA;
        if (phaseA >= 1.0f) phaseA -= 1.0f;
        float x = 2.0f * phaseA - 1.0f;
        if (twin) {
            phaseB += stepB;
            if (phaseB >= 1.0f) phaseB -= 1.0f;
            // The average of both saws, so a twin note keeps the range -1 to 1 of a single one.
            x = 0.5f * (x + 2.0f * phaseB - 1.0f);
        }
        low += a * (x - low);
        ring.Add(start, i, low * volume * Ramp(i, length, attack, release));
    }
}

void AddKick(Ring& ring, size_t start, float volume) {
    const float rate = ring.rate();
    size_t length = std::min(ring.size(), static_cast<size_t>(kKickSeconds * rate));
    size_t ramp = static_cast<size_t>(kMinRampSeconds * rate);
    float phase = 0.0f;
    for (size_t i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / rate;
        float hz = kKickLowHz + (kKickHighHz - kKickLowHz) * std::exp(-t / kKickDropSeconds);
        // Phase is summed up sample by sample because the pitch changes: computing it as hz * t
        // would bend the falling sweep. After 0.08 s the pitch is down to about 67 Hz.
        phase += hz / rate;
        if (phase >= 1.0f) phase -= 1.0f;
        float body = 1.0f - static_cast<float>(i) / static_cast<float>(length);
        ring.Add(start, i, std::sin(kTwoPi * phase) * body * body * volume * Ramp(i, length, ramp, ramp));
    }
}

void AddNoiseHit(Ring& ring, size_t start, float seconds, float volume, float toneHz, float highPassHz,
                 AudioRandom& noise) {
    const float rate = ring.rate();
    size_t length = std::min(ring.size(), static_cast<size_t>(seconds * rate));
    size_t ramp = static_cast<size_t>(kMinRampSeconds * rate);
    const float a = OnePole(highPassHz, rate);
    float low = 0.0f;
    for (size_t i = 0; i < length; ++i) {
        float n = noise.Signed();
        // Subtracting the low-passed noise from the noise itself leaves the high part.
        low += a * (n - low);
        float x = n - low;
        // A toneHz of 0 leaves pure noise, as the hat uses it.
        if (toneHz > 0.0f) x = 0.6f * x + 0.4f * std::sin(kTwoPi * toneHz * static_cast<float>(i) / rate);
        float body = 1.0f - static_cast<float>(i) / static_cast<float>(length);
        ring.Add(start, i, x * body * body * body * volume * Ramp(i, length, ramp, ramp));
    }
}

// The step counts from the start of the loop, so a pattern repeats by its own length and may run
// across bar lines: "x....." hits steps 0, 6, 12 and 18.
bool Hits(const std::string& pattern, int step) {
    return !pattern.empty() && pattern[static_cast<size_t>(step) % pattern.size()] == 'x';
}

void MixDown(std::vector<float>& samples, const MusicRecipe& m, float rate) {
    // Dividing by this maps an input of 1 back to 1 while quiet parts are lifted: 0.1 becomes
    // about 0.15 before the volume.
    const float norm = std::tanh(kMixDrive);
    for (float& s : samples) s = std::tanh(s * kMixDrive) / norm * m.volume;
    if (m.lowPassHz <= 0.0f || samples.empty()) return;
    const float a = OnePole(m.lowPassHz, rate);
    float low = 0.0f;
    size_t warm = std::min(samples.size(), kFilterWarmUpSamples);
    // This pass only moves the filter state and writes nothing; it must read the end of the loop
    // before the next pass overwrites it.
    for (size_t i = samples.size() - warm; i < samples.size(); ++i) low += a * (samples[i] - low);
    for (float& s : samples) {
        low += a * (s - low);
        s = low;
    }
}

}  // namespace

std::vector<float> MusicSynth::Render(const MusicRecipe& m) {
    const float rate = static_cast<float>(m.sampleRateHz);
    const size_t total = static_cast<size_t>(std::lround(m.LengthSeconds() * rate));
    std::vector<float> samples(total, 0.0f);
    if (total == 0) return samples;
    Ring ring(samples, rate);
    AudioRandom noise(m.seed);
    const int stepsPerBar = m.StepsPerBar();
    // Derived from the rounded total rather than the tempo, so the steps fill the ring exactly.
    // The default recipe has 1008000 samples over 256 steps, or 3937.5 each; starts are multiplied
    // out and then rounded, so the halves do not add up to a drift.
    const double stepSamples = static_cast<double>(total) / static_cast<double>(m.bars * stepsPerBar);
    const float stepSeconds = static_cast<float>(stepSamples) / rate;
    const float barSeconds = stepSeconds * static_cast<float>(stepsPerBar);

    for (int bar = 0; bar < m.bars; ++bar) {
        int chord = static_cast<int>(std::lround(m.progression[static_cast<size_t>(bar) % m.progression.size()]));
        size_t barStart = static_cast<size_t>(std::llround(bar * stepsPerBar * stepSamples));
        // The pad holds the triad through the bar; its release overlaps the next bar's attack.
        for (int voice = 0; voice < 3; ++voice) {
            // Every second scale degree makes the triad: chord 0 in the default scale gives 0, 3
            // and 7 semitones. The added release time lets the fade begin where the bar ends.
            AddSawNote(ring, barStart, barSeconds + m.padReleaseSeconds, NoteHz(m, chord + 2 * voice, m.padOctave),
                       m.padVolume, m.padLowPassHz, m.padDetune, m.padAttackSeconds, m.padReleaseSeconds);
        }
        for (int step = 0; step < stepsPerBar; ++step) {
            size_t at = static_cast<size_t>(std::llround((bar * stepsPerBar + step) * stepSamples));
            int overall = bar * stepsPerBar + step;
            if (!m.bassPattern.empty()) {
                char c = m.bassPattern[static_cast<size_t>(overall) % m.bassPattern.size()];
                if (c != '.') {
                    // The digit counts from the chord: chord 3 with '2' plays degree 5. A gate
                    // above one step overlaps the next step.
                    AddSawNote(ring, at, stepSeconds * m.bassGateSteps, NoteHz(m, chord + (c - '0'), 0), m.bassVolume,
                               m.bassLowPassHz, 0.0f, kMinRampSeconds, kBassReleaseSeconds);
                }
            }
            if (Hits(m.kickPattern, overall)) AddKick(ring, at, m.kickVolume);
            if (Hits(m.snarePattern, overall)) AddNoiseHit(ring, at, kSnareSeconds, m.snareVolume, kSnareToneHz, 1500.0f, noise);
            if (Hits(m.hatPattern, overall)) AddNoiseHit(ring, at, kHatSeconds, m.hatVolume, 0.0f, kHatHighPassHz, noise);
        }
    }
    MixDown(samples, m, rate);
    return samples;
}

}  // namespace gv
