#pragma once
// Reading back what `--record-audio` wrote: a 16-bit stereo PCM WAV file, and the few measures
// the sound tests take of it (loudness per channel over a stretch of time, peaks, full-scale
// samples).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Support/GrimvaleProcess.h"

namespace gv::test {

struct StereoRecording {
    int sampleRateHz = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::vector<int16_t> left;
    std::vector<int16_t> right;

    double seconds() const { return sampleRateHz > 0 ? static_cast<double>(left.size()) / sampleRateHz : 0.0; }

    // Root mean square of one channel (0 left, 1 right) between two times, as a share of full scale.
    double Rms(int channel, double fromSeconds, double toSeconds) const {
        const std::vector<int16_t>& samples = channel == 0 ? left : right;
        const size_t from = std::min(samples.size(), static_cast<size_t>(std::max(0.0, fromSeconds) * sampleRateHz));
        const size_t to = std::min(samples.size(), static_cast<size_t>(std::max(0.0, toSeconds) * sampleRateHz));
        if (to <= from) return 0.0;
        double sum = 0.0;
        for (size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
        return std::sqrt(sum / static_cast<double>(to - from)) / 32768.0;
    }
    // Both channels together.
    double Rms(double fromSeconds, double toSeconds) const {
        const double l = Rms(0, fromSeconds, toSeconds);
        const double r = Rms(1, fromSeconds, toSeconds);
        return std::sqrt(0.5 * (l * l + r * r));
    }
    int Peak() const { return Peak(0.0, seconds()); }
    // The largest sample of either channel between two times.
    int Peak(double fromSeconds, double toSeconds) const {
        const size_t from = std::min(left.size(), static_cast<size_t>(std::max(0.0, fromSeconds) * sampleRateHz));
        const size_t to = std::min(left.size(), static_cast<size_t>(std::max(0.0, toSeconds) * sampleRateHz));
        int peak = 0;
        for (size_t i = from; i < to; ++i) {
            peak = std::max({peak, std::abs(static_cast<int>(left[i])), std::abs(static_cast<int>(right[i]))});
        }
        return peak;
    }
    // Samples at the very top or bottom of the 16-bit range, where a louder sound would be clipped.
    size_t FullScaleSamples() const {
        size_t count = 0;
        for (const auto* samples : {&left, &right}) {
            count += static_cast<size_t>(std::count_if(samples->begin(), samples->end(),
                                                       [](int16_t s) { return s >= 32767 || s <= -32767; }));
        }
        return count;
    }
};

// The file's samples; channels 0 when it is not a 16-bit PCM WAV file.
inline StereoRecording ReadWav(const std::filesystem::path& file) {
    StereoRecording wav;
    const std::string bytes = ReadAll(file);
    auto u16 = [&](size_t at) { return static_cast<uint32_t>(uint8_t(bytes[at])) | (uint32_t(uint8_t(bytes[at + 1])) << 8); };
    auto u32 = [&](size_t at) { return u16(at) | (u16(at + 2) << 16); };
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return wav;
    size_t at = 12;
    int channels = 0;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const size_t size = u32(at + 4);
        const size_t body = at + 8;
        if (id == "fmt " && body + 16 <= bytes.size()) {
            if (u16(body) != 1) return wav;  // integer PCM only
            channels = static_cast<int>(u16(body + 2));
            wav.sampleRateHz = static_cast<int>(u32(body + 4));
            wav.bitsPerSample = static_cast<int>(u16(body + 14));
        } else if (id == "data" && channels > 0 && wav.bitsPerSample == 16) {
            const size_t frames = std::min(size, bytes.size() - body) / (2 * static_cast<size_t>(channels));
            wav.left.resize(frames);
            wav.right.resize(frames);
            for (size_t i = 0; i < frames; ++i) {
                const size_t frame = body + i * 2 * static_cast<size_t>(channels);
                wav.left[i] = static_cast<int16_t>(u16(frame));
                wav.right[i] = static_cast<int16_t>(u16(channels > 1 ? frame + 2 : frame));
            }
            wav.channels = channels;
            return wav;
        }
        at = body + size + (size & 1);
    }
    return wav;
}

}  // namespace gv::test
