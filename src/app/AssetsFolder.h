#pragma once

#include <filesystem>

namespace gv {

// Where the game's content lives: "assets" beside the executable (an installed game), else the
// source tree's assets folder (a build run from the repository).
std::filesystem::path AssetsFolder();

}  // namespace gv
