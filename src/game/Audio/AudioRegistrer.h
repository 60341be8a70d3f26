#pragma once
// Puts the audio source of its own object under the audio manager, in the channel set in the
// scene, on its first frame (after any scene switch that would empty the registry). From creation
// on the source already plays at its channel's volume.

#include <cstdint>

#include "engine/Audio/AudioSource.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "game/Audio/AudioType.h"

namespace Tarn::Audio {

class AudioRegistrer : public gv::Component {
    GV_COMPONENT(AudioRegistrer)
public:
    static constexpr std::string_view kFullTypeName = "Tarn.Audio.AudioRegistrer";

    AudioType audioType = AudioType::Sound;

    // The id the manager gave, or AudioManager::kNoAudio before the first frame.
    int32_t audioID() const { return m_audioID; }

    void Reflect(gv::Reflector& r) override { r.Field("audioType", audioType); }
    void Awake() override;
    void Start() override;

private:
    gv::Ref<gv::AudioSource> m_audioSource;
    int32_t m_audioID = -1;
    float m_authoredVolume = -1.0f;  // the source's own volume, kept from creation to registration
};

}  // namespace Tarn::Audio
