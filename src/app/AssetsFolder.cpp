/*
 * Finds the running executable through its /proc link, with a path supplied by a macro as the
 * fallback.
 */
#include "app/AssetsFolder.h"

namespace gv {

std::filesystem::path AssetsFolder() {
    std::error_code error;
    std::filesystem::path beside = std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "assets";
    // A failed link read leaves an empty path, making "assets" relative to the working directory;
    // testing the error first keeps that folder from being chosen.
    if (!error && std::filesystem::is_directory(beside)) return beside;
    return GRIMVALE_SOURCE_ASSETS;
}

}  // namespace gv
