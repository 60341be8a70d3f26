#pragma once
// The one sound output of the process and its pool of voices.
//
// OpenAL Soft mixes every voice into stereo at 44.1 kHz; our peak limiter holds the sum under full
// scale; the result goes either to the sound card, whose SDL thread pulls it as it plays, or into
// a recording, which moves on only when asked to render (headless runs advance it by game frames,
// so what they record does not depend on how fast the machine is). Speakers and recordings are the
// same chain, so a recording is exactly what the speakers would play. Tests play to SDL's dummy
// audio driver, which pulls in real time into nothing; headless runs that record nothing run silent.
//
// With no sound card at all it runs silent: voices then keep their play, pause and stop state and
// end when their clip would have ended, so the game behaves the same with or without a speaker.
//
// Voices are made once, when the device opens; playing takes a finished voice (or the oldest
// one-off sound when all are busy) and never allocates. A handle names a voice for one play: once
// the voice is taken for another sound, the old handle reads as stopped and does nothing.

#include <AL/alc.h>
#include <AL/alext.h>

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Audio/PeakLimiter.h"
#include "engine/Math/Vec2.h"

namespace gv {

class AudioClip;

enum class VoiceState { Stopped, Playing, Paused };

struct VoiceHandle {
    int index = -1;
    uint32_t generation = 0;
    bool IsSet() const { return index >= 0; }
};

struct VoiceSettings {
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    float pan = 0.0f;  // -1 at the left speaker .. 1 at the right one
};

class AudioDevice {
public:
    // Enough for a busy room (lasers, turrets, the player, the interface, music) with room to spare;
    // OpenAL Soft mixes up to 255 by default.
    static constexpr int kVoiceCount = 48;
    // OpenAL refuses pitches of 0 and below; very low or high pitches are useless to the game anyway.
    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 4.0f;

    // Room under full scale for the whole mix, so the limiter seldom has to act: one effect panned
    // hard to a side reaches that speaker at its own peak, and music, steps and a blast can sound
    // together.
    static constexpr float kMasterGain = 0.75f;
    // sin(30°): how far to the side a fully panned sound is placed.
    static constexpr float kSpeakerSide = 0.5f;
    static constexpr int kMixRateHz = 44100;
    static constexpr int kMixChannels = 2;
    static constexpr int kRecordingRateHz = kMixRateHz;
    static constexpr int kRecordingChannels = kMixChannels;
    // The sound card asks for this much at a time (23 ms): small enough to feel at once, large
    // enough not to stutter on a busy phone.
    static constexpr int kSpeakerBufferFrames = 1024;
    // The mix is made in pieces of this many frames, into one buffer made when the output opens.
    static constexpr int kMixChunkFrames = 2048;

    // OpenAL: mixed and played on the sound card. Recording: mixed when asked (RenderRecording).
    // Silent: nothing mixed, voices only keep their state.
    enum class Output { OpenAL, Recording, Silent };

    static AudioDevice& Shared();
    // The output the process uses from now on. Before the first use of Shared() it decides what is
    // opened at all: tools that play nothing choose Silent and never touch a sound device. After that
    // it reopens the shared device.
    static void UseOutput(Output output);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Closes the output (every voice stops, every handle goes stale) and opens the one asked for;
    // OpenAL and Recording fall back to silent when they cannot be opened.
    void Reopen(Output preferred);
    Output output() const { return m_output; }
    // Mixes the next frames of the recording output into `stereo` (two samples a frame, left
    // first). Any other output fills silence.
    void RenderRecording(int16_t* stereo, int frames);
    // The OpenAL device's name, or "silent".
    const std::string& deviceName() const { return m_deviceName; }

    // Starts the clip on a free voice; an unset handle when none can be had or the clip is empty.
    VoiceHandle Play(const AudioClip& clip, const VoiceSettings& settings);
    void Stop(VoiceHandle voice);
    void Pause(VoiceHandle voice);
    void Resume(VoiceHandle voice);
    void SetGain(VoiceHandle voice, float gain);
    void SetPitch(VoiceHandle voice, float pitch);
    void SetPan(VoiceHandle voice, float pan);
    VoiceState State(VoiceHandle voice) const;
    int BusyVoiceCount() const;

    // Where the game is heard from, in world units (the camera); spatial sources pan and fade
    // against it.
    Vec2 listenerPosition() const { return m_listener; }
    void SetListenerPosition(Vec2 position) { m_listener = position; }

    // A clip is going away: voices playing it stop and its upload is released. Safe at any time,
    // also during shutdown after the device is gone.
    static void ForgetClip(const AudioClip* clip);

private:
    struct Voice {
        unsigned source = 0;  // the OpenAL source; 0 when silent
        uint32_t generation = 0;
        uint64_t startOrder = 0;
        const AudioClip* clip = nullptr;
        bool loop = false;
        // Silent output: where in the clip the voice was at stampSeconds, and how fast it moves.
        VoiceState silentState = VoiceState::Stopped;
        double positionSeconds = 0.0;
        double stampSeconds = 0.0;
        float pitch = 1.0f;
    };

    AudioDevice();
    bool OpenMixer(Output output);
    bool OpenSpeakers();
    // The next frames of the mix, limited and in 16 bits.
    void Mix(int16_t* stereo, int frames);
    bool MixesWithOpenAL() const { return m_device != nullptr; }
    void Close();
    unsigned BufferFor(const AudioClip& clip);
    Voice* Live(VoiceHandle voice);
    const Voice* Live(VoiceHandle voice) const;
    VoiceState StateOf(const Voice& voice) const;
    int TakeVoice();
    void StopVoice(Voice& voice);
    static double NowSeconds();
    static float ClampPitch(float pitch);

    Output m_output = Output::Silent;
    std::string m_deviceName = "silent";
    ALCdevice* m_device = nullptr;
    ALCcontext* m_context = nullptr;
    LPALCRENDERSAMPLESSOFT m_renderSamples = nullptr;  // the mixer's output
    std::vector<float> m_mix;                          // one piece of it
    PeakLimiter m_limiter{kMixRateHz};
    uint32_t m_speakers = 0;  // the SDL audio device; 0 while recording or silent
    bool m_audioStarted = false;
    std::array<Voice, kVoiceCount> m_voices{};
    int m_voiceCount = kVoiceCount;
    std::unordered_map<const AudioClip*, unsigned> m_buffers;
    uint64_t m_startCounter = 0;
    Vec2 m_listener{};

    static inline AudioDevice* s_live = nullptr;
    static inline Output s_firstOutput = Output::OpenAL;
};

}  // namespace gv
