// The recording output: OpenAL Soft's own mixer rendered frame by frame, so what a headless run
// records is what the speakers would play, and tests can listen to it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Support/WavFile.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioDevice.h"
#include "engine/Audio/AudioListener.h"
#include "engine/Audio/AudioRecorder.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Audio/PeakLimiter.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Platform/TemporaryFolder.h"

namespace {

using gv::AudioDevice;
using gv::AudioSource;

// A sine that moves 0.12 radians per sample, about 421 Hz at this rate. Tone(1.0f) holds 22050
// samples, and at the default amplitude its RMS is about 0.35 of full scale.
gv::AudioClip Tone(float seconds, float amplitude = 0.5f) {
    std::vector<float> samples(static_cast<size_t>(seconds * 22050.0f));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = amplitude * std::sin(static_cast<float>(i) * 0.12f);
    return gv::AudioClip("tone", 22050, std::move(samples));
}

// The sides are RMS levels as a fraction of full scale. The peak is the largest raw 16-bit sample
// of either side, so a peak of 0 proves that not one sample was sounded.
struct Loudness {
    double left = 0.0;
    double right = 0.0;
    int peak = 0;
};

// Mixes the next stretch of the recording output and measures it.
Loudness Listen(double seconds) {
    // A frame is one left and one right sample: at 44100 Hz, 0.1 s is 4410 frames and 8820
    // samples. The stretch must cover at least one frame, because the sums are divided by the
    // count.
    const int frames = static_cast<int>(seconds * AudioDevice::kRecordingRateHz);
    std::vector<int16_t> stereo(static_cast<size_t>(frames) * 2);
    // Rendering moves the mixer's time forward, so a test waits by listening and dropping the
    // result; no real time has to pass.
    AudioDevice::Shared().RenderRecording(stereo.data(), frames);
    double l = 0.0, r = 0.0;
    Loudness result;
    for (int i = 0; i < frames; ++i) {
        const double a = stereo[2 * static_cast<size_t>(i)], b = stereo[2 * static_cast<size_t>(i) + 1];
        l += a * a;
        r += b * b;
        // The absolute value is taken as an int, where the lowest sample, -32768, has a positive
        // counterpart that 16 bits cannot hold.
        result.peak = std::max({result.peak, std::abs(static_cast<int>(a)), std::abs(static_cast<int>(b))});
    }
    result.left = std::sqrt(l / frames) / 32768.0;
    result.right = std::sqrt(r / frames) / 32768.0;
    return result;
}

// The mixer fades a stopped voice out over a few milliseconds instead of cutting it with a click.
void LetStoppedVoicesFade() { Listen(0.05); }

// The device is shared by the whole process, so each test takes the recording output and hands
// back the OpenAL one. TearDown runs before the members are destroyed, so the output changes while
// the tone still exists.
class RecordingOutput : public ::testing::Test {
protected:
    void SetUp() override {
        AudioDevice::Shared().Reopen(AudioDevice::Output::Recording);
        // A fatal failure here keeps the test body from running, so nothing is measured on an
        // output other than the recording one.
        ASSERT_EQ(AudioDevice::Shared().output(), AudioDevice::Output::Recording);
        gv::GameObject* camera = world.CreateObject("camera");
        camera->transform().SetPosition({40.0f, 10.0f, 0.0f});
        camera->AddComponent<gv::AudioListener>();
    }
    void TearDown() override { AudioDevice::Shared().Reopen(AudioDevice::Output::OpenAL); }

    // Places a source that is ready but silent until Play. It loops, so the one second tone covers
    // a longer stretch of listening, and it is spatial, so its place relative to the listener
    // matters. The world owns the object; the clip is the fixture's.
    AudioSource* SpeakerAt(float x, float y) {
        gv::GameObject* object = world.CreateObject("speaker");
        object->transform().SetPosition({x, y, 0.0f});
        auto* source = object->AddComponent<AudioSource>();
        source->SetClip(&tone);
        source->SetLoop(true);
        source->SetSpatial(true);
        return source;
    }

