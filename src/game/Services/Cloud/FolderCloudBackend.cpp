/*
 * Keeps cloud saves as files in one folder and answers each request before the call returns, by
 * running its callback in place. Save, Load and ListSaves first ask IsAuthenticated, which also
 * creates the folder when it is missing. Save and Load check the name as well, since it becomes
 * part of a path. The data file is what makes a save count: picking, loading and listing all go by
 * it, while the picture and the metadata only accompany it.
 */
#include "game/Services/Cloud/FolderCloudBackend.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/Platform/AtomicFile.h"
#include "engine/Platform/DataFolder.h"
#include "engine/Platform/Settings.h"
#include "game/Common/GVDebug.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kClassName = "FolderCloudBackend";

// Each field has a fixed width and the zone is always UTC, so comparing two stamps as text
// compares their times; ListSaves sorts by this.
std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return stamp;
}

// The view borrows the bytes without copying them, so it must not outlive the vector or a change
// to it.
std::string_view AsText(const CloudBytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

FolderCloudBackend::FolderCloudBackend(fs::path folder) : m_folder(std::move(folder)) {}

fs::path FolderCloudBackend::ConfiguredFolder() {
    const std::string configured = gv::Settings::Shared().GetString(kFolderSettingKey);
    if (!configured.empty()) return fs::path(configured);
    return gv::DataFolder::Path() / kDefaultFolderName;
}

// The length is counted in bytes, so a name with accented letters reaches the limit with fewer
// characters.
bool FolderCloudBackend::IsValidSaveName(const std::string& name) {
    if (name.empty() || name.size() > kMaxSaveNameLength || name == "." || name == "..") return false;
    for (char c : name) {
        // The cast matters where char is signed: the UTF-8 byte 0xC3 would be -61 there, below
        // 0x20, and every accented name would be refused as holding a control character.
        if (c == '/' || c == '\\' || c == '\0' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
    }
    return true;
}

bool FolderCloudBackend::FolderUsable() const {
    if (m_folder.empty()) return false;
    std::error_code error;
    // For a folder that already exists create_directories returns false without an error, so the
    // error code is tested and not the result.
    fs::create_directories(m_folder, error);
    return !error && fs::is_directory(m_folder, error);
}

bool FolderCloudBackend::IsAuthenticated() const {
    // A missing setting reads as 0, so a new player counts as signed in. While signed out, the
    // folder is neither looked at nor created.
    return gv::Settings::Shared().GetInt(kSignedOutSettingKey, 0) == 0 && FolderUsable();
}

void FolderCloudBackend::SignIn(DoneCallback done) {
    gv::Settings::Shared().DeleteKey(kSignedOutSettingKey);
    gv::Settings::Shared().SaveIfChanged();
    // Clearing the setting is not enough to succeed: the answer is still false when the folder
    // cannot be used.
    done(IsAuthenticated());
}

void FolderCloudBackend::SignOut() {
    gv::Settings::Shared().SetInt(kSignedOutSettingKey, 1);
    gv::Settings::Shared().SaveIfChanged();
}

void FolderCloudBackend::SelectSave(bool allowCreateNew, bool allowDelete, SelectCallback done) {
    (void)allowDelete;  // nothing to pick from on screen: the newest save is the one meant
    std::string newest;
    fs::file_time_type newestTime{};
    std::error_code error;
    // The error_code overloads keep a missing or unreadable folder from throwing; the loop then
    // ends at once and the folder counts as having no saves.
    for (fs::directory_iterator it(m_folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error) || it->path().extension() != kDataExtension) continue;
        const fs::file_time_type time = it->last_write_time(error);
        // The first data file is taken whatever its time, because newestTime holds no real time
        // yet. On equal times the one met first stays.
        if (newest.empty() || time > newestTime) {
            newest = it->path().stem().string();
            newestTime = time;
        }
    }
    if (!newest.empty()) {
        done(true, newest);
    } else if (allowCreateNew) {
        done(true, kDefaultSaveName);
    } else {
        done(false, {});
    }
}

void FolderCloudBackend::Save(const CloudSave& save, DoneCallback done) {
    if (!IsValidSaveName(save.name)) {
        GVDebug::LogErrorLine(kClassName, "refused the save name \"" + save.name + "\"");
        done(false);
        return;
    }
    if (!IsAuthenticated()) {
        GVDebug::LogErrorLine(kClassName, "cannot use the cloud folder " + m_folder.string());
        done(false);
        return;
    }
    // ordered_json writes the keys in the order they are set here.
    nlohmann::ordered_json meta;
    // The description is free text and may hold invalid UTF-8. The replace handler passed to dump
    // puts a substitute character there, where the default handler would throw.
    meta["description"] = save.description;
    meta["totalPlayTimeSeconds"] = TotalSeconds(save.totalPlayTime);
    meta["savedAt"] = UtcStamp();
    std::string error;
    // The progress goes last: a save whose data file exists is complete.
    const bool written =
        gv::AtomicFile::Write(m_folder / (save.name + ".png"), AsText(save.png), &error) &&
        gv::AtomicFile::Write(m_folder / (save.name + ".meta.json"),
                              meta.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace), &error) &&
        gv::AtomicFile::Write(m_folder / (save.name + kDataExtension), AsText(save.data), &error);
    // The chain stops at the first write that fails, so a failed picture or metadata write leaves
    // an earlier data file of that name as it was.
    if (!written) GVDebug::LogErrorLine(kClassName, "the cloud save " + save.name + " could not be written: " + error);
    done(written);
}

