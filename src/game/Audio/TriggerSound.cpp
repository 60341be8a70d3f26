/*
 * Answers a trigger entry with a one-off sound from the audio manager, remembering the first entry
 * for once.
 */
#include "game/Audio/TriggerSound.h"

#include <algorithm>

#include "engine/Core/Reflector.h"
#include "engine/Core/Transform.h"
#include "game/Audio/AudioManager.h"

namespace Tarn::Audio {

void TriggerSound::Reflect(gv::Reflector& r) {
    r.Field("clip", clip);
    r.Field("volume", volume);
    r.Field("once", once);
    if (r.IsReading()) volume = std::clamp(volume, 0.0f, 1.0f);
}

void TriggerSound::OnTriggerEnter2D(gv::Collider2D& /*other*/) {
    if (once && m_played) return;
    // Set before the manager is looked up, so the first entry counts even when there is no manager
    // to play it.
    m_played = true;
    if (AudioManager* manager = AudioManager::Instance()) {
        manager->PlayOneShotAt(clip, transform().position(), AudioType::Sound, volume);
    }
}

}  // namespace Tarn::Audio
