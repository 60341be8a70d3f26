#pragma once
// One source the audio manager looks after: the source's own volume as it was authored, its
// channel, and whether it was last played or paused through the manager.

#include <cstdint>

#include "engine/Audio/AudioSource.h"
#include "engine/Core/Ref.h"
#include "game/Audio/AudioType.h"

namespace Tarn::Audio {

class AudioManager;

class Audio {
public:
    static constexpr std::string_view kFullTypeName = "Tarn.Audio.Audio";

    // Takes the next id and reads the source's volume as the base the channel volumes scale.
    Audio(gv::AudioSource& source, AudioType type, const AudioManager& manager);

    AudioType type() const { return m_audioType; }
    int32_t audioID() const { return m_audioID; }
    gv::AudioSource* audioSource() const { return m_audioSource.Get(); }
    // The source still exists (not destroyed, not going this frame).
    bool HasSource() const;
    float volume() const { return m_volume; }
    bool playing() const { return m_playing; }
    bool paused() const { return m_paused; }

    void Play();
    void Stop();
    void Pause();
    void Resume();
    // The source's own volume, clamped to 0..1, then the volume rule.
    void SetVolume(float volume);
    // The volume rule: own volume × channel volume × global volume onto the source.
    void Update();

    // The id the next registration gets; ids are never reused in a run.
    static int32_t nextAudioID() { return audioCounter; }

private:
    static inline int32_t audioCounter = 0;

    const AudioManager* m_manager;
    float m_volume;
    AudioType m_audioType;
    int32_t m_audioID;
    gv::Ref<gv::AudioSource> m_audioSource;
    bool m_playing;
    bool m_paused = false;
};

}  // namespace Tarn::Audio
