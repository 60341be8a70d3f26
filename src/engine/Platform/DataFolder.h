#pragma once
// The persistent data folder: saves, settings, user maps and the local service backends live here.
// $XDG_DATA_HOME/grimvale, else ~/.local/share/grimvale; `--data-dir` overrides both.

#include <filesystem>
#include <string>

namespace gv {

class DataFolder {
public:
    // The folder, without creating it.
    static std::filesystem::path Path();
    // The folder, created (with its parents) when missing. Answers an empty path and logs an error when
    // it cannot be created, so that callers fail their own write instead of writing elsewhere.
    static std::filesystem::path Ensure();
    // `--data-dir`; an empty path goes back to the default.
    static void SetOverride(const std::filesystem::path& folder);

    // The default folder for the given environment values (null when unset); exposed for tests.
    static std::filesystem::path DefaultFor(const char* xdgDataHome, const char* home);
};

}  // namespace gv
