#pragma once
// Cloud saves kept in a folder: by default "cloud" in the data folder, or any folder a file-syncing
// tool keeps in step across devices (the stored setting "cloud_folder"). A save named N is three files:
//     N.save        the progress bytes
//     N.png         the preview picture
//     N.meta.json   {"description": ..., "totalPlayTimeSeconds": ..., "savedAt": "2026-01-02T10:11:12Z"}
// Each is written whole through a temporary file, so a synced copy is never torn.
//
// The user counts as signed in while the folder can be used, unless they signed out (remembered in
// the setting "cloud_signed_out"). The save picker answers the most recently written save, or the
// default name when there is none and a new one may be made.

#include <filesystem>

#include "game/Services/Cloud/CloudBackend.h"

class FolderCloudBackend final : public CloudBackend {
public:
    static constexpr const char* kFolderSettingKey = "cloud_folder";
    static constexpr const char* kSignedOutSettingKey = "cloud_signed_out";
    static constexpr const char* kDefaultFolderName = "cloud";
    static constexpr const char* kDefaultSaveName = "Grimvale";
    static constexpr const char* kDataExtension = ".save";
    // Longer names are refused: some synced file systems cut them.
    static constexpr size_t kMaxSaveNameLength = 100;

    explicit FolderCloudBackend(std::filesystem::path folder);
    // The folder from the settings, else <data>/cloud.
    static std::filesystem::path ConfiguredFolder();

    bool IsAuthenticated() const override;
    void SignIn(DoneCallback done) override;
    void SignOut() override;
    void SelectSave(bool allowCreateNew, bool allowDelete, SelectCallback done) override;
    void Save(const CloudSave& save, DoneCallback done) override;
    void Load(const std::string& name, LoadCallback done) override;
    // Every complete save of the folder (its data file written), newest first by the time stored
    // with it, else by the data file's time.
    void ListSaves(ListCallback done) override;

    // A save name that stays a plain file name inside the folder.
    static bool IsValidSaveName(const std::string& name);
    const std::filesystem::path& folder() const { return m_folder; }

private:
    bool FolderUsable() const;

    std::filesystem::path m_folder;
};
