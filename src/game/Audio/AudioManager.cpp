/*
 * Keeps registered sources in a map by id and one speaker per channel in an array, and pushes
 * volumes to both. The volume setters store their number and then run UpdateAudios, which writes
 * the scaled volumes out. Stopping, pausing and resuming go through ForChannel, which runs the
 * same refresh first, so the actions meet only entries whose source still exists. Awake must come
 * before the first one-off sound, since it makes the speakers, and OnDestroy gives back the two
 * subscriptions taken there.
 */
#include "game/Audio/AudioManager.h"

#include "engine/Audio/AudioClips.h"
#include "engine/Core/SceneManager.h"
#include "engine/UI/Button.h"
#include "engine/Core/World.h"
#include "game/Common/GVDebug.h"

namespace Tarn::Audio {

namespace {

// The enum values double as indices into m_speakers, so a new channel needs an entry here, a case
// in ChannelVolume and a larger kChannelCount.
constexpr AudioType kChannels[] = {AudioType::Sound, AudioType::Music, AudioType::UISound};

}  // namespace

void AudioManager::Awake() {
    m_audios.clear();
    MakeSpeakers();
    m_sceneChangedSubscription =
        world().scenes().activeSceneChanged.Subscribe([this](const gv::Scene&, const gv::Scene&) { OnActiveSceneChanged(); });
    m_buttonClickedSubscription = gv::Button::AnyClicked().Subscribe([this] { OnButtonClicked(); });
}

void AudioManager::OnDestroy() {
    // Both callbacks hold a bare this, so they have to be gone before the manager is, or a later
    // scene switch or click would call into a destroyed object.
    world().scenes().activeSceneChanged.Unsubscribe(m_sceneChangedSubscription);
    gv::Button::AnyClicked().Unsubscribe(m_buttonClickedSubscription);
    Singleton<AudioManager>::OnDestroy();
}

void AudioManager::OnActiveSceneChanged() { m_audios.clear(); }

// The clip comes from the run's cache of clips, made on the first click.
void AudioManager::OnButtonClicked() { PlayOneShot(gv::AudioClips::Find(kButtonClick), AudioType::UISound); }

void AudioManager::MakeSpeakers() {
    for (AudioType type : kChannels) {
        gv::AudioSource* speaker = gameObject().AddComponent<gv::AudioSource>();
        // A speaker has no volume of its own to scale: with the channel at 0.5 and the global
        // volume at 0.8 it gets 0.4. How loud a single sound is comes later, as volumeScale.
        speaker->SetVolume(ChannelVolume(type) * m_vol);
        m_speakers[static_cast<size_t>(type)] = speaker;
    }
}

gv::AudioSource* AudioManager::speaker(AudioType type) const {
    auto index = static_cast<size_t>(type);
    // A negative type wraps to a huge index in the cast, so this one comparison covers both ends
    // of the range.
    return index < m_speakers.size() ? m_speakers[index].Get() : nullptr;
}

void AudioManager::PlayOneShot(const gv::AudioClip* clip, AudioType type, float volumeScale) {
    if (gv::AudioSource* source = speaker(type)) source->PlayOneShot(clip, volumeScale);
}

void AudioManager::PlayOneShotAt(const gv::AudioClip* clip, gv::Vec3 position, AudioType type, float volumeScale) {
    if (gv::AudioSource* source = speaker(type)) source->PlayOneShotAt(clip, position, volumeScale);
}

int32_t AudioManager::RegisterAudio(gv::AudioSource* source, AudioType type) {
    if (!source) {
        GVDebug::LogError(*this, "RegisterAudio without an audio source");
        return kNoAudio;
    }
    // The entry is built before Update because its constructor takes the source's present volume
    // as the base, which Update then overwrites with the scaled one. A source must therefore carry
    // its authored volume when it gets here; AudioRegistrer puts it back just before registering.
    Audio audio(*source, type, *this);
    int32_t id = audio.audioID();
    audio.Update();
    m_audios.insert_or_assign(id, audio);
    return id;
}

void AudioManager::UnregisterAudio(int32_t id) { m_audios.erase(id); }

// The pointer leads into the map and holds until its entry is erased: by UnregisterAudio, by a
// scene switch, or by an update that finds the source gone. Look it up again by id rather than
// keeping it.
Audio* AudioManager::GetAudio(int32_t id) {
    auto it = m_audios.find(id);
    return it == m_audios.end() ? nullptr : &it->second;
}

float AudioManager::ChannelVolume(AudioType type) const {
    switch (type) {
        case AudioType::Sound:
            return m_soundsVol;
        case AudioType::Music:
            return m_musicVol;
        case AudioType::UISound:
            return m_UISoundsVol;
    }
    return 1.0f;
}

void AudioManager::SetGlobalVolume(float volume) {
    m_vol = volume;
    UpdateAudios();
}

void AudioManager::SetGlobalMusicVolume(float volume) {
    m_musicVol = volume;
    UpdateAudios();
}

void AudioManager::SetGlobalSoundsVolume(float volume) {
    m_soundsVol = volume;
    UpdateAudios();
}

void AudioManager::SetGlobalUISoundsVolume(float volume) {
    m_UISoundsVol = volume;
    UpdateAudios();
}

// Leaves the global and interface volumes as they are.
void AudioManager::ApplySettings(const GVData::Settings& settings) {
    SetGlobalMusicVolume(settings.music);
    SetGlobalSoundsVolume(settings.sound);
}

// Walks a copy of the ids, so erasing an entry cannot break the loop.
void AudioManager::UpdateAudios() {
    m_idsScratch.clear();
    for (const auto& [id, audio] : m_audios) m_idsScratch.push_back(id);
    for (int32_t id : m_idsScratch) {
        auto it = m_audios.find(id);
        if (it == m_audios.end()) continue;
        if (!it->second.HasSource()) {
            m_audios.erase(it);
            continue;
        }
        it->second.Update();
    }
    for (AudioType type : kChannels) {
        if (gv::AudioSource* source = speaker(type)) source->SetVolume(ChannelVolume(type) * m_vol);
    }
}

// A null type means every channel. The registry is walked directly here, so an action must not
// register or unregister anything. Speakers have no entry, hence the second action that works on
// the bare source.
template <class Action, class SpeakerAction>
void AudioManager::ForChannel(const AudioType* type, Action action, SpeakerAction speakerAction) {
    UpdateAudios();
    for (auto& [id, audio] : m_audios) {
        if (!type || audio.type() == *type) action(audio);
    }
    for (AudioType channel : kChannels) {
        gv::AudioSource* source = speaker(channel);
        if (source && (!type || channel == *type)) speakerAction(*source);
    }
}

void AudioManager::StopAll() { ForChannel(nullptr, [](Audio& a) { a.Stop(); }, [](gv::AudioSource& s) { s.Stop(); }); }
void AudioManager::StopAll(AudioType type) {
    ForChannel(&type, [](Audio& a) { a.Stop(); }, [](gv::AudioSource& s) { s.Stop(); });
}
void AudioManager::PauseAll() { ForChannel(nullptr, [](Audio& a) { a.Pause(); }, [](gv::AudioSource& s) { s.Pause(); }); }
void AudioManager::PauseAll(AudioType type) {
    ForChannel(&type, [](Audio& a) { a.Pause(); }, [](gv::AudioSource& s) { s.Pause(); });
}
void AudioManager::ResumeAll() {
    ForChannel(nullptr, [](Audio& a) { a.Resume(); }, [](gv::AudioSource& s) { s.UnPause(); });
}
void AudioManager::ResumeAll(AudioType type) {
    ForChannel(&type, [](Audio& a) { a.Resume(); }, [](gv::AudioSource& s) { s.UnPause(); });
}

}  // namespace Tarn::Audio