    gv::World world;
    gv::AudioClip tone = Tone(1.0f);
};

TEST_F(RecordingOutput, NothingPlayingIsExactSilence) {
    EXPECT_EQ(Listen(0.1).peak, 0);
    AudioSource* quiet = SpeakerAt(40.0f, 10.0f);
    quiet->SetVolume(0.0f);
    quiet->Play();
    EXPECT_EQ(Listen(0.1).peak, 0) << "a source at volume 0 adds nothing";
}

// The listener stands at (40, 10); the view around it is 24 × 14 units.
TEST_F(RecordingOutput, ASpatialSourceIsHeardFromItsSideOfTheListenerAndFadesOffTheScreen) {
    struct Case {
        const char* where;
        float x, y;
        int louder;  // -1 left, 0 both alike, 1 right
        bool heard;
    };
    // Half the view is 12 units wide and 7 high. So x 52 lies just on the right edge and y 15 is
    // inside, while x 10 and y -20 are each 30 units from the listener, well outside.
    const Case cases[] = {
        {"in the middle", 40.0f, 10.0f, 0, true},
        {"a quarter screen left", 34.0f, 10.0f, -1, true},
        {"at the right edge", 52.0f, 10.0f, 1, true},
        {"above, in the middle", 40.0f, 15.0f, 0, true},
        {"far off to the left", 10.0f, 10.0f, -1, false},
        {"far below", 40.0f, -20.0f, 0, false},
    };
    // The level every audible case is held against, measured over the same 0.2 s. The reference is
    // stopped and faded out before the first case, or its tail would be counted there.
    const Loudness middle = [&] {
        AudioSource* reference = SpeakerAt(40.0f, 10.0f);
        reference->Play();
        world.Frame(1.0f / 60.0f);
        Loudness heard = Listen(0.2);
        reference->Stop();
        LetStoppedVoicesFade();
        return heard;
    }();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        AudioSource* source = SpeakerAt(c.x, c.y);
        source->Play();
        world.Frame(1.0f / 60.0f);
        const Loudness heard = Listen(0.2);
        source->Stop();
        LetStoppedVoicesFade();
        // Off the screen means exact silence, not just a lower level. With nothing to compare, the
        // expected side in these rows is not read.
        if (!c.heard) {
            EXPECT_EQ(heard.peak, 0);
            continue;
        }
        if (c.louder == 0) {
            EXPECT_NEAR(heard.left, heard.right, 0.001);
        } else if (c.louder < 0) {
            // Six units left is only halfway to the edge, so the right side still carries part of
            // the sound and the required ratio is lower than at the edge.
            EXPECT_GT(heard.left, 1.5 * heard.right);
        } else {
            EXPECT_GT(heard.right, 3.0 * heard.left) << "the edge of the screen is at the speaker";
        }
        // Panning shifts level from one side to the other, so the sum of both is compared, with a
        // tenth allowed for loss.
        EXPECT_GT(heard.left + heard.right, 0.9 * (middle.left + middle.right)) << "on the screen: no fading";
    }
}

TEST_F(RecordingOutput, ASourceFollowsTheListenerAsTheCameraMoves) {
    AudioSource* source = SpeakerAt(46.0f, 10.0f);
    source->Play();
    world.Frame(1.0f / 60.0f);
    const Loudness before = Listen(0.1);
    // The source stays at x 46. It was 6 units right of the listener at 40 and is now 6 units left
    // of it at 52, so the louder side must swap.
    world.FindObjectByName("camera")->transform().SetPosition({52.0f, 10.0f, 0.0f});
    world.Frame(1.0f / 60.0f);
    const Loudness after = Listen(0.1);
    EXPECT_GT(before.right, before.left);
    EXPECT_GT(after.left, after.right) << "the camera went past it";
}

TEST_F(RecordingOutput, OneOffSoundsRingOutAfterTheirObjectIsGoneButItsOwnClipStops) {
    AudioSource* bomb = SpeakerAt(40.0f, 10.0f);
    gv::AudioClip blast = Tone(0.5f);
    bomb->Play();  // its own fuse hum
    // A bomb that removes itself in the moment it goes off, before its sound is asked for.
    world.Destroy(&bomb->gameObject());
    // Destroy leaves the object usable until the frame ends, so this call is still valid. After
    // the next world.Frame the object is gone and the pointer must not be used.
    bomb->PlayOneShot(&blast);
    world.Frame(1.0f / 60.0f);
    ASSERT_EQ(world.FindObjectByName("speaker"), nullptr);
    const Loudness ringing = Listen(0.2);
    EXPECT_GT(ringing.left, 0.05) << "the blast plays although its object is gone";
    // Together with the 0.2 s above this makes 0.55 s, just past the 0.5 s blast, so a hum still
    // sounding would be the only thing left to hear.
    Listen(0.35);  // past the blast's end, with the mixer's few samples of delay
    EXPECT_EQ(Listen(0.1).peak, 0) << "the hum ended with its object; the blast has finished";

    LetStoppedVoicesFade();
    AudioSource* hidden = SpeakerAt(40.0f, 10.0f);
    // The one difference from the bomb above: the object is inactive before it is destroyed, and
    // that alone must keep the one-off sound from starting.
    hidden->gameObject().SetActive(false);
    world.Destroy(&hidden->gameObject());
    hidden->PlayOneShot(&blast);
    EXPECT_EQ(Listen(0.1).peak, 0) << "a source switched off before it went plays nothing";
}

