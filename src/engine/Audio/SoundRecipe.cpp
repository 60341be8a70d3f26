/*
 * Builds a SoundRecipe in layers: the struct's defaults, then the family's members, then the
 * recipe's own. ReadMembers runs once per layer on the same struct, and since an absent member
 * leaves its value alone, the later layer wins only where it says something. The length is checked
 * at the end, on the merged result.
 */
#include "engine/Audio/SoundRecipe.h"

#include <string_view>

#include "engine/Audio/RecipeReader.h"

namespace gv {

namespace {

Waveform ParseWave(const std::string& name, const RecipeReader& reader) {
    if (name == "square") return Waveform::Square;
    if (name == "saw") return Waveform::Saw;
    if (name == "sine") return Waveform::Sine;
    if (name == "noise") return Waveform::Noise;
    // Fail throws and is marked [[noreturn]], so no value has to be returned here.
    reader.Fail("wave", "unknown wave '" + name + "' (square, saw, sine or noise)");
}

void ReadMembers(RecipeReader& r, SoundRecipe& s) {
    constexpr float kMaxHz = 20000.0f;
    std::string wave;
    r.Text("wave", wave);
    // Empty means that this layer names no wave, so the one from the layer before stays.
    if (!wave.empty()) s.wave = ParseWave(wave, r);
    r.Number("attackSeconds", s.attackSeconds, 0.0f, SoundRecipe::kMaxLengthSeconds);
    r.Number("sustainSeconds", s.sustainSeconds, 0.0f, SoundRecipe::kMaxLengthSeconds);
    r.Number("punch", s.punch, 0.0f, 4.0f);
    r.Number("decaySeconds", s.decaySeconds, 0.0f, SoundRecipe::kMaxLengthSeconds);
    r.Number("startHz", s.startHz, 1.0f, kMaxHz);
    r.Number("minHz", s.minHz, 1.0f, kMaxHz);
    r.Number("slideOctavesPerSecond", s.slideOctavesPerSecond, -100.0f, 100.0f);
    r.Number("slideAccelOctavesPerSecond2", s.slideAccelOctavesPerSecond2, -1000.0f, 1000.0f);
    r.Number("vibratoDepth", s.vibratoDepth, 0.0f, 1.0f);
    r.Number("vibratoHz", s.vibratoHz, 0.0f, 100.0f);
    r.Number("arpeggioFactor", s.arpeggioFactor, 0.05f, 20.0f);
    r.Number("arpeggioAtSeconds", s.arpeggioAtSeconds, 0.0f, SoundRecipe::kMaxLengthSeconds);
    r.Number("duty", s.duty, 0.0f, 1.0f);
    r.Number("dutySweepPerSecond", s.dutySweepPerSecond, -10.0f, 10.0f);
    r.Number("lowPassHz", s.lowPassHz, 0.0f, kMaxHz);
    r.Number("lowPassSweepOctavesPerSecond", s.lowPassSweepOctavesPerSecond, -100.0f, 100.0f);
    r.Number("highPassHz", s.highPassHz, 0.0f, kMaxHz);
    r.Number("drive", s.drive, 0.0f, 20.0f);
    r.Number("volume", s.volume, 0.0f, 1.0f);
    r.Seed("seed", s.seed);
    r.Flag("loop", s.loop);
    r.Number("loopCrossfadeSeconds", s.loopCrossfadeSeconds, 0.0f, 1.0f);
    r.Integer("sampleRateHz", s.sampleRateHz, 8000, 48000);
}

}  // namespace

SoundRecipe SoundRecipe::FromJson(const nlohmann::json& recipe, const nlohmann::json* family, const std::string& file) {
    SoundRecipe s;
    if (family) {
        RecipeReader familyReader(*family, file, "family.");
        // Starting at kVersion makes the member optional in a family; the recipe below starts at 0
        // and so must state it.
        int version = kVersion;
        familyReader.Integer("version", version, kVersion, kVersion);
        ReadMembers(familyReader, s);
        // A family with a "kind" or a "family" is refused here, so families cannot be chained.
        familyReader.RefuseUnknown();
    }
    RecipeReader r(recipe, file);
    int version = 0;
    r.Integer("version", version, kVersion, kVersion);
    if (version == 0) r.Fail("version", "missing (this game reads version " + std::to_string(kVersion) + ")");
    std::string kind;
    r.Text("kind", kind);
    if (kind != "effect") r.Fail("kind", "expected \"effect\"");
    std::string familyName;
    // Read only so that its type is checked and RefuseUnknown accepts it.
    r.Text("family", familyName);  // resolved by the caller
    ReadMembers(r, s);
    r.RefuseUnknown();
    // Each duration may reach 10 s alone, so the sum needs its own limit. For a loop only the
    // sustain counts: a sustain of 0 is refused even with a decay of 1 s.
    if (s.LengthSeconds() <= 0.0f) r.Fail("sustainSeconds", "the sound has no length");
    if (s.LengthSeconds() > kMaxLengthSeconds) r.Fail("sustainSeconds", "the sound is longer than 10 s");
    return s;
}

}  // namespace gv
