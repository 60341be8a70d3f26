/*
 * Holds mono samples as floats and converts them from and to 16-bit PCM. Moving or destroying a
 * clip also tells the audio device to forget it, since uploads are tied to the clip's address.
 */
#include "engine/Audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/Audio/AudioDevice.h"

namespace gv {

// A rate of zero or less becomes 1, so lengthSeconds never divides by zero.
AudioClip::AudioClip(std::string name, int sampleRateHz, std::vector<float> samples)
    : m_name(std::move(name)), m_sampleRateHz(sampleRateHz > 0 ? sampleRateHz : 1), m_samples(std::move(samples)) {}

AudioClip AudioClip::FromPcm16(std::string name, int sampleRateHz, std::span<const int16_t> pcm) {
    std::vector<float> samples(pcm.size());
    std::transform(pcm.begin(), pcm.end(), samples.begin(), [](int16_t s) { return static_cast<float>(s) / 32768.0f; });
    return AudioClip(std::move(name), sampleRateHz, std::move(samples));
}

AudioClip::AudioClip(AudioClip&& other) noexcept
    : m_name(std::move(other.m_name)), m_sampleRateHz(other.m_sampleRateHz), m_samples(std::move(other.m_samples)) {
    // A clip is uploaded by address, so one that was uploaded is let go of and uploaded anew.
    AudioDevice::ForgetClip(&other);
}

AudioClip::~AudioClip() { AudioDevice::ForgetClip(this); }

std::vector<int16_t> AudioClip::ToPcm16() const {
    std::vector<int16_t> pcm(m_samples.size());
    std::transform(m_samples.begin(), m_samples.end(), pcm.begin(), [](float s) {
        // Clamping comes first because a louder sample would not fit 16 bits. Scaling by 32767
        // keeps +1.0 in range; -1.0 becomes -32767.
        return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return pcm;
}

}  // namespace gv
