/*
 * Keeps key-value settings in a JSON object in memory and moves them to and from one file. The
 * constructor loads the file; content that cannot be used goes to SetAside, which renames the file
 * or, if that fails, blocks later saves. Getters look values up through Find, and setters go
 * through Put, which marks the store as changed. Save writes everything and clears that mark,
 * which SaveIfChanged uses to skip needless writes. One shared instance is created on demand, and
 * the static functions work on it.
 */
#include "engine/Platform/Settings.h"

#include <cstdint>
#include <memory>
#include <system_error>

#include "engine/Core/Log.h"
#include "engine/Platform/AtomicFile.h"
#include "engine/Platform/DataFolder.h"
#include "engine/Platform/JsonNesting.h"

namespace gv {

namespace {

// A settings file is a few hundred bytes; anything this large is not one.
constexpr uintmax_t kMaxFileBytes = uintmax_t{4} << 20;

std::unique_ptr<Settings>& SharedSlot() {
    static std::unique_ptr<Settings> shared;
    return shared;
}

// "settings.json" -> "settings.corrupt.json", then "settings.corrupt-2.json" ... so that an older
// set-aside file is never replaced by a newer one.
std::filesystem::path FreeSetAsideName(const std::filesystem::path& file) {
    const std::string stem = file.stem().string();
    const std::string extension = file.extension().string();
    std::error_code error;
    for (int attempt = 1;; ++attempt) {
        std::string suffix = attempt == 1 ? ".corrupt" : ".corrupt-" + std::to_string(attempt);
        std::filesystem::path candidate = file.parent_path() / (stem + suffix + extension);
        // symlink_status does not follow links, so even a link to nowhere counts as a taken name.
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) return candidate;
    }
}

}  // namespace

Settings::Settings(std::filesystem::path file) : m_file(std::move(file)) { Load(); }

Settings& Settings::Shared() {
    auto& shared = SharedSlot();
    if (!shared) shared = std::make_unique<Settings>(DataFolder::Path() / kFileName);
    return *shared;
}

// References obtained earlier from Shared() dangle after this.
void Settings::ResetShared() { SharedSlot().reset(); }

// Looks at the slot itself, because Shared() would create a store and read the file just to find
// nothing changed. A store that was never used counts as success.
bool Settings::SaveSharedIfChanged() { return SharedSlot() ? SharedSlot()->SaveIfChanged() : true; }

void Settings::Load() {
    // Starts from an empty, unchanged store, so every early return below leaves a usable one and
    // SaveIfChanged writes no file until a setting is changed.
    m_values = nlohmann::json::object();
    m_changed = false;
    std::string text;
    std::string readError;
    switch (AtomicFile::ReadChecked(m_file, text, readError, kMaxFileBytes)) {
        case AtomicFile::ReadStatus::Missing:
            return;
        case AtomicFile::ReadStatus::Failed:
            // A folder, a pipe, a link loop, a huge or unreadable file: moved aside like a broken one,
            // so that the next save neither fails on it nor destroys it.
            return SetAside(readError);
        case AtomicFile::ReadStatus::Read:
            break;
    }
    // Checked ahead of the parser, so text it objects to is never parsed.
    if (std::string deep = JsonNesting::Problem(text); !deep.empty()) return SetAside("it is " + deep);
    // With exceptions off, broken text gives a discarded value instead of a throw.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) return SetAside("it is not JSON");
    if (!document.is_object() || !document.contains("values") || !document["values"].is_object()) {
        return SetAside("it has no \"values\" object");
    }
    m_values = std::move(document["values"]);
}

void Settings::SetAside(const std::string& reason) {
    std::filesystem::path aside = FreeSetAsideName(m_file);
    std::error_code error;
    std::filesystem::rename(m_file, aside, error);
    if (error) {
        Log::Error("Settings::" + m_file.string() + " is unreadable (" + reason + ") and cannot be moved aside (" +
                   error.message() + "); it is kept and not overwritten");
        // Nothing clears this flag, so Save refuses for the rest of this store's life.
        m_mustNotOverwrite = true;
        return;
    }
    m_setAside = aside;
    Log::Error("Settings::" + m_file.string() + " is unreadable (" + reason + "); kept as " + aside.string() +
               ", starting with empty settings");
}

const nlohmann::json* Settings::Find(std::string_view key) const {
    // The pointer leads into m_values and must not be kept past a deletion of its entry.
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &*it;
}

void Settings::Put(std::string_view key, nlohmann::json value) {
    m_values[std::string(key)] = std::move(value);
    // Set even when the new value equals the old one.
    m_changed = true;
}

int Settings::GetInt(std::string_view key, int fallback) const {
    const nlohmann::json* value = Find(key);
    if (!value || !value->is_number_integer()) return fallback;
    // A hand-edited value beyond int's range is as good as missing.
    if (value->is_number_unsigned()) {
        // The parser keeps non-negative integers as unsigned, while SetInt stores a signed one, so
        // both forms occur. Read as int64_t, 18446744073709551615 would become -1 and pass the
        // range test below; here it gives the fallback.
        auto stored = value->get<uint64_t>();
        return stored <= static_cast<uint64_t>(INT32_MAX) ? static_cast<int>(stored) : fallback;
    }
    auto stored = value->get<int64_t>();
    return stored >= INT32_MIN && stored <= INT32_MAX ? static_cast<int>(stored) : fallback;
}

float Settings::GetFloat(std::string_view key, float fallback) const {
    const nlohmann::json* value = Find(key);
    if (!value || !value->is_number()) return fallback;
    return value->get<float>();
}

std::string Settings::GetString(std::string_view key, const std::string& fallback) const {
    const nlohmann::json* value = Find(key);
    if (!value || !value->is_string()) return fallback;
    return value->get<std::string>();
}

void Settings::SetInt(std::string_view key, int value) { Put(key, value); }
// Widening to double is exact, so GetFloat returns the same float, though 0.1f appears in the file
// as 0.10000000149011612.
void Settings::SetFloat(std::string_view key, float value) { Put(key, static_cast<double>(value)); }
void Settings::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }
bool Settings::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void Settings::DeleteKey(std::string_view key) {
    auto it = m_values.find(key);
    if (it == m_values.end()) return;
    m_values.erase(it);
    m_changed = true;
}

void Settings::DeleteAll() {
    // Clearing an empty store is no change and causes no save.
    if (m_values.empty()) return;
    m_values = nlohmann::json::object();
    m_changed = true;
}

bool Settings::Save() {
    if (m_mustNotOverwrite) {
        Log::Error("Settings::not saved: " + m_file.string() + " holds unreadable settings that must not be lost");
        return false;
    }
    std::error_code folderError;
    // This error is not looked at; the result of the write below decides whether the save
    // succeeded.
    std::filesystem::create_directories(m_file.parent_path(), folderError);
    nlohmann::ordered_json document;
    document["version"] = kFormatVersion;
    document["values"] = m_values;
    std::string error;
    // Text set by the game may hold broken UTF-8; it is stored repaired rather than not at all.
    std::string text = document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    // On failure m_changed keeps its value, so a later SaveIfChanged tries pending changes again.
    if (!AtomicFile::Write(m_file, text, &error)) {
        Log::Error("Settings::not saved: " + error);
        return false;
    }
    m_changed = false;
    return true;
}

// True can also mean that there was nothing to write; Save writes in either case.
bool Settings::SaveIfChanged() { return m_changed ? Save() : true; }

}  // namespace gv
