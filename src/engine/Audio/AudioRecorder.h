#pragma once
// Writes what the recording output mixes to a WAV file (16-bit stereo PCM at 44.1 kHz), advanced
// by the time the game says has passed rather than by a sound card's clock.
//
// The header is written at Open with the sizes left open and completed by Finish (or the
// destructor), so a run that stops early still leaves a file every player reads.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace gv {

class AudioRecorder {
public:
    // Rendered in pieces of this many frames, into one buffer made at Open.
    static constexpr int kChunkFrames = 2048;

    AudioRecorder() = default;
    ~AudioRecorder();
    AudioRecorder(const AudioRecorder&) = delete;
    AudioRecorder& operator=(const AudioRecorder&) = delete;

    // Creates the file and writes its header; false with the reason in `error` when it cannot.
    bool Open(const std::filesystem::path& file, std::string& error);
    bool IsOpen() const { return m_out.is_open(); }
    // Mixes `seconds` more of the shared device's sound into the file. Fractions of a sample carry
    // over, so frames of any length add up to the right count.
    void Advance(double seconds);
    // Completes the header and closes the file; false when the file could not be written.
    bool Finish();

    int64_t framesWritten() const { return m_framesWritten; }

private:
    std::ofstream m_out;
    std::filesystem::path m_file;
    std::vector<int16_t> m_chunk;
    std::vector<char> m_bytes;
    double m_secondsAdvanced = 0.0;
    int64_t m_framesWritten = 0;
};

}  // namespace gv