TEST_F(RecordingOutput, LoudSoundsPilingUpAreHeldUnderFullScale) {
    gv::AudioClip blast = Tone(1.0f, 1.0f);
    AudioSource* source = SpeakerAt(28.0f, 10.0f);  // the left edge: all of it in one speaker
    // Six tones at full amplitude start together and add up to about six times full scale. The
    // source's own clip is never started, so only the blasts are heard.
    for (int i = 0; i < 6; ++i) source->PlayOneShot(&blast);
    const Loudness heard = Listen(0.5);
    EXPECT_GT(heard.left, 0.3) << "loud";
    // The spare step of 1 allows for rounding when the mix is turned into 16-bit samples.
    EXPECT_LE(heard.peak, static_cast<int>(gv::PeakLimiter::kCeiling * 32767.0f) + 1) << "but never clipped";
}

// The limiter on its own: what it lets through, what it holds back, how it recovers.
TEST(PeakLimiter, PassesAQuietMixUntouchedHoldsALoudOneAtTheCeilingAndRecovers) {
    gv::PeakLimiter limiter(1000);
    std::vector<float> quiet = {0.5f, -0.5f, 0.8f, 0.1f};
    const std::vector<float> original = quiet;
    // The count is in stereo frames, not samples: these four floats are two frames. All lie under
    // the ceiling, so the comparison demands bit-equal output.
    limiter.Process(quiet.data(), 2);
    EXPECT_EQ(quiet, original);

    std::vector<float> loud(2 * 100, 0.0f);
    // Only the left side is filled, with a sign that flips every frame: 2, -2, 2 and so on. The
    // right side stays 0.
    for (size_t i = 0; i < loud.size(); i += 2) loud[i] = (i / 2) % 2 ? -2.0f : 2.0f;
    limiter.Process(loud.data(), 100);
    for (float sample : loud) EXPECT_LE(std::fabs(sample), gv::PeakLimiter::kCeiling + 1e-6f);
    // The very first loud sample must already be held, so the limiter may not take a few samples
    // to react.
    EXPECT_NEAR(std::fabs(loud[0]), gv::PeakLimiter::kCeiling, 1e-6f) << "held at the ceiling, not far below";

    std::vector<float> after(2 * 1000, 0.1f);
    limiter.Process(after.data(), 1000);  // one second
    EXPECT_GT(limiter.gain(), 0.99f) << "back to full gain once the loud moment has passed";
}

TEST_F(RecordingOutput, TheRecorderWritesSixteenBitStereoAtTheFramesPace) {
    gv::test::TemporaryFolder folder;
    gv::AudioRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(folder / "run.wav", error)) << error;
    AudioSource* source = SpeakerAt(34.0f, 10.0f);
    source->Play();
    world.Frame(1.0f / 60.0f);
    // Uneven frames add up without drift: 61 frames of 1/60 s and one of 0.3001 s.
    for (int i = 0; i < 61; ++i) recorder.Advance(1.0 / 60.0);
    // Each frame of 1/60 s is exactly 735 samples a side, but 0.3001 s is 13234.41. The total,
    // 58069.41, is rounded down once, giving 58069.
    recorder.Advance(0.3001);
    recorder.Advance(-1.0);  // no time, no sound
    const int64_t expected = static_cast<int64_t>(std::floor((61.0 / 60.0 + 0.3001) * 44100.0));
    EXPECT_EQ(recorder.framesWritten(), expected);
    ASSERT_TRUE(recorder.Finish());

    const gv::test::StereoRecording wav = gv::test::ReadWav(folder / "run.wav");
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.sampleRateHz, 44100);
    EXPECT_EQ(wav.bitsPerSample, 16);
    EXPECT_EQ(static_cast<int64_t>(wav.left.size()), expected);
    // The speaker stands 6 units left of the listener, so channel 0 must be the louder one;
    // swapped channels would fail here.
    EXPECT_GT(wav.Rms(0, 0.1, 1.0), 1.5 * wav.Rms(1, 0.1, 1.0)) << "left is left in the file";

    // The missing folder is not created: opening fails, and the message must name the path.
    EXPECT_FALSE(recorder.Open(folder / "no-such-folder" / "run.wav", error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
}

}  // namespace
