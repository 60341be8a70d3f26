#pragma once
// A short synthesised effect as a handful of numbers: one oscillator with a pitch slide, vibrato
// and an arpeggio jump, an attack/sustain/decay envelope, two filters and a soft saturation.
// Recipes are content (assets/audio/NAME.json); a recipe may name a family file whose members it
// starts from, so the game's effects share one filtering and character.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace gv {

enum class Waveform { Square, Saw, Sine, Noise };

struct SoundRecipe {
    static constexpr int kVersion = 1;
    // Longer effects belong in music; this keeps a mistyped duration from eating memory.
    static constexpr float kMaxLengthSeconds = 10.0f;

    Waveform wave = Waveform::Square;
    float attackSeconds = 0.0f;
    float sustainSeconds = 0.1f;
    float punch = 0.0f;  // extra loudness at the start of the sustain, fading to none over it
    float decaySeconds = 0.1f;
    float startHz = 440.0f;
    float minHz = 20.0f;                       // the slide never goes below this
    float slideOctavesPerSecond = 0.0f;        // negative falls
    float slideAccelOctavesPerSecond2 = 0.0f;  // bends the slide
    float vibratoDepth = 0.0f;                 // share of the frequency
    float vibratoHz = 0.0f;
    float arpeggioFactor = 1.0f;  // frequency jumps by this factor at arpeggioAtSeconds
    float arpeggioAtSeconds = 0.0f;
    float duty = 0.5f;  // square wave: share of the cycle spent high
    float dutySweepPerSecond = 0.0f;
    float lowPassHz = 0.0f;  // 0: off
    float lowPassSweepOctavesPerSecond = 0.0f;
    float highPassHz = 0.0f;  // 0: off
    float drive = 0.0f;       // soft saturation; 0 is clean
    float volume = 0.5f;
    uint32_t seed = 1;  // the noise of a noise wave
    // A loopable effect (a hum) is its sustain alone, its end faded into its start.
    bool loop = false;
    float loopCrossfadeSeconds = 0.05f;
    int sampleRateHz = 22050;

    float LengthSeconds() const { return loop ? sustainSeconds : attackSeconds + sustainSeconds + decaySeconds; }

    // Reads a recipe; `family` (an object, may be null) gives the members the recipe leaves out.
    // A wrong member is a LoadError naming `file`.
    static SoundRecipe FromJson(const nlohmann::json& recipe, const nlohmann::json* family, const std::string& file);
};

}  // namespace gv
