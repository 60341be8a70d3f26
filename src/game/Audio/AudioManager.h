#pragma once
// The registry of managed sources and the volumes of the three channels. It plays nothing itself:
// it sets each registered source's volume (own volume × channel × global) and pauses, resumes or
// stops whole channels, which the pause-type dialogs use to hush the game while music goes on.
//
// One per run (a cross-scene singleton). The registry lasts from one scene switch to the next:
// the old scene's sources are going away, and the new scene's register on their first frame.
// The volumes stay; the saved settings hold music and sound, and the home scene and the tutorial
// give them back at their start (ApplySettings).
//
// It also keeps one speaker of its own per channel, on its own object, for one-off sounds that must
// not end with what made them: a coin that vanishes when touched, the exit that ends the scene, a
// click on a button that closes its dialog. Those sounds follow the channel's volume, pause and
// stop like every registered source, and carry over a scene switch. Every button of the interface
// clicks through it ("click", in the interface channel).

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/Audio/AudioSource.h"
#include "game/Audio/Audio.h"
#include "game/Audio/AudioType.h"
#include "game/GVData/Settings.h"
#include "game/Singletons/Singleton.h"

namespace Tarn::Audio {

class AudioManager : public Singleton<AudioManager> {
    GV_COMPONENT(AudioManager)
public:
    static constexpr std::string_view kFullTypeName = "Tarn.Audio.AudioManager";
    // The answer of RegisterAudio when there was no source to register; never a real id.
    static constexpr int32_t kNoAudio = -1;
    // The sound of any button clicked or chosen.
    static constexpr std::string_view kButtonClick = "click";

    // Registers the source in the channel, applies the volume rule to it at once, answers its id.
    int32_t RegisterAudio(gv::AudioSource* source, AudioType type);
    void UnregisterAudio(int32_t id);
    // The entry, or nullptr when the id is not registered.
    Audio* GetAudio(int32_t id);
    size_t audioCount() const { return m_audios.size(); }

    float globalVolume() const { return m_vol; }
    float globalMusicVolume() const { return m_musicVol; }
    float globalSoundsVolume() const { return m_soundsVol; }
    float globalUISoundsVolume() const { return m_UISoundsVol; }
    void SetGlobalVolume(float volume);
    void SetGlobalMusicVolume(float volume);
    void SetGlobalSoundsVolume(float volume);
    void SetGlobalUISoundsVolume(float volume);
    float ChannelVolume(AudioType type) const;
    // The saved music and sound volumes.
    void ApplySettings(const GVData::Settings& settings);

    // Plays the clip once in the channel, through the manager's own speaker, at the middle.
    void PlayOneShot(const gv::AudioClip* clip, AudioType type = AudioType::Sound, float volumeScale = 1.0f);
    // The same, panned as if it sounded at `position` in the world.
    void PlayOneShotAt(const gv::AudioClip* clip, gv::Vec3 position, AudioType type = AudioType::Sound,
                       float volumeScale = 1.0f);
    // The manager's own speaker for the channel (tests look at what it plays).
    gv::AudioSource* speaker(AudioType type) const;

    void StopAll();
    void StopAll(AudioType type);
    void PauseAll();
    void PauseAll(AudioType type);
    void ResumeAll();
    void ResumeAll(AudioType type);

    void Awake() override;
    void OnDestroy() override;

private:
    static constexpr int kChannelCount = 3;

    // Drops entries whose source is gone and applies the volume rule to the rest (and to the
    // manager's own speakers).
    void UpdateAudios();
    void MakeSpeakers();
    template <class Action, class SpeakerAction>
    void ForChannel(const AudioType* type, Action action, SpeakerAction speakerAction);
    void OnActiveSceneChanged();
    void OnButtonClicked();

    float m_vol = 1.0f;
    float m_musicVol = 1.0f;
    float m_soundsVol = 1.0f;
    float m_UISoundsVol = 1.0f;
    std::map<int32_t, Audio> m_audios;
    // Indexed by AudioType; not in the registry, so a scene switch keeps them.
    std::array<gv::Ref<gv::AudioSource>, kChannelCount> m_speakers{};
    std::vector<int32_t> m_idsScratch;  // the copy of the ids an update walks, kept to spare allocations
    int m_sceneChangedSubscription = 0;
    int m_buttonClickedSubscription = 0;
};

}  // namespace Tarn::Audio
