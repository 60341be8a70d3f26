#include "game/Audio/AudioManager.h"

#include "engine/Core/SceneManager.h"
#include "engine/Core/World.h"
#include "game/Common/GVDebug.h"

namespace Tarn::Audio {

void AudioManager::Awake() {
    m_audios.clear();
    m_sceneChangedSubscription =
        world().scenes().activeSceneChanged.Subscribe([this](const gv::Scene&, const gv::Scene&) { OnActiveSceneChanged(); });
}

void AudioManager::OnDestroy() {
    world().scenes().activeSceneChanged.Unsubscribe(m_sceneChangedSubscription);
    Singleton<AudioManager>::OnDestroy();
}

void AudioManager::OnActiveSceneChanged() { m_audios.clear(); }

int32_t AudioManager::RegisterAudio(gv::AudioSource* source, AudioType type) {
    if (!source) {
        GVDebug::LogError(*this, "RegisterAudio without an audio source");
        return kNoAudio;
    }
    Audio audio(*source, type, *this);
    int32_t id = audio.audioID();
    audio.Update();
    m_audios.insert_or_assign(id, audio);
    return id;
}

void AudioManager::UnregisterAudio(int32_t id) { m_audios.erase(id); }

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

void AudioManager::ApplySettings(const GVData::Settings& settings) {
    SetGlobalMusicVolume(settings.music);
    SetGlobalSoundsVolume(settings.sound);
}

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
}

template <class Action>
void AudioManager::ForChannel(const AudioType* type, Action action) {
    UpdateAudios();
    for (auto& [id, audio] : m_audios) {
        if (!type || audio.type() == *type) action(audio);
    }
}

void AudioManager::StopAll() { ForChannel(nullptr, [](Audio& a) { a.Stop(); }); }
void AudioManager::StopAll(AudioType type) { ForChannel(&type, [](Audio& a) { a.Stop(); }); }
void AudioManager::PauseAll() { ForChannel(nullptr, [](Audio& a) { a.Pause(); }); }
void AudioManager::PauseAll(AudioType type) { ForChannel(&type, [](Audio& a) { a.Pause(); }); }
void AudioManager::ResumeAll() { ForChannel(nullptr, [](Audio& a) { a.Resume(); }); }
void AudioManager::ResumeAll(AudioType type) { ForChannel(&type, [](Audio& a) { a.Resume(); }); }

}  // namespace Tarn::Audio
