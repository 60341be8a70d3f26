#pragma once
// The stored key-value settings (the chosen language, and whatever else the game keeps outside the
// progress file). One JSON file in the data folder:
//     {"version": 1, "values": {"localization": "English", "volume": 0.5, "runs": 3}}
// Changes stay in memory until Save(); the application saves once more when it quits.
//
// A file that cannot be read as settings is never lost: it is moved aside under a new name, an error
// is logged, and the store starts empty.

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace gv {

class Settings {
public:
    static constexpr const char* kFileName = "settings.json";
    static constexpr int kFormatVersion = 1;

    // A store backed by `file`, loaded right away.
    explicit Settings(std::filesystem::path file);

    // The game's store, in the data folder; loaded on first use.
    static Settings& Shared();
    // Forgets the shared store (tests; after the data folder changed). Unsaved changes are dropped.
    static void ResetShared();
    // Saves the shared store when it was used and changed (the application does this when it quits).
    static bool SaveSharedIfChanged();

    // Each getter answers `fallback` when the key is missing or holds another type (an integer is
    // read as a float, never the other way round).
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, const std::string& fallback = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file safely (temporary file, then rename). Answers false and logs on failure.
    bool Save();
    // Saves only when something changed since the last load or save.
    bool SaveIfChanged();
    bool HasUnsavedChanges() const { return m_changed; }

    const std::filesystem::path& file() const { return m_file; }
    // Where the last unreadable file was moved to (empty when none was).
    const std::filesystem::path& setAsidePath() const { return m_setAside; }

private:
    void Load();
    void SetAside(const std::string& reason);
    const nlohmann::json* Find(std::string_view key) const;
    void Put(std::string_view key, nlohmann::json value);

    std::filesystem::path m_file;
    std::filesystem::path m_setAside;
    nlohmann::json m_values = nlohmann::json::object();
    bool m_changed = false;
    // True when an unreadable file could not be moved aside: saving would destroy it, so we don't.
    bool m_mustNotOverwrite = false;
};

}  // namespace gv
