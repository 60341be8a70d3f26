/*
 * Draws one pitch between the two ends of the range when the object wakes; with no source beside
 * it, nothing is drawn from the random stream.
 */
#include "game/Audio/AudioRandomPitch.h"

#include "engine/Audio/AudioRandom.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"

namespace Tarn::Audio {

void AudioRandomPitch::Reflect(gv::Reflector& r) { r.Field("pitch", pitch); }

void AudioRandomPitch::Awake() {
    if (auto* source = gameObject().GetComponent<gv::AudioSource>()) {
        source->SetPitch(gv::AudioRandom::Shared().Range(pitch.start, pitch.end));
    }
}

}  // namespace Tarn::Audio
