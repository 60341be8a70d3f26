/*
 * Makes sounds from JSON recipes looked up by name under the resources root and measures the float
 * clips that come back. The ShippedSounds fixture points that root at the game's own assets and
 * checks the real recipes, while the SoundRecipes tests write small recipes into a TempAssets
 * folder to probe one rule at a time. The last test needs no assets and covers conversion between
 * 16-bit and float samples. The root is process-wide state, so whatever changes it has to put it
 * back for the next test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Audio/AudioClips.h"
#include "engine/Core/LoadError.h"
#include "engine/Core/Resources.h"
#include "engine/Core/TempAssets.h"

namespace {

using gv::AudioClip;
using gv::AudioClips;

class ShippedSounds : public ::testing::Test {
protected:
    void SetUp() override {
        // The old root must be read before it is replaced, since TearDown restores from this copy.
        m_previous = gv::Resources::Root();
        gv::Resources::SetRoot(GRIMVALE_SOURCE_ASSETS);
    }
    void TearDown() override { gv::Resources::SetRoot(m_previous); }

private:
    std::filesystem::path m_previous;
};

// Hashes the samples with 64-bit FNV-1a, low byte first: the sample 0x1234 feeds 0x34 and then
// 0x12. Going through uint16_t shifts the bit pattern of negative samples without sign extension,
// and taking bytes by shift makes the result independent of the machine's byte order.
uint64_t Fnv1a(const std::vector<int16_t>& pcm) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (int16_t s : pcm) {
        for (int byte = 0; byte < 2; ++byte) {
            hash ^= static_cast<uint8_t>(static_cast<uint16_t>(s) >> (8 * byte));
            hash *= 0x100000001b3ull;
        }
    }
    return hash;
}

// Largest difference between neighbouring samples. The wrap from last to first is left out, so the
// result can serve as the yardstick for that joint; fewer than two samples give 0.
float LargestStep(std::span<const float> s) {
    float largest = 0.0f;
    for (size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
    return largest;
}

TEST_F(ShippedSounds, EveryRecipeTheGameUsesIsThereAndSounds) {
    // Vector equality compares order as well, so this list stays alphabetical, as RecipeNames
    // returns it, and a new recipe needs an entry here.
    const std::vector<std::string> wanted = {"blood_splash", "checkpoint", "click", "coin", "door", "exit",
                                             "explosion", "jump", "landing", "laser_hum", "lift", "missile",
                                             "module", "music_level", "music_menu", "relic", "shot", "step",
                                             "wall_slide"};
    EXPECT_EQ(AudioClips::RecipeNames(), wanted);  // the family file is not a sound
    EXPECT_EQ(AudioClips::CheckRecipes(), std::vector<std::string>{}) << "every recipe made, none too loud";
    for (const std::string& name : wanted) {
        SCOPED_TRACE(name);
        AudioClip clip = AudioClips::Synthesise(name);
        // An assert rather than an expect: on an empty clip minmax_element would return end
        // iterators, which must not be dereferenced.
        ASSERT_GT(clip.sampleCount(), 0u);
        auto [low, high] = std::minmax_element(clip.samples().begin(), clip.samples().end());
        EXPECT_GE(*low, -1.0f);
        EXPECT_LE(*high, 1.0f);
        // The larger magnitude of the two extremes: a low of -0.3 and a high of 0.1 give 0.3.
        EXPECT_GT(std::max(-*low, *high), 0.05f) << "audible";
        bool music = name.starts_with("music_");
        if (music) {
            EXPECT_GE(clip.lengthSeconds(), 20.0f);
        } else {
            EXPECT_LE(clip.lengthSeconds(), 1.5f) << "effects are short";
        }
    }
}

TEST_F(ShippedSounds, SameRecipeGivesTheSameSamples) {
    // Pinned: a change to the synthesiser or the recipes shows up here and is made on purpose.
    EXPECT_EQ(Fnv1a(AudioClips::Synthesise("jump").ToPcm16()), 16239529945259191673ull);
    EXPECT_EQ(Fnv1a(AudioClips::Synthesise("explosion").ToPcm16()), 12427402381919559189ull);  // seeded noise
    EXPECT_EQ(Fnv1a(AudioClips::Synthesise("music_level").ToPcm16()), 18008015937187326699ull);
}

TEST_F(ShippedSounds, LoopsJoinWithoutAClick) {
    for (const char* name : {"music_menu", "music_level", "laser_hum", "lift", "wall_slide"}) {
        SCOPED_TRACE(name);
        AudioClip clip = AudioClips::Synthesise(name);
        std::span<const float> s = clip.samples();
        float joint = std::abs(s.front() - s.back());
        // The jump from the last sample to the first is no bigger than the loop's own steps (a hum's
        // saw has steep edges of its own); music, smooth throughout, joins within a whisker.
        EXPECT_LE(joint, LargestStep(s));
        if (std::string_view(name).starts_with("music_")) {
            EXPECT_LT(joint, 0.05f);
        }
    }
}

TEST(SoundRecipes, NoiseFollowsTheSeed) {
    TempAssets assets;
    // Left open after the seed key; each file adds its number and the closing brace.
    const std::string noise = R"({"version": 1, "kind": "effect", "wave": "noise", "startHz": 3000, "seed": )";
    assets.Write("audio/a.json", noise + "1}");
    assets.Write("audio/b.json", noise + "2}");
    assets.Write("audio/c.json", noise + "1}");
    auto a = AudioClips::Synthesise("a").ToPcm16();
    EXPECT_NE(a, AudioClips::Synthesise("b").ToPcm16());
    // Files a and c differ in name but share seed 1, so the noise depends on the seed and not on
    // the recipe's name.
    EXPECT_EQ(a, AudioClips::Synthesise("c").ToPcm16());
}

TEST(SoundRecipes, FamilyGivesWhatTheRecipeLeavesOut) {
    TempAssets assets;
    assets.Write("audio/soft.json", R"({"version": 1, "kind": "family", "sampleRateHz": 11025, "volume": 0.2})");
    assets.Write("audio/own.json", R"({"version": 1, "kind": "effect", "family": "soft", "volume": 0.9})");
    AudioClip clip = AudioClips::Synthesise("own");
    EXPECT_EQ(clip.sampleRateHz(), 11025);
    // The recipe asks for 0.9 and the family for 0.2, so a threshold of 0.5 tells which one was
    // applied.
    auto peak = *std::max_element(clip.samples().begin(), clip.samples().end());
    EXPECT_GT(peak, 0.5f) << "the recipe's own volume wins over the family's";
}

TEST(SoundRecipes, BrokenRecipesAreRefusedNamingTheMember) {
    struct Case {
        const char* text;
        const char* member;
    };
    // The member is the dotted path that the error must report. Two zero durations together are
    // blamed on sustainSeconds, and a misspelt key such as volum is refused rather than ignored.
    const Case cases[] = {
        {R"({"kind": "effect"})", "version"},
        {R"({"version": 2, "kind": "effect"})", "version"},
        {R"({"version": 1, "kind": "tune"})", "kind"},
        {R"({"version": 1, "kind": "effect", "wave": "triangle"})", "wave"},
        {R"({"version": 1, "kind": "effect", "sustainSeconds": -1})", "sustainSeconds"},
        {R"({"version": 1, "kind": "effect", "sustainSeconds": 0, "decaySeconds": 0})", "sustainSeconds"},
        {R"({"version": 1, "kind": "effect", "volum": 0.5})", "volum"},
        {R"({"version": 1, "kind": "effect", "family": "jump"})", "family"},
        {R"({"version": 1, "kind": "music", "bars": 0})", "bars"},
        {R"({"version": 1, "kind": "music", "bass": {"pattern": "0x0"}})", "bass.pattern"},
        {R"({"version": 1, "kind": "music", "drums": {"kick": "x...", "clap": "x"}})", "drums.clap"},
        {R"({"version": 1, "kind": "music", "tempoBpm": 20, "bars": 256})", "bars"},
    };
    TempAssets assets;
    // A valid effect for the family case to point at: the file exists, so the refusal comes from
    // its kind and not from a missing file.
    assets.Write("audio/jump.json", R"({"version": 1, "kind": "effect"})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        assets.Write("audio/broken.json", c.text);
        try {
            AudioClips::Synthesise("broken");
            ADD_FAILURE() << "accepted";
        } catch (const gv::LoadError& e) {
            EXPECT_EQ(e.field(), c.member);
            EXPECT_NE(e.file().find("broken.json"), std::string::npos);
        }
    }
    EXPECT_EQ(AudioClips::CheckRecipes().size(), 1u) << "the last broken recipe is still on disk";
    // "../audio/jump" would lead to the jump.json written above, so its refusal is about the form
    // of the name. Synthesise throws for an unknown sound where Find returns null.
    for (const char* name : {"missing", "", "../audio/jump", "sub/jump"}) {
        EXPECT_THROW(AudioClips::Synthesise(name), gv::LoadError) << name;
    }
    EXPECT_EQ(AudioClips::Find("missing"), nullptr);
}

TEST(SoundRecipes, TheContentCheckNamesARecipeLoudEnoughToClip) {
    TempAssets assets;
    // A punch on a full-volume square wave drives the synthesiser into its limit; at half volume
    // the same sound has room.
    assets.Write("audio/loud.json", R"({"version": 1, "kind": "effect", "volume": 1, "punch": 1})");
    assets.Write("audio/fine.json", R"({"version": 1, "kind": "effect", "volume": 0.5})");
    EXPECT_GT(AudioClips::Peak(AudioClips::Synthesise("loud")), AudioClips::kMaxPeak);
    const std::vector<std::string> problems = AudioClips::CheckRecipes();
    // The quieter recipe must stay out of the list; the assert also guards the index below.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("audio/loud.json: peaks at 1.00 of full scale"), std::string::npos) << problems[0];
}

TEST(AudioClipData, SixteenBitRoundTrip) {
    const std::vector<int16_t> pcm = {0, 16384, -16384, 32767, -32768};
    AudioClip clip = AudioClip::FromPcm16("pcm", 8000, pcm);
    // Five samples at 8000 Hz last 0.000625 s. Reading scales by 1/32768, so 16384 becomes 0.5 and
    // -32768 becomes -1.
    EXPECT_FLOAT_EQ(clip.lengthSeconds(), 5.0f / 8000.0f);
    EXPECT_FLOAT_EQ(clip.samples()[1], 0.5f);
    EXPECT_FLOAT_EQ(clip.samples()[4], -1.0f);
    std::vector<int16_t> back = clip.ToPcm16();
    EXPECT_EQ(back[1], 16384);
    EXPECT_EQ(back[4], -32767);  // full scale is symmetric on the way out
}

}  // namespace
