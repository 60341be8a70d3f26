/*
 * Holds the live progress and moves it between memory, disk and cloud. Load starts from the
 * template, tries the main file and then the kept copy; Save hands the progress to the writer,
 * whose problems are collected and logged here. m_mustNotOverwrite ties the two together: Load
 * clears it, a main file that can be neither read nor moved raises it, and Save refuses while it
 * is set. Awake has to read the template before Init loads, as Load begins from m_template. The
 * Open methods change only memory and leave saving to their caller.
 */
#include "game/GVData/Context.h"

#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/Core/Resources.h"
#include "engine/Platform/AtomicFile.h"
#include "game/Common/GVDebug.h"
#include "game/GVData/GDataFormat.h"
#include "game/GVData/ProgressBounds.h"
#include "game/Services/Cloud/MyCloud.h"
#include "game/Utils/SaveUtils.h"

using GVData::GData;
using GVData::GLevelData;
using GVData::LevelItemData;
using GVData::LevelType;
using GVData::LevelViewData;

namespace {
// Shown beside a cloud save in the service's own lists.
constexpr const char* kCloudSaveDescription = "Grimvale progress";
}  // namespace

void Context::Reflect(gv::Reflector& r) {
    r.Field("m_progressTemplate", m_progressTemplate);
    r.Field("m_shopViewData", m_shopViewData);
    r.Field("m_playerViewData", m_playerViewData);
    r.Field("m_sprintLevelViewData", m_sprintLevelViewData);
    r.Field("m_coreLevelViewData", m_coreLevelViewData);
    r.Field("m_relicViewData", m_relicViewData);
    r.Field("m_playerPfb", m_playerPfb);
}

void Context::Awake() {
    // The template of a new game is content in the save format; a broken one is a content error.
    if (m_progressTemplate.empty()) return;
    std::optional<std::string> text = gv::Resources::ReadText(m_progressTemplate);
    if (!text) {
        GVDebug::LogError(*this, "progress template " + m_progressTemplate + " not found");
        return;
    }
    // A template that does not parse is not caught here, unlike a cloud save: the exception goes
    // on to the caller.
    m_template = GVData::GDataFormat::Read(*text, GData{});
}

void Context::Init() {
    RemoveLeftovers();
    Load();
}

void Context::Update() {
    // The writer works apart from the game's own loop, so its failures are polled for here and
    // logged from this side.
    if (m_writer->HasProblems()) ReportSaveProblems();
}

void Context::OnDestroy() {
    // Every save handed over reaches the disk before the game goes.
    FlushSaves();
}

const LevelViewData& Context::GetLevelViewData(LevelType type) const {
    return GVData::CheckedLevelType(type) == LevelType::Sprint ? m_sprintLevelViewData : m_coreLevelViewData;
}

const LevelItemData* Context::FindLevelViewDataById(LevelType type, int32_t id) const {
    for (const LevelItemData& item : GetLevelViewData(type).items) {
        if (item.id == id) return &item;
    }
    return nullptr;
}

// The index counts from 1 in catalogue order, so the first level answers 1; an id that is not in
// the catalogue answers -1.
int32_t Context::GetLevelIndex(LevelType type, int32_t id) const {
    const auto& items = GetLevelViewData(type).items;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].id == id) return static_cast<int32_t>(i + 1);
    }
    return -1;
}

// Next means next in the catalogue, not the next higher id: with ids 3, 7, 5 the level after 7 is
// 5. The last level and a current id missing from the catalogue both give nullptr.
const LevelItemData* Context::GetNextLevel() const {
    LevelType type = m_data.CurrentLevelType();
    int32_t current = m_data.CurrentLevelId();
    const auto& items = GetLevelViewData(type).items;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].id == current) return i + 1 < items.size() ? &items[i + 1] : nullptr;
    }
    return nullptr;
}

