#pragma once
// The last stage of the mix, before the sound card or a recording: holds every sample under a
// ceiling just below full scale, so that sounds piling up (a row of barrels going off together)
// are turned down for a moment instead of clipping. A mix under the ceiling passes untouched.
//
// The gain drops at once to what the loudest sample needs and recovers smoothly afterwards.

namespace gv {

class PeakLimiter {
public:
    // 0.89 of full scale (-1 dB): room for the conversion to 16 bits and any resampling after it.
    static constexpr float kCeiling = 0.89f;
    static constexpr float kReleaseSeconds = 0.15f;

    explicit PeakLimiter(int sampleRateHz);

    // Limits interleaved stereo samples in place.
    void Process(float* stereo, int frames);
    float gain() const { return m_gain; }

private:
    float m_gain = 1.0f;
    float m_recovery;  // share of the distance back to full gain regained per frame
};

}  // namespace gv
