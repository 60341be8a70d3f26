#pragma once
// Whole-file writes that never leave a torn file behind: the bytes go to a temporary file beside the
// target, are flushed to the disk, and the temporary file is renamed over the target. A crash or a
// full disk leaves either the old file or the new one.

#include <filesystem>
#include <string>
#include <string_view>

namespace gv {

class AtomicFile {
public:
    // Answers false and fills `error` (when given) on failure; the old file is then unchanged.
    static bool Write(const std::filesystem::path& target, std::string_view contents, std::string* error = nullptr);
    // Reads the whole file; answers false when it cannot be opened or read.
    static bool Read(const std::filesystem::path& source, std::string& contents);
};

}  // namespace gv