// False covers both an id the catalogue lacks and a level that is already open, so a level is not
// listed twice.
bool Context::OpenLevel(LevelType type, int32_t id) {
    GVDebug::Log(*this, "OpenLevel id=" + std::to_string(id));
    if (!FindLevelViewDataById(type, id)) return false;
    if (m_data.IsLevelWasOpened(type, id)) return false;
    m_data.Levels(type).push_back(GLevelData{id, 0});
    return true;
}

bool Context::OpenNextLevel() {
    const LevelItemData* next = GetNextLevel();
    return next ? OpenLevel(m_data.CurrentLevelType(), next->id) : false;
}

// False means the chest was already open; the id itself is not looked up in a catalogue.
bool Context::OpenChest(int32_t id) {
    if (m_data.IsChestWasOpened(id)) return false;
    m_data.GetMain().chests.push_back({id});
    return true;
}

bool Context::OpenRelic(int32_t id) {
    if (m_data.IsRelicWasOpened(id)) return false;
    m_data.GetMain().relics.push_back({id});
    return true;
}

bool Context::Save() {
    if (m_mustNotOverwrite) {
        GVDebug::LogError(*this, std::string("the progress was not saved: ") + DataPath +
                                     " could not be read nor moved aside, and saving would destroy it");
        return false;
    }
    try {
        // Resolving the paths can throw, for one when there is no data folder, which is why this
        // stands inside the try.
        m_writer->Submit({SaveUtils::ResolvePath(DataPath), SaveUtils::ResolvePath(BackupPath), m_data});
    } catch (const std::exception& error) {
        GVDebug::LogError(*this, std::string("the progress could not be saved: ") + error.what());
        return false;
    }
    if (m_writer->HasProblems()) ReportSaveProblems();
    return true;
}

bool Context::FlushSaves() {
    const bool written = m_writer->Flush();
    // Reported after the flush, so that problems from the writes just waited for are included.
    ReportSaveProblems();
    return written;
}

void Context::ReportSaveProblems() {
    for (const SaveWriter::Problem& problem : m_writer->TakeProblems()) {
        if (problem.error) GVDebug::LogError(*this, problem.message);
        else GVDebug::LogWarning(*this, problem.message);
    }
}

void Context::RemoveLeftovers() {
    const std::filesystem::path folder = SaveUtils::Root();
    // With an empty root the paths below would be relative and point into the working directory.
    if (folder.empty()) return;
    gv::AtomicFile::RemoveLeftovers(folder);
    // A missing staging file is the normal case, and a failed removal must not stop the start, so
    // the error is dropped.
    std::error_code ignored;
    std::filesystem::remove(SaveWriter::StagingPath(folder / BackupPath), ignored);
}

void Context::Load() {
    // Saves still queued must land first, or an older file than the latest save would be read.
    FlushSaves();
    // Cleared before the attempt, so each Load judges the main file afresh and saving can resume
    // once the file is readable or gone.
    m_mustNotOverwrite = false;
    m_data = m_template;
    if (TryLoadFrom(DataPath)) {
        ClampToBounds(DataPath);
        return;
    }
    m_data = m_template;
    if (TryLoadFrom(BackupPath)) {
        GVDebug::LogWarning(*this, "the progress was restored from the kept copy");
        ClampToBounds(BackupPath);
        return;
    }
    m_data = m_template;
}

void Context::ClampToBounds(const char* what) {
    // Clamp works on m_data itself and returns a text for each change, so only changed values are
    // logged.
    for (const std::string& change : GVData::ProgressBounds::Clamp(m_data)) {
        GVDebug::LogWarning(*this, std::string(what) + ": " + change + ", the nearest value a game can reach");
    }
}

