#pragma once
// A scratch folder for targets that go through real files: in memory (/dev/shm) where there is one,
// so that millions of runs neither wear a disk nor wait on it; else the system's temporary folder.
// One per process, emptied for every input.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzz {

inline std::filesystem::path ScratchFolder(std::string_view target) {
    static const std::filesystem::path root = [] {
        std::error_code error;
        if (std::filesystem::is_directory("/dev/shm", error)) return std::filesystem::path("/dev/shm");
        return std::filesystem::temp_directory_path();
    }();
    const std::filesystem::path folder = root / ("grimvale-" + std::string(target) + "-" + std::to_string(::getpid()));
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
    return folder;
}

inline void WriteBytes(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzz
