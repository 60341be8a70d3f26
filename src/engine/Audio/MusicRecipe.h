#pragma once
// A generated music loop as content: tempo, length in bars, a key and scale, a chord progression
// (one scale degree per bar), a bass line, a pad on the progression's triads and three drum voices,
// each pattern written one character per step. Read from assets/audio/NAME.json ("kind": "music").

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace gv {

struct MusicRecipe {
    static constexpr int kVersion = 1;
    // A loop is music, not a soundtrack: this keeps a mistyped bar count from eating memory.
    static constexpr float kMaxLengthSeconds = 120.0f;

    float tempoBpm = 84.0f;
    int bars = 16;
    int beatsPerBar = 4;
    int stepsPerBeat = 4;
    int sampleRateHz = 22050;
    int rootNote = 38;  // MIDI note number of the key's root, where the bass plays
    std::vector<float> scale{0, 2, 3, 5, 7, 8, 10};  // semitones above the root (natural minor)
    std::vector<float> progression{0};               // scale degree of each bar, repeated
    float volume = 0.8f;
    float lowPassHz = 0.0f;  // over the whole mix; 0: off
    uint32_t seed = 1;       // the drums' noise

    // Bass: a digit is a scale degree above the bar's chord root, '.' rests.
    std::string bassPattern = "0.......";
    float bassVolume = 0.3f;
    float bassLowPassHz = 500.0f;
    float bassGateSteps = 1.5f;

    // Pad: the bar's triad, held through the bar, fading in and out.
    float padVolume = 0.08f;
    float padLowPassHz = 900.0f;
    int padOctave = 1;  // octaves above the bass
    float padDetune = 0.006f;
    float padAttackSeconds = 0.5f;
    float padReleaseSeconds = 0.8f;

    // Drums: 'x' hits, anything else rests.
    std::string kickPattern = "x...";
    std::string snarePattern;
    std::string hatPattern;
    float kickVolume = 0.5f;
    float snareVolume = 0.2f;
    float hatVolume = 0.08f;

    int StepsPerBar() const { return beatsPerBar * stepsPerBeat; }
    float LengthSeconds() const { return static_cast<float>(bars * beatsPerBar) * 60.0f / tempoBpm; }

    static MusicRecipe FromJson(const nlohmann::json& recipe, const std::string& file);
};

}  // namespace gv