void Context::SaveToCloud(const std::string& name, std::vector<uint8_t> png, CloudCallback callback) {
    // Without a signed-in user the callback is not called either, so a caller must not wait for
    // it.
    if (!MyCloud::authenticated()) return;
    // The device's copy is on the disk before a copy leaves for the cloud.
    Save();
    FlushSaves();
    const std::string text = GVData::GDataFormat::Write(m_data);
    MyCloud::Save(name, CloudBytes(text.begin(), text.end()), std::move(png), kCloudSaveDescription, TimeSpan{},
                  std::move(callback));
}

void Context::LoadFromCloud(const std::string& name, CloudCallback callback) {
    if (!MyCloud::authenticated()) return;
    // The answer may arrive after this object is gone. The Ref then yields null, and the callback
    // gets false even if the download succeeded.
    gv::Ref<Context> self(this);
    MyCloud::Load(name, [self, name, callback = std::move(callback)](bool success, CloudBytes bytes) {
        Context* context = self.Get();
        const bool replaced = success && context && context->ReplaceProgressFromCloud(name, bytes);
        if (callback) callback(replaced);
    });
}

bool Context::ReplaceProgressFromCloud(const std::string& name, const CloudBytes& bytes) {
    try {
        // Read finishes before the assignment, so a parse error leaves m_data untouched. Only
        // memory is replaced; nothing is saved here.
        m_data = GVData::GDataFormat::Read(std::string(bytes.begin(), bytes.end()), GData{});
        ClampToBounds(("the cloud save " + name).c_str());
        return true;
    } catch (const GVData::GDataFormatError& error) {
        GVDebug::LogError(*this, "the cloud save " + name + " was not loaded: " + error.what());
        return false;
    }
}

bool Context::TryLoadFrom(const char* fileName) {
    namespace fs = std::filesystem;
    // The file is read into a scratch copy, so one that fails halfway leaves nothing in m_data.
    GData filled = m_template;
    try {
        std::error_code error;
        // The entry itself (a link loop, a folder, a pipe is still "there" and must be dealt with).
        if (!fs::exists(fs::symlink_status(SaveUtils::ResolvePath(fileName), error))) return false;
        SaveUtils::PopulateJSON(fileName, filled);
    } catch (const SaveError& error) {
        if (error.kind() == SaveErrorKind::Path) {
            // No data folder (a tool or test without one): there is no file to read or keep.
            GVDebug::LogError(*this, std::string("the progress could not be read: ") + error.what());
            return false;
        }
        // Whatever could not be read is moved out of the way under a name of its own, so that no
        // later save overwrites it or rotates it away through the kept copy.
        const char* kind = error.kind() == SaveErrorKind::Json ? "broken" : "unreadable";
        const bool moved = SetAside(fileName, kind, error.what());
        // Only the main file blocks later saves; a kept copy that cannot be moved does not.
        if (!moved && std::string_view(fileName) == DataPath) m_mustNotOverwrite = true;
        return false;
    }
    m_data = std::move(filled);
    return true;
}

bool Context::SetAside(const char* fileName, const char* kind, const std::string& reason) {
    namespace fs = std::filesystem;
    const fs::path path = SaveUtils::ResolvePath(fileName);
    const std::string stamp = "." + std::string(kind) + "-" + std::to_string(std::time(nullptr));
    fs::path aside = path;
    aside += stamp;
    std::error_code error;
    // rename can replace an existing file, so a free name is sought first. At time 1000 a broken
    // main file becomes "GVdata.bin.broken-1000" or, if that is taken, "GVdata.bin.broken-1000-1".
    for (int n = 1; fs::exists(fs::symlink_status(aside, error)); ++n) {
        aside = path;
        aside += stamp + "-" + std::to_string(n);
    }
    fs::rename(path, aside, error);
    if (error) {
        GVDebug::LogError(*this, std::string(fileName) + " cannot be read (" + reason + ") nor moved aside (" +
                                     error.message() + "); it is left as it is and not saved over");
        return false;
    }
    GVDebug::LogError(*this, std::string(fileName) + " cannot be read (" + reason + "); set aside as " +
                                 aside.filename().string());
    return true;
}
