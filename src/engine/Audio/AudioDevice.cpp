/*
 * Turns play requests into entries of a fixed voice array and renders them through an OpenAL
 * loopback device or, when none is open, follows them by the clock alone. Reopen tears everything
 * down through Close and builds it up again through OpenMixer and, for speakers, OpenSpeakers.
 * From then on Mix pulls float samples, limits them and writes 16-bit ones, called either by SDL's
 * audio thread or by RenderRecording. Callers name a voice by its handle, which Live checks
 * against the voice's generation, and StateOf gives one answer for both kinds of voice.
 */
#include "engine/Audio/AudioDevice.h"

#include <AL/al.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Core/Log.h"

namespace gv {

AudioDevice& AudioDevice::Shared() {
    static AudioDevice device;
    return device;
}

// The choice is stored even when no device exists yet, because the constructor reads it on the
// first call of Shared().
void AudioDevice::UseOutput(Output output) {
    s_firstOutput = output;
    if (s_live) s_live->Reopen(output);
}

AudioDevice::AudioDevice() {
    s_live = this;
    Reopen(s_firstOutput);
}

AudioDevice::~AudioDevice() {
    Close();
    s_live = nullptr;
}

// Steady clock, so setting the system time cannot move silent voices. Its zero point is arbitrary:
// only differences between two readings mean anything.
double AudioDevice::NowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

float AudioDevice::ClampPitch(float pitch) { return std::clamp(pitch, kMinPitch, kMaxPitch); }

void AudioDevice::Reopen(Output preferred) {
    Close();
    if (preferred != Output::Silent && OpenMixer(preferred)) return;
    m_output = Output::Silent;
    m_deviceName = "silent";
    // An attempt that failed in OpenMixer may have left a smaller count; silent voices need no
    // OpenAL source, so the whole array is usable again.
    m_voiceCount = kVoiceCount;
    if (preferred == Output::OpenAL) Log::Info("AudioDevice::no sound device, playing silently");
    if (preferred == Output::Recording) Log::Error("AudioDevice::the mixer cannot record here, playing silently");
}

// Builds the loopback device, its context and the sources, in that order. On failure it returns
// false with nothing left open, which lets Reopen fall back to silence.
bool AudioDevice::OpenMixer(Output output) {
    // Loopback rendering is an extension, so its functions are looked up at run time; without both
    // of them there is no mixer.
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    m_renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !m_renderSamples) return false;
    m_device = openLoopback(nullptr);
    if (!m_device) return false;
    // Plain stereo panning (no head-related filtering, which OpenAL Soft may switch on by itself
    // for headphones), mixed as floats for our own limiter, which replaces OpenAL's.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, kMixRateHz, ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
                                 0};
    m_context = alcCreateContext(m_device, attributes);
    if (!m_context || !alcMakeContextCurrent(m_context)) {
        Close();
        return false;
    }
    m_output = output;
    // The buffer and the limiter must be ready before OpenSpeakers, since the audio thread may
    // call Mix as soon as the speakers are unpaused.
    m_mix.assign(static_cast<size_t>(kMixChunkFrames) * kMixChannels, 0.0f);
    m_limiter = PeakLimiter(kMixRateHz);
    // Panning is done by the game against the listener's x, so no distance fall-off.
    alDistanceModel(AL_NONE);
    alListenerf(AL_GAIN, kMasterGain);
    m_voiceCount = 0;
    // Clears any earlier error, so the check in the loop sees only failures to make a source.
    alGetError();
    for (Voice& voice : m_voices) {
        ALuint source = 0;
        alGenSources(1, &source);
        // Running out of sources is not fatal: the pool is then as large as the number made, and
        // voices beyond m_voiceCount are not handed out.
        if (alGetError() != AL_NO_ERROR) break;
        // Positions count from the listener, so SetPan can place a source without knowing where
        // the listener is.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        voice.source = source;
        ++m_voiceCount;
    }
    if (output == Output::Recording) {
        m_deviceName = "recording";
        return true;
    }
    if (!OpenSpeakers()) {
        Close();
        return false;
    }
    return true;
}

