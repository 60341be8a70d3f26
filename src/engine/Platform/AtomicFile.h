#pragma once
// Whole-file writes that never leave a torn file behind: the bytes go to a temporary file beside the
// target, are flushed to the disk, and the temporary file is renamed over the target. A crash or a
// full disk leaves either the old file or the new one.
//
// The temporary file is always a new one ("NAME.tmp-PID-N", created exclusively and never through a
// link), so a file or link planted at that name cannot carry the write elsewhere. What a killed
// process leaves of them is removed by RemoveLeftovers at the next start.
//
// Reads take regular files only: a folder, a pipe or a device named like the file is refused at once
// (a pipe would otherwise block the reader for good), and so is a link loop.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace gv {

class AtomicFile {
public:
    enum class ReadStatus { Read, Missing, Failed };

    // Answers false and fills `error` (when given) on failure; the old file is then unchanged.
    static bool Write(const std::filesystem::path& target, std::string_view contents, std::string* error = nullptr);
    // Reads the whole file; answers false when it is missing, not a regular file, or cannot be read.
    static bool Read(const std::filesystem::path& source, std::string& contents);
    // The same, telling a missing file from one that failed; `error` names the file and the reason.
    // A file over `maxBytes` fails without being read.
    static ReadStatus ReadChecked(const std::filesystem::path& source, std::string& contents, std::string& error,
                                  uintmax_t maxBytes = UINTMAX_MAX);
    // Removes the temporary files that writers killed mid-write left in `folder` (those of processes
    // that no longer run). Answers how many were removed.
    static int RemoveLeftovers(const std::filesystem::path& folder);
    // Whether the name is one of our temporary files, and of which process.
    static bool IsTemporaryName(std::string_view name, long* pid = nullptr);
};

}  // namespace gv
