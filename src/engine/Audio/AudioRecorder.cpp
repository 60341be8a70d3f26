/*
 * Pulls 16-bit samples from the shared audio device and streams them to disk behind a 44-byte
 * header. Open writes that header with a data size of 0, Advance appends the samples due for the
 * time passed, and Finish goes back to fill in the two sizes. m_framesWritten links them: Advance
 * measures what is due against it, and Finish derives the sizes from it.
 */
#include "engine/Audio/AudioRecorder.h"

#include <array>
#include <cmath>
#include <cstring>

#include "engine/Audio/AudioDevice.h"
#include "engine/Core/Log.h"

namespace gv {

namespace {

constexpr int kBitsPerSample = 16;
constexpr int kBytesPerFrame = AudioDevice::kRecordingChannels * kBitsPerSample / 8;
constexpr size_t kHeaderBytes = 44;
// Where the two sizes sit in the header.
constexpr std::streamoff kRiffSizeAt = 4;
constexpr std::streamoff kDataSizeAt = 40;

void PutU16(char* at, uint16_t value) {
    at[0] = static_cast<char>(value & 0xFF);
    at[1] = static_cast<char>(value >> 8);
}

void PutU32(char* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::array<char, kHeaderBytes> Header(uint32_t dataBytes) {
    std::array<char, kHeaderBytes> h{};
    std::memcpy(h.data(), "RIFF", 4);
    // This size leaves out the first 8 bytes of the file: one second of sound is 176400 data
    // bytes, so 176436 goes here.
    PutU32(h.data() + 4, static_cast<uint32_t>(kHeaderBytes - 8) + dataBytes);
    std::memcpy(h.data() + 8, "WAVEfmt ", 8);
    PutU32(h.data() + 16, 16);  // the size of the format block
    PutU16(h.data() + 20, 1);   // integer PCM
    PutU16(h.data() + 22, AudioDevice::kRecordingChannels);
    PutU32(h.data() + 24, AudioDevice::kRecordingRateHz);
    PutU32(h.data() + 28, AudioDevice::kRecordingRateHz * kBytesPerFrame);
    PutU16(h.data() + 32, kBytesPerFrame);
    PutU16(h.data() + 34, kBitsPerSample);
    std::memcpy(h.data() + 36, "data", 4);
    PutU32(h.data() + 40, dataBytes);
    return h;
}

}  // namespace

AudioRecorder::~AudioRecorder() {
    if (IsOpen()) Finish();
}

bool AudioRecorder::Open(const std::filesystem::path& file, std::string& error) {
    m_out.open(file, std::ios::binary | std::ios::trunc);
    if (!m_out) {
        error = "cannot create " + file.string();
        return false;
    }
    const auto header = Header(0);
    m_out.write(header.data(), static_cast<std::streamsize>(header.size()));
    if (!m_out) {
        error = "cannot write " + file.string();
        m_out.close();
        return false;
    }
    m_file = file;
    m_chunk.assign(static_cast<size_t>(kChunkFrames) * AudioDevice::kRecordingChannels, 0);
    // Two bytes for each 16-bit sample of m_chunk.
    m_bytes.assign(m_chunk.size() * 2, 0);
    m_secondsAdvanced = 0.0;
    m_framesWritten = 0;
    return true;
}

void AudioRecorder::Advance(double seconds) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // times.
    if (!IsOpen() || !(seconds > 0.0)) return;
    // Steps of 1/64 second are 689.0625 frames each: sixteen of them give 11025 frames from the
    // total, where rounding each step down would give 11024.
    m_secondsAdvanced += seconds;
    // From the total time, so rounding never drifts however many frames a run has.
    const auto due = static_cast<int64_t>(std::floor(m_secondsAdvanced * AudioDevice::kRecordingRateHz));
    AudioDevice& device = AudioDevice::Shared();
    while (m_framesWritten < due) {
        const int frames = static_cast<int>(std::min<int64_t>(kChunkFrames, due - m_framesWritten));
        device.RenderRecording(m_chunk.data(), frames);
        // Little-endian, as WAV files hold their samples, whatever the machine.
        const int samples = frames * AudioDevice::kRecordingChannels;
        for (int i = 0; i < samples; ++i) {
            // The cast keeps the bit pattern of negative samples: -2 becomes 0xFFFE, stored as FE
            // FF.
            PutU16(m_bytes.data() + 2 * i, static_cast<uint16_t>(m_chunk[static_cast<size_t>(i)]));
        }
        m_out.write(m_bytes.data(), static_cast<std::streamsize>(samples) * 2);
        m_framesWritten += frames;
    }
}

bool AudioRecorder::Finish() {
    if (!IsOpen()) return false;
    const auto dataBytes = static_cast<uint32_t>(m_framesWritten * kBytesPerFrame);
    const auto header = Header(dataBytes);
    // Only the two size fields are overwritten; the samples between and after them stay.
    m_out.seekp(kRiffSizeAt);
    m_out.write(header.data() + kRiffSizeAt, 4);
    m_out.seekp(kDataSizeAt);
    m_out.write(header.data() + kDataSizeAt, 4);
    m_out.close();
    // Stream errors stick, so a failed write in an earlier Advance also shows here, together with
    // a failed seek or close.
    if (!m_out) {
        Log::Error("AudioRecorder::cannot finish the recording " + m_file.string());
        return false;
    }
    return true;
}

}  // namespace gv