// The sound card, through SDL: its thread asks for the next stretch of the mix whenever it needs it.
bool AudioDevice::OpenSpeakers() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    m_audioStarted = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kMixRateHz;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kMixChannels;
    wanted.samples = kSpeakerBufferFrames;
    wanted.callback = [](void* device, Uint8* stream, int bytes) {
        // SDL counts bytes and Mix counts frames: 4096 bytes / (2 channels * 2 bytes) = 1024
        // frames.
        static_cast<AudioDevice*>(device)->Mix(reinterpret_cast<int16_t*>(stream),
                                                bytes / static_cast<int>(kMixChannels * sizeof(int16_t)));
    };
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // The 0 for allowed changes makes SDL convert to the card's own format, so the callback is
    // given the rate, format and channels asked for.
    m_speakers = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (m_speakers == 0) return false;
    const char* driver = SDL_GetCurrentAudioDriver();
    m_deviceName = std::string("speakers (") + (driver ? driver : "SDL") + ")";
    // SDL opens devices paused; the callback starts running from here.
    SDL_PauseAudioDevice(m_speakers, 0);
    return true;
}

// Also cleans up after a half-finished open, as each resource is tested before it is released. The
// order matters: audio thread, sources, buffers, context, device, each still needing those after
// it.
void AudioDevice::Close() {
    // The sound card's thread stops pulling before the mixer goes.
    if (m_speakers != 0) SDL_CloseAudioDevice(m_speakers);
    m_speakers = 0;
    if (m_audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_audioStarted = false;
    for (Voice& voice : m_voices) {
        if (voice.source != 0) {
            alSourceStop(voice.source);
            // A buffer still attached to a source cannot be deleted, so it is detached before the
            // buffers go.
            alSourcei(voice.source, AL_BUFFER, 0);
            alDeleteSources(1, &voice.source);
        }
        // The generation has to survive the reset below; starting again at 0 would let old handles
        // match new sounds.
        uint32_t generation = voice.generation + 1;
        voice = Voice{};
        voice.generation = generation;  // handles from before the close go stale
    }
    if (MixesWithOpenAL()) {
        for (auto& [clip, buffer] : m_buffers) alDeleteBuffers(1, &buffer);
    }
    m_buffers.clear();
    if (m_context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_context);
    }
    if (m_device) alcCloseDevice(m_device);
    m_context = nullptr;
    m_device = nullptr;
    m_renderSamples = nullptr;
    m_output = Output::Silent;
}

// Works in pieces no larger than m_mix: 5000 frames become 2048, 2048 and 904. Samples are clamped
// before scaling so the conversion cannot wrap round: 0.5 becomes 16384 and anything above 1
// becomes 32767.
void AudioDevice::Mix(int16_t* stereo, int frames) {
    while (frames > 0) {
        const int chunk = std::min(frames, kMixChunkFrames);
        m_renderSamples(m_device, m_mix.data(), chunk);
        m_limiter.Process(m_mix.data(), chunk);
        const size_t samples = static_cast<size_t>(chunk) * kMixChannels;
        for (size_t i = 0; i < samples; ++i) {
            *stereo++ = static_cast<int16_t>(std::lround(std::clamp(m_mix[i], -1.0f, 1.0f) * 32767.0f));
        }
        frames -= chunk;
    }
}

void AudioDevice::RenderRecording(int16_t* stereo, int frames) {
    if (frames <= 0) return;
    // With speakers open the audio thread is the one pulling the mix; rendering here as well would
    // take samples away from it.
    if (m_output != Output::Recording) {
        std::fill(stereo, stereo + static_cast<size_t>(frames) * kMixChannels, int16_t{0});
        return;
    }
    Mix(stereo, frames);
}

unsigned AudioDevice::BufferFor(const AudioClip& clip) {
    if (auto it = m_buffers.find(&clip); it != m_buffers.end()) return it->second;
    // Once per clip and run: the first play of a sound uploads it.
    std::vector<int16_t> pcm = clip.ToPcm16();
    ALuint buffer = 0;
    // Drops any stale error, which would otherwise be blamed on this upload.
    alGetError();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 clip.sampleRateHz());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        Log::Error("AudioDevice::cannot upload the sound " + clip.name());
        buffer = 0;
    }
    // A failed upload is remembered as 0, so the clip is neither tried nor logged again until
    // ForgetClip or Close removes the entry.
    m_buffers.emplace(&clip, buffer);
    return buffer;
}

