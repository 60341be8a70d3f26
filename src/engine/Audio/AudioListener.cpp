/*
 * Hands the x and y of its own transform to the shared audio device, on being enabled and at each
 * late update.
 */
#include "engine/Audio/AudioListener.h"

#include "engine/Audio/AudioDevice.h"
#include "engine/Core/Transform.h"

namespace gv {

namespace {

void Place(const Transform& transform) {
    const Vec3 position = transform.position();
    AudioDevice::Shared().SetListenerPosition({position.x, position.y});
}

}  // namespace

void AudioListener::OnEnable() { Place(transform()); }

void AudioListener::LateUpdate() { Place(transform()); }

}  // namespace gv
