// What the player hears of the character: the shipped player template on the real loop and
// physics, listened to through the recording output frame by frame.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PlayerWorld.h"
#include "engine/Audio/AudioDevice.h"
#include "engine/Audio/AudioSource.h"
#include "game/Audio/AudioManager.h"
#include "game/Player/PlayerSounds.h"

namespace playertest {
namespace {

using gv::AudioDevice;
using Tarn::PlayerState;
using Tarn::Audio::AudioManager;

// Loudness (RMS, share of full scale) of a frame's sound, both channels together.
double FrameLoudness(const std::vector<int16_t>& stereo) {
    double sum = 0.0;
    for (int16_t s : stereo) sum += static_cast<double>(s) * s;
    return stereo.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(stereo.size())) / 32768.0;
}

class PlayerSoundsTest : public PlayerWorld {
protected:
    static constexpr double kHeard = 0.01;

    void SetUp() override {
        PlayerWorld::SetUp();
        AudioDevice::Shared().Reopen(AudioDevice::Output::Recording);
        ASSERT_EQ(AudioDevice::Shared().output(), AudioDevice::Output::Recording);
        AudioManager::ResetAfterShutdown();
        manager = AudioManager::Instance();
    }
    void TearDown() override {
        AudioDevice::Shared().Reopen(AudioDevice::Output::OpenAL);
        PlayerWorld::TearDown();
    }

    // The next `seconds` of the mix, with the game standing still.
    double Mixed(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds * AudioDevice::kRecordingRateHz));
        std::vector<int16_t> stereo(static_cast<size_t>(frames) * 2);
        AudioDevice::Shared().RenderRecording(stereo.data(), frames);
        return FrameLoudness(stereo);
    }
    // A frame of the game, then the sound it made.
    double HeardFrame() {
        Frame();
        return Mixed(frameSeconds);
    }
    // The loudest of the next `count` frames.
    double LoudestOf(int count) {
        double loudest = 0.0;
        for (int i = 0; i < count; ++i) loudest = std::max(loudest, HeardFrame());
        return loudest;
    }
    // Separate sounds over the next `count` frames: a heard frame after a silent one.
    int SoundsIn(int count) {
        int sounds = 0;
        bool wasHeard = true;
        for (int i = 0; i < count; ++i) {
            const bool heard = HeardFrame() > kHeard;
            if (heard && !wasHeard) ++sounds;
            wasHeard = heard;
        }
        return sounds;
    }

    Tarn::Player* SpawnOnFloor() {
        Solid("Floor", {-40, -1}, {40, 0});
        Tarn::Player* player = SpawnPlayer({0, 0.05f}, 0);
        LoudestOf(30);  // appears, settles, lands
        sounds = player->gameObject().GetComponent<Tarn::PlayerSounds>();
        return player;
    }

    AudioManager* manager = nullptr;
    Tarn::PlayerSounds* sounds = nullptr;
};

TEST_F(PlayerSoundsTest, StandingIsSilentRunningStepsAndJumpingAndLandingAreHeard) {
    Tarn::Player* player = SpawnOnFloor();
    ASSERT_NE(sounds, nullptr);
    EXPECT_LT(LoudestOf(20), 0.0005) << "standing still makes no sound";

    stickX = 1.0f;
    EXPECT_GE(SoundsIn(60), 3) << "footsteps on the run cycle's step keys";
    stickX = 0.0f;
    LoudestOf(30);

    PressJump();
    EXPECT_GT(LoudestOf(5), kHeard) << "the jump";
    ReleaseJump();
    ASSERT_TRUE(RunUntil([&] { return player->state == PlayerState::Falling; }));
    HeardFrame();  // the jump's sound, stopped as the fall began, fades out
    EXPECT_LT(LoudestOf(3), 0.0005) << "quiet at the top of the jump";
    ASSERT_TRUE(RunUntil([&] { return player->state == PlayerState::Standing; }));
    EXPECT_GT(LoudestOf(5), kHeard) << "the landing";
}

// The table of state changes and the sound each one plays, on the character's own source.
TEST_F(PlayerSoundsTest, EachStateChangePlaysItsSoundAndLeavingTheSlideStopsIt) {
    Tarn::Player* player = SpawnOnFloor();
    ASSERT_NE(sounds, nullptr);
    gv::AudioSource* source = sounds->soundSource.Get();
    ASSERT_NE(source, nullptr);
    struct Case {
        PlayerState from, to;
        int oneOffSounds;
        bool slideSounds;
    };
    const Case cases[] = {
        {PlayerState::Falling, PlayerState::Standing, 1, false},  // landing
        {PlayerState::Running, PlayerState::Standing, 0, false},  // stopping on flat ground
        {PlayerState::Standing, PlayerState::Jumping, 1, false},
        {PlayerState::Falling, PlayerState::WallJumping, 1, false},
        {PlayerState::Running, PlayerState::SecondJumping, 1, false},
        {PlayerState::Jumping, PlayerState::Falling, 0, false},
        {PlayerState::Falling, PlayerState::Sliding, 0, true},
        {PlayerState::Sliding, PlayerState::Running, 0, false},
        {PlayerState::Sliding, PlayerState::Standing, 0, false},  // a slide is not a fall
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Tarn::PlayerStateName(c.from)) + " -> " + Tarn::PlayerStateName(c.to));
        player->ChangeState(c.from, true);
        if (c.from == PlayerState::Sliding) {
            ASSERT_TRUE(source->isPlaying());
        }
        player->ChangeState(c.to, true);
        EXPECT_EQ(source->activeOneShotCount(), c.oneOffSounds);
        EXPECT_EQ(source->isPlaying(), c.slideSounds);
        EXPECT_EQ(sounds->lastState(), c.from);
        EXPECT_EQ(sounds->nextState(), c.to);
    }
}

TEST_F(PlayerSoundsTest, TheSoundVolumeReachesTheCharactersSoundsAndItsEndStopsTheSlide) {
    for (float soundVolume : {1.0f, 0.0f}) {
        SCOPED_TRACE(soundVolume);
        manager->SetGlobalSoundsVolume(soundVolume);
        Tarn::Player* player = SpawnOnFloor();
        const bool audible = soundVolume > 0.0f;
        PressJump();
        EXPECT_EQ(LoudestOf(5) > kHeard, audible) << "the jump";
        ReleaseJump();
        LoudestOf(60);
        // Heard at once: on the floor, the character's next step leaves the slide again.
        player->ChangeState(PlayerState::Sliding, true);
        EXPECT_EQ(Mixed(0.05) > kHeard, audible) << "the slide";
        // A character that dies on a wall: its slide ends with it.
        world.Destroy(&player->gameObject());
        HeardFrame();
        EXPECT_LT(LoudestOf(10), 0.0005);
    }
}

}  // namespace
}  // namespace playertest