// A handle is good while its index lies in the pool and its generation is the voice's current one.
// A sound that has ended still resolves until its voice is taken again, so callers that care also
// ask StateOf.
AudioDevice::Voice* AudioDevice::Live(VoiceHandle handle) {
    if (handle.index < 0 || handle.index >= m_voiceCount) return nullptr;
    Voice& voice = m_voices[static_cast<size_t>(handle.index)];
    return voice.generation == handle.generation ? &voice : nullptr;
}

const AudioDevice::Voice* AudioDevice::Live(VoiceHandle handle) const {
    return const_cast<AudioDevice*>(this)->Live(handle);
}

VoiceState AudioDevice::StateOf(const Voice& voice) const {
    if (!voice.clip) return VoiceState::Stopped;
    if (MixesWithOpenAL()) {
        ALint state = AL_STOPPED;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return VoiceState::Playing;
        return state == AL_PAUSED ? VoiceState::Paused : VoiceState::Stopped;
    }
    // A silent voice is not marked when its clip runs out, so the end is worked out on asking: a 3
    // second clip at pitch 2 reads as stopped after 1.5 seconds. A loop has no end.
    if (voice.silentState != VoiceState::Playing || voice.loop) return voice.silentState;
    double position = voice.positionSeconds + (NowSeconds() - voice.stampSeconds) * voice.pitch;
    return position < voice.clip->lengthSeconds() ? VoiceState::Playing : VoiceState::Stopped;
}

// Returns the first stopped voice, else the playing one-off with the lowest startOrder, else -1
// when loops and paused voices hold the whole pool.
int AudioDevice::TakeVoice() {
    int oldest = -1;
    for (int i = 0; i < m_voiceCount; ++i) {
        const Voice& voice = m_voices[static_cast<size_t>(i)];
        VoiceState state = StateOf(voice);
        if (state == VoiceState::Stopped) return i;
        // Only a one-off sound may be cut short for a new one: a loop (music, a hum) or a paused
        // voice is someone's lasting state.
        if (state == VoiceState::Playing && !voice.loop &&
            (oldest < 0 || voice.startOrder < m_voices[static_cast<size_t>(oldest)].startOrder)) {
            oldest = i;
        }
    }
    return oldest;
}

void AudioDevice::StopVoice(Voice& voice) {
    if (voice.source != 0) alSourceStop(voice.source);
    voice.silentState = VoiceState::Stopped;
}

