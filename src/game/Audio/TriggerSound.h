#pragma once
// Plays a clip when the character enters the trigger on its own object: a checkpoint lighting up,
// the exit, a coin, a key. The sound goes through the audio manager's own speaker in the sound
// channel, panned to where the object is, so it plays to its end even when the object is gone the
// same frame (a collected coin) or the scene ends (the exit).

#include "engine/Audio/AudioClipField.h"
#include "engine/Core/Component.h"

namespace gv {
class Collider2D;
}

namespace Tarn::Audio {

class TriggerSound : public gv::Component {
    GV_COMPONENT(TriggerSound)
public:
    static constexpr std::string_view kFullTypeName = "Tarn.Audio.TriggerSound";

    const gv::AudioClip* clip = nullptr;
    float volume = 1.0f;
    // Only the first entry sounds (a checkpoint is lit once).
    bool once = false;

    void Reflect(gv::Reflector& r) override;
    void OnTriggerEnter2D(gv::Collider2D& other) override;

    bool played() const { return m_played; }

private:
    bool m_played = false;
};

}  // namespace Tarn::Audio
