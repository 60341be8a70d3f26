/*
 * Builds a MusicRecipe from parsed JSON and stops at the first wrong value by throwing. The
 * struct's defaults are the starting point, so a member left out keeps its default. One
 * RecipeReader handles the top level, and the bass, pad and drums objects get a reader of their
 * own, whose prefix makes errors read like "bass.volume". RefuseUnknown has to be the last call on
 * each reader, because a member counts as known once it was asked for.
 */
#include "engine/Audio/MusicRecipe.h"

#include "engine/Audio/RecipeReader.h"

namespace gv {

namespace {

// An empty text passes and silences that voice. The bass synth later computes c - '0', so a
// character outside the digits and '.' must not get through.
void ReadPattern(RecipeReader& r, std::string_view member, std::string& pattern, bool digits) {
    r.Text(member, pattern);
    for (char c : pattern) {
        bool ok = digits ? (c == '.' || (c >= '0' && c <= '9')) : (c == 'x' || c == '.');
        if (!ok) r.Fail(member, digits ? "expected digits and '.'" : "expected 'x' and '.'");
    }
}

}  // namespace

MusicRecipe MusicRecipe::FromJson(const nlohmann::json& recipe, const std::string& file) {
    MusicRecipe m;
    RecipeReader r(recipe, file);
    int version = 0;
    // With equal bounds, only kVersion is accepted, so a 0 left afterwards means the member is
    // absent.
    r.Integer("version", version, kVersion, kVersion);
    if (version == 0) r.Fail("version", "missing (this game reads version " + std::to_string(kVersion) + ")");
    std::string kind;
    r.Text("kind", kind);
    if (kind != "music") r.Fail("kind", "expected \"music\"");
    r.Number("tempoBpm", m.tempoBpm, 20.0f, 300.0f);
    r.Integer("bars", m.bars, 1, 256);
    r.Integer("beatsPerBar", m.beatsPerBar, 1, 16);
    r.Integer("stepsPerBeat", m.stepsPerBeat, 1, 8);
    r.Integer("sampleRateHz", m.sampleRateHz, 8000, 48000);
    r.Integer("rootNote", m.rootNote, 12, 96);
    r.Numbers("scale", m.scale, 0.0f, 11.0f);
    r.Numbers("progression", m.progression, -14.0f, 14.0f);
    r.Number("volume", m.volume, 0.0f, 1.0f);
    r.Number("lowPassHz", m.lowPassHz, 0.0f, 20000.0f);
    r.Seed("seed", m.seed);
    // An empty list passes Numbers, but the synth takes remainders by both list sizes, so neither
    // may be empty.
    if (m.scale.empty()) r.Fail("scale", "needs at least one note");
    if (m.progression.empty()) r.Fail("progression", "needs at least one bar");
    // The single ranges are not enough: 256 bars of 16 beats at 20 bpm would last 12288 s.
    if (m.LengthSeconds() > kMaxLengthSeconds) r.Fail("bars", "the loop is longer than 120 s");

    // Without this object the default bass line still plays; an empty pattern turns it off.
    if (const nlohmann::json* bass = r.Object("bass")) {
        RecipeReader b(*bass, file, "bass.");
        ReadPattern(b, "pattern", m.bassPattern, true);
        b.Number("volume", m.bassVolume, 0.0f, 1.0f);
        b.Number("lowPassHz", m.bassLowPassHz, 10.0f, 20000.0f);
        b.Number("gateSteps", m.bassGateSteps, 0.1f, 64.0f);
        b.RefuseUnknown();
    }
    if (const nlohmann::json* pad = r.Object("pad")) {
        RecipeReader p(*pad, file, "pad.");
        p.Number("volume", m.padVolume, 0.0f, 1.0f);
        p.Number("lowPassHz", m.padLowPassHz, 10.0f, 20000.0f);
        p.Integer("octave", m.padOctave, -2, 4);
        p.Number("detune", m.padDetune, 0.0f, 0.1f);
        p.Number("attackSeconds", m.padAttackSeconds, 0.001f, 10.0f);
        p.Number("releaseSeconds", m.padReleaseSeconds, 0.001f, 10.0f);
        p.RefuseUnknown();
    }
    if (const nlohmann::json* drums = r.Object("drums")) {
        RecipeReader d(*drums, file, "drums.");
        ReadPattern(d, "kick", m.kickPattern, false);
        ReadPattern(d, "snare", m.snarePattern, false);
        ReadPattern(d, "hat", m.hatPattern, false);
        d.Number("kickVolume", m.kickVolume, 0.0f, 1.0f);
        d.Number("snareVolume", m.snareVolume, 0.0f, 1.0f);
        d.Number("hatVolume", m.hatVolume, 0.0f, 1.0f);
        d.RefuseUnknown();
    }
    r.RefuseUnknown();
    return m;
}

}  // namespace gv