VoiceHandle AudioDevice::Play(const AudioClip& clip, const VoiceSettings& settings) {
    if (clip.sampleCount() == 0) return {};
    int index = TakeVoice();
    if (index < 0) return {};
    Voice& voice = m_voices[static_cast<size_t>(index)];
    StopVoice(voice);
    // From here the handle of the voice's previous sound is stale. It must happen before the new
    // handle is made, because SetPan below resolves that handle through Live.
    ++voice.generation;
    voice.clip = &clip;
    voice.loop = settings.loop;
    voice.startOrder = ++m_startCounter;
    voice.pitch = ClampPitch(settings.pitch);
    VoiceHandle handle{index, voice.generation};
    if (MixesWithOpenAL()) {
        unsigned buffer = BufferFor(clip);
        if (buffer == 0) {
            // Without a clip StateOf reads the voice as stopped, so it can be taken again.
            voice.clip = nullptr;
            return {};
        }
        alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(voice.source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
        alSourcef(voice.source, AL_GAIN, std::max(0.0f, settings.gain));
        alSourcef(voice.source, AL_PITCH, voice.pitch);
        SetPan(handle, settings.pan);
        alSourcePlay(voice.source);
    } else {
        voice.silentState = VoiceState::Playing;
        voice.positionSeconds = 0.0;
        voice.stampSeconds = NowSeconds();
    }
    return handle;
}

void AudioDevice::Stop(VoiceHandle handle) {
    if (Voice* voice = Live(handle)) StopVoice(*voice);
}

void AudioDevice::Pause(VoiceHandle handle) {
    Voice* voice = Live(handle);
    if (!voice || StateOf(*voice) != VoiceState::Playing) return;
    if (MixesWithOpenAL()) {
        alSourcePause(voice->source);
        return;
    }
    double now = NowSeconds();
    // Banks the time played so far, leaving a fixed position while paused.
    voice->positionSeconds += (now - voice->stampSeconds) * voice->pitch;
    voice->stampSeconds = now;
    voice->silentState = VoiceState::Paused;
}

void AudioDevice::Resume(VoiceHandle handle) {
    Voice* voice = Live(handle);
    // OpenAL would start a stopped source from the beginning, so only a paused voice may go on.
    if (!voice || StateOf(*voice) != VoiceState::Paused) return;
    if (MixesWithOpenAL()) {
        alSourcePlay(voice->source);
        return;
    }
    // The stamp moves to now so the pause does not count: paused at 1.2 seconds for 10 seconds,
    // the voice goes on from 1.2.
    voice->stampSeconds = NowSeconds();
    voice->silentState = VoiceState::Playing;
}

void AudioDevice::SetGain(VoiceHandle handle, float gain) {
    Voice* voice = Live(handle);
    // OpenAL rejects negative gains, so they become 0. Silent voices keep no gain.
    if (voice && voice->source != 0) alSourcef(voice->source, AL_GAIN, std::max(0.0f, gain));
}

void AudioDevice::SetPitch(VoiceHandle handle, float pitch) {
    Voice* voice = Live(handle);
    if (!voice) return;
    if (voice->source != 0) alSourcef(voice->source, AL_PITCH, ClampPitch(pitch));
    // Time already played is settled at the old pitch before the new one applies. After 2 seconds
    // at pitch 1, a change to pitch 2 continues from position 2.0, not 4.0. OpenAL voices skip
    // this, as their silentState stays Stopped.
    if (voice->silentState == VoiceState::Playing) {
        double now = NowSeconds();
        voice->positionSeconds += (now - voice->stampSeconds) * voice->pitch;
        voice->stampSeconds = now;
    }
    voice->pitch = ClampPitch(pitch);
}

void AudioDevice::SetPan(VoiceHandle handle, float pan) {
    Voice* voice = Live(handle);
    if (!voice || voice->source == 0) return;
    // A point on the unit half-circle in front of the listener: equal loudness, only the side moves.
    // Pan ±1 stands where stereo speakers stand, 30 degrees off the middle: the sound comes from
    // that speaker, with a trace of it left in the other.
    float x = kSpeakerSide * std::clamp(pan, -1.0f, 1.0f);
    // Pan 1 gives x = 0.5 and z of about -0.866, pan 0 gives 0 and -1; negative z is in front in
    // OpenAL.
    alSource3f(voice->source, AL_POSITION, x, 0.0f, -std::sqrt(1.0f - x * x));
}

VoiceState AudioDevice::State(VoiceHandle handle) const {
    const Voice* voice = Live(handle);
    return voice ? StateOf(*voice) : VoiceState::Stopped;
}

// Paused voices count as busy too.
int AudioDevice::BusyVoiceCount() const {
    int busy = 0;
    for (int i = 0; i < m_voiceCount; ++i) busy += StateOf(m_voices[static_cast<size_t>(i)]) != VoiceState::Stopped ? 1 : 0;
    return busy;
}

// Voices that have finished still point at their clip, so they are cleared as well; StateOf would
// otherwise read a destroyed clip. Dropping the m_buffers entry matters too, since a later clip
// could get the same address and be given this one's sound.
void AudioDevice::ForgetClip(const AudioClip* clip) {
    AudioDevice* device = s_live;
    if (!device) return;
    for (Voice& voice : device->m_voices) {
        if (voice.clip != clip) continue;
        device->StopVoice(voice);
        if (voice.source != 0) alSourcei(voice.source, AL_BUFFER, 0);
        voice.clip = nullptr;
    }
    auto it = device->m_buffers.find(clip);
    if (it == device->m_buffers.end()) return;
    if (device->MixesWithOpenAL() && it->second != 0) alDeleteBuffers(1, &it->second);
    device->m_buffers.erase(it);
}

}  // namespace gv
