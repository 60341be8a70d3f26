#include "engine/Audio/AudioListener.h"

#include "engine/Audio/AudioDevice.h"
#include "engine/Core/Transform.h"

namespace gv {

void AudioListener::OnEnable() { AudioDevice::Shared().SetListenerX(transform().position().x); }

void AudioListener::LateUpdate() { AudioDevice::Shared().SetListenerX(transform().position().x); }

}  // namespace gv
