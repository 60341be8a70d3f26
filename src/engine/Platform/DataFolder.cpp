/*
 * Works out where persistent data lives: an override wins, otherwise DefaultFor decides from the
 * environment values that Path collects. Path only computes, while Ensure also touches the disk.
 * The override is process-wide and read on every call, so set it before the folder is first used.
 */
#include "engine/Platform/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/Core/Log.h"

namespace gv {

namespace {

constexpr const char* kFolderName = "grimvale";

std::filesystem::path& Override() {
    static std::filesystem::path folder;
    return folder;
}

// HOME may be unset for services and some test runners; the password database still knows.
const char* HomeFromPasswordDatabase() {
    const passwd* entry = getpwuid(getuid());
    return entry ? entry->pw_dir : nullptr;
}

}  // namespace

// ("/d", "/home/a") gives /d/grimvale; ("d", "/home/a") gives /home/a/.local/share/grimvale. With
// neither value usable the result is relative to the current folder.
std::filesystem::path DataFolder::DefaultFor(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (xdgDataHome && *xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / kFolderName;
    }
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / kFolderName;
    return std::filesystem::path(".local") / "share" / kFolderName;
}

std::filesystem::path DataFolder::Path() {
    if (!Override().empty()) return Override();
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset. The lookup may still answer null, which DefaultFor accepts.
    if (!home || !*home) home = HomeFromPasswordDatabase();
    return DefaultFor(std::getenv("XDG_DATA_HOME"), home);
}

std::filesystem::path DataFolder::Ensure() {
    std::filesystem::path folder = Path();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        Log::Error("DataFolder::cannot create " + folder.string() + ": " + error.message());
        return {};
    }
    return folder;
}

void DataFolder::SetOverride(const std::filesystem::path& folder) { Override() = folder; }

}  // namespace gv