void FolderCloudBackend::Load(const std::string& name, LoadCallback done) {
    if (!IsValidSaveName(name) || !IsAuthenticated()) {
        GVDebug::LogErrorLine(kClassName, "cannot load the cloud save \"" + name + "\"");
        done(false, {});
        return;
    }
    std::string contents;
    if (!gv::AtomicFile::Read(m_folder / (name + kDataExtension), contents)) {
        GVDebug::LogWarningLine(kClassName, "there is no cloud save " + name);
        done(false, {});
        return;
    }
    done(true, CloudBytes(contents.begin(), contents.end()));
}

void FolderCloudBackend::ListSaves(ListCallback done) {
    if (!IsAuthenticated()) {
        done(false, {});
        return;
    }
    // The file time is needed for sorting but is not part of what the caller gets, so it travels
    // beside the info until the list is in order.
    struct Found {
        CloudSaveInfo info;
        fs::file_time_type written;
    };
    std::vector<Found> found;
    std::error_code error;
    for (fs::directory_iterator it(m_folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error) || it->path().extension() != kDataExtension) continue;
        Found save{{it->path().stem().string(), {}}, it->last_write_time(error)};
        // Files can reach the folder by other means than Save. A name that Load would refuse, such
        // as one of 120 bytes, is left out of the list.
        if (!IsValidSaveName(save.info.name)) continue;
        std::string meta;
        if (gv::AtomicFile::Read(m_folder / (save.info.name + ".meta.json"), meta)) {
            // With exceptions turned off, broken text parses to a discarded value, which is not an
            // object. Such a save is still listed, only without a stamp.
            const nlohmann::json parsed = nlohmann::json::parse(meta, nullptr, false);
            if (parsed.is_object() && parsed.value("savedAt", nlohmann::json()).is_string()) {
                save.info.savedAt = parsed["savedAt"].get<std::string>();
            }
        }
        found.push_back(std::move(save));
    }
    // The stored stamps sort as text; a save without one goes by its file's time after those with one.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        // An empty stamp compares less than any other text, so saves without one come last. Of two
        // saves without a stamp the later file goes first, and the name settles a tie, because a
        // directory is read in no particular order.
        if (a.info.savedAt != b.info.savedAt) return a.info.savedAt > b.info.savedAt;
        if (a.written != b.written) return a.written > b.written;
        return a.info.name < b.info.name;
    });
    std::vector<CloudSaveInfo> saves;
    saves.reserve(found.size());
    for (Found& save : found) saves.push_back(std::move(save.info));
    done(true, std::move(saves));
}
