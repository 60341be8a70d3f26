/*
 * Drives an AudioSource through its playing, one-shot, volume and pitch calls and checks the state
 * it reports, not the sound it makes. The fixture reopens the one shared AudioDevice with the
 * output under test, gives a source in a fresh world a five second clip, and restores the OpenAL
 * output afterwards. Its tests run once per output and must give the same answers on both. Clip
 * endings are awaited on the real clock. A separate test reads and writes the source's fields as
 * JSON.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioClipField.h"
#include "engine/Audio/AudioDevice.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/TempAssets.h"
#include "engine/Core/World.h"

namespace {

// These tests must never reach a real speaker. CTest's environment for the suites carries only its
// first variable, so SDL's dummy sound card is asked for here too, before anything opens the device.
const bool kDummySoundCard = setenv("SDL_AUDIODRIVER", "dummy", 0) == 0;

using gv::AudioClip;
using gv::AudioDevice;
using gv::AudioSource;

// The low sample rate keeps the clips small: five seconds are 40000 samples, and 0.03 s about 240.
AudioClip Tone(float seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * 8000.0f));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(static_cast<float>(i) * 0.3f);
    return AudioClip("tone", 8000, std::move(samples));
}

// Polls every 5 ms and returns as soon as the source stops, so the limit can be generous without
// slowing a passing test. The steady clock is not moved by changes to the system time.
bool EndsWithin(const AudioSource& source, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!source.isPlaying()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Every behaviour holds on the mixer playing to SDL's dummy sound card (what tests get) and with no
// device at all.
class AudioSourceTest : public ::testing::TestWithParam<AudioDevice::Output> {
protected:
    void SetUp() override {
        AudioDevice::Shared().Reopen(GetParam());
        // Reopen may end up with another output than the one asked for; without this check a test
        // could pass on the wrong one.
        ASSERT_EQ(AudioDevice::Shared().output(), GetParam()) << "tests play to SDL's dummy sound card";
        source = world.CreateObject("speaker")->AddComponent<AudioSource>();
        source->SetClip(&longClip);
    }
    void TearDown() override { AudioDevice::Shared().Reopen(AudioDevice::Output::OpenAL); }

    gv::World world;
    // Long enough not to run out by itself while a test checks the state, so a source that stops
    // was stopped by a call.
    AudioClip longClip = Tone(5.0f);
    AudioClip shortClip = Tone(0.03f);
    AudioSource* source = nullptr;
};

TEST_P(AudioSourceTest, PlayPauseResumeStop) {
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // A paused source also reports that it is not playing; isPaused is what tells it from a
    // stopped one.
    EXPECT_TRUE(source->isPaused());
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();  // nothing paused: stays stopped
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    source->gameObject().SetActive(false);  // a source switched off goes quiet
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_FALSE(source->isPlaying()) << "an inactive source does not play";

    source->gameObject().SetActive(true);
    // The object is active again, so the missing clip is the only reason left for Play to do
    // nothing.
    source->SetClip(nullptr);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}

TEST_P(AudioSourceTest, ClipEndsByItselfUnlessLooping) {
    source->SetClip(&shortClip);
    source->Play();
    EXPECT_TRUE(EndsWithin(*source, 2.0));
    source->SetLoop(true);
    source->Play();
    // 80 ms is more than two rounds of the 30 ms clip, so a source that did not loop would have
    // ended.
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    EXPECT_TRUE(source->isPlaying()) << "a loop outlives its clip";
}

TEST_P(AudioSourceTest, OneShotsOverlapAndFollowTheSource) {
    source->Play();
    for (int i = 0; i < 3; ++i) source->PlayOneShot(&longClip, 0.5f);
    EXPECT_EQ(source->activeOneShotCount(), 3);
    EXPECT_TRUE(source->isPlaying()) << "one-shots leave the own clip playing";
    source->Pause();
    EXPECT_EQ(source->activeOneShotCount(), 3) << "paused, not ended";
    source->UnPause();
    // Stop ends the one-shots along with the own clip, so the count below starts from zero.
    source->Stop();
    EXPECT_EQ(source->activeOneShotCount(), 0);

    // Three more than a source may hold: the count stays at the limit because older one-shots are
    // dropped, not because the new ones are refused.
    for (int i = 0; i < AudioSource::kMaxOneShots + 3; ++i) source->PlayOneShot(&longClip);
    EXPECT_EQ(source->activeOneShotCount(), AudioSource::kMaxOneShots) << "the oldest give way";
    EXPECT_FALSE(source->isPlaying()) << "one-shots are not the source's own clip";
    source->PlayOneShot(nullptr);  // a missing clip plays nothing
}

TEST_P(AudioSourceTest, VolumeAndPitchSettings) {
    source->Play();
    // Volumes are clamped to 0..1: 1.5 becomes 1 and -0.5 becomes 0.
    source->SetVolume(1.5f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    source->SetVolume(-0.5f);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
    source->SetVolume(0.4f);
    source->SetPitch(1.7f);
    source->SetMute(true);
    EXPECT_FLOAT_EQ(source->volume(), 0.4f) << "mute keeps the volume";
    EXPECT_FLOAT_EQ(source->pitch(), 1.7f);
    EXPECT_TRUE(source->isPlaying());

    // A raised pitch plays a clip through faster.
    source->SetClip(&shortClip);
    source->SetPitch(4.0f);
    // At four times the speed the 0.03 s clip lasts about 7.5 ms.
    source->Play();
    EXPECT_TRUE(EndsWithin(*source, 2.0));
}

TEST_P(AudioSourceTest, BusyVoicesGiveWayButLoopsKeepPlaying) {
    source->SetLoop(true);
    // The loop starts first, so it is the oldest voice and would be the first to go if age alone
    // decided.
    source->Play();
    std::vector<AudioSource*> crowd;
    for (int i = 0; i < 10; ++i) crowd.push_back(world.CreateObject("crowd")->AddComponent<AudioSource>());
    // Ten sources each ask kVoiceCount times, ten times as many requests as there are voices.
    for (int round = 0; round < AudioDevice::kVoiceCount; ++round) {
        for (AudioSource* other : crowd) other->PlayOneShot(&longClip);
    }
    EXPECT_LE(AudioDevice::Shared().BusyVoiceCount(), AudioDevice::kVoiceCount);
    EXPECT_TRUE(source->isPlaying()) << "music or a hum is never cut for a one-off sound";
    // Reopening drops the voices but not the source's settings: it keeps its clip, and Play works
    // again without further setup.
    AudioDevice::Shared().Reopen(GetParam());
    EXPECT_FALSE(source->isPlaying()) << "a reopened output forgets every voice";
    source->Play();
    EXPECT_TRUE(source->isPlaying());
}

// The last argument names each variant in the test's name, as in PlayPauseResumeStop/NoDevice.
// Googletest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Outputs, AudioSourceTest,
                         ::testing::Values(AudioDevice::Output::OpenAL, AudioDevice::Output::Silent),
                         [](const auto& info) { return info.param == AudioDevice::Output::OpenAL ? "DummySoundCard" : "NoDevice"; });

TEST(AudioSourceFields, ClipIsARecipeNameCheckedWhenRead) {
    TempAssets assets;
    // The clip field holds the bare name beep, which is looked up as audio/beep.json in these
    // temporary assets.
    assets.Write("audio/beep.json", R"({"version": 1, "kind": "effect", "startHz": 880})");
    gv::World world;
    auto* source = world.CreateObject("speaker")->AddComponent<AudioSource>();
    gv::LoadContext context{"scenes/Test.json", "speaker"};
    nlohmann::json fields = {{"clip", "beep"}, {"volume", 0.8}, {"pitch", 1.2}, {"loop", true}, {"playOnAwake", false}};
    gv::Reflector reader(fields, context);
    source->Reflect(reader);
    // Comes after Reflect, when the source has asked for its fields. No error here means that all
    // five keys above are known to it.
    reader.RefuseUnknownFields();
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip()->name(), "beep");
    EXPECT_FLOAT_EQ(source->volume(), 0.8f);
    EXPECT_TRUE(source->loop());

    nlohmann::json written;
    gv::Reflector writer(written);
    source->Reflect(writer);
    // Writing gives back the recipe's name, so a saved scene refers to the sound and does not
    // contain it.
    EXPECT_EQ(written["clip"], "beep");

    // One letter too many, so no recipe matches. The error must name the field and the object, so
    // that the faulty entry in a scene can be found.
    nlohmann::json misspelt = {{"clip", "beeep"}};
    gv::Reflector bad(misspelt, context);
    try {
        source->Reflect(bad);
        ADD_FAILURE() << "a missing sound was accepted";
    } catch (const gv::LoadError& e) {
        EXPECT_EQ(e.field(), "clip");
        EXPECT_EQ(e.objectPath(), "speaker");
    }
    // The cache is shared by the whole process, so a beep from the temporary assets must not stay
    // in it for later tests.
    gv::AudioClips::ClearCache();
}

}  // namespace
