#pragma once
// Mono sound data: samples (-1..1) at a sample rate. Made from 16-bit or float PCM, or by the
// synthesisers from a recipe. The audio device uploads a clip the first time it is played.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace gv {

class AudioClip {
public:
    AudioClip(std::string name, int sampleRateHz, std::vector<float> samples);
    static AudioClip FromPcm16(std::string name, int sampleRateHz, std::span<const int16_t> pcm);
    ~AudioClip();
    AudioClip(AudioClip&& other) noexcept;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    AudioClip& operator=(AudioClip&&) = delete;

    const std::string& name() const { return m_name; }
    int sampleRateHz() const { return m_sampleRateHz; }
    size_t sampleCount() const { return m_samples.size(); }
    float lengthSeconds() const { return static_cast<float>(m_samples.size()) / static_cast<float>(m_sampleRateHz); }
    std::span<const float> samples() const { return m_samples; }
    // The samples as 16-bit PCM, as the device takes them.
    std::vector<int16_t> ToPcm16() const;

private:
    std::string m_name;
    int m_sampleRateHz;
    std::vector<float> m_samples;
};

}  // namespace gv
