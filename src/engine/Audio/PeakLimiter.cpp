/*
 * Scales both channels of a frame by one gain, kept in m_gain between calls.
 */
#include "engine/Audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace gv {

PeakLimiter::PeakLimiter(int sampleRateHz)
    : m_recovery(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(1, sampleRateHz))))) {}

void PeakLimiter::Process(float* stereo, int frames) {
    for (int i = 0; i < frames; ++i) {
        float& left = stereo[2 * i];
        float& right = stereo[2 * i + 1];
        const float peak = std::max(std::fabs(left), std::fabs(right));
        const float allowed = peak > kCeiling ? kCeiling / peak : 1.0f;
        // Taking the smaller value stops the recovery from exceeding the ceiling: a peak of 1.78
        // allows only 0.5.
        m_gain = std::min(allowed, m_gain + (1.0f - m_gain) * m_recovery);
        left *= m_gain;
        right *= m_gain;
    }
}

}  // namespace gv
