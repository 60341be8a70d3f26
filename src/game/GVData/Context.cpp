#include "game/GVData/Context.h"

#include <ctime>
#include <filesystem>
#include <optional>

#include "engine/Core/Resources.h"
#include "game/Common/GVDebug.h"
#include "game/GVData/GDataFormat.h"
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
    m_template = GVData::GDataFormat::Read(*text, GData{});
}

void Context::Init() { Load(); }

const LevelViewData& Context::GetLevelViewData(LevelType type) const {
    return GVData::CheckedLevelType(type) == LevelType::Sprint ? m_sprintLevelViewData : m_coreLevelViewData;
}

const LevelItemData* Context::FindLevelViewDataById(LevelType type, int32_t id) const {
    for (const LevelItemData& item : GetLevelViewData(type).items) {
        if (item.id == id) return &item;
    }
    return nullptr;
}

int32_t Context::GetLevelIndex(LevelType type, int32_t id) const {
    const auto& items = GetLevelViewData(type).items;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].id == id) return static_cast<int32_t>(i + 1);
    }
    return -1;
}

const LevelItemData* Context::GetNextLevel() const {
    LevelType type = m_data.CurrentLevelType();
    int32_t current = m_data.CurrentLevelId();
    const auto& items = GetLevelViewData(type).items;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].id == current) return i + 1 < items.size() ? &items[i + 1] : nullptr;
    }
    return nullptr;
}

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
    try {
        KeepPreviousCopy();
        SaveUtils::InternalSaveJSON(DataPath, m_data);
        return true;
    } catch (const SaveError& error) {
        GVDebug::LogError(*this, std::string("the progress could not be saved: ") + error.what());
        return false;
    }
}

// The file about to be replaced becomes the kept copy. A hard link costs no copy and no flush: the new
// save is written to a new file and renamed over the name, so the linked old contents are never
// touched. Where links are not possible the bytes are copied instead.
void Context::KeepPreviousCopy() {
    namespace fs = std::filesystem;
    const fs::path current = SaveUtils::ResolvePath(DataPath);
    const fs::path backup = SaveUtils::ResolvePath(BackupPath);
    if (!fs::exists(current)) return;
    fs::path staged = backup;
    staged += ".new";
    std::error_code error;
    fs::remove(staged, error);
    fs::create_hard_link(current, staged, error);
    if (!error) {
        fs::rename(staged, backup, error);
        if (!error) return;
    }
    if (std::optional<std::string> previous = SaveUtils::ReadFile(current)) {
        SaveUtils::WriteFileAtomically(backup, *previous);
    }
}

void Context::Load() {
    m_data = m_template;
    if (TryLoadFrom(DataPath)) return;
    if (TryLoadFrom(BackupPath)) {
        GVDebug::LogWarning(*this, "the progress was restored from the kept copy");
        return;
    }
    m_data = m_template;
}

void Context::SaveToCloud(const std::string& name, std::vector<uint8_t> png, CloudCallback callback) {
    if (!MyCloud::authenticated()) return;
    Save();
    const std::string text = GVData::GDataFormat::Write(m_data);
    MyCloud::Save(name, CloudBytes(text.begin(), text.end()), std::move(png), kCloudSaveDescription, TimeSpan{},
                  std::move(callback));
}

void Context::LoadFromCloud(const std::string& name, CloudCallback callback) {
    if (!MyCloud::authenticated()) return;
    gv::Ref<Context> self(this);
    MyCloud::Load(name, [self, name, callback = std::move(callback)](bool success, CloudBytes bytes) {
        Context* context = self.Get();
        const bool replaced = success && context && context->ReplaceProgressFromCloud(name, bytes);
        if (callback) callback(replaced);
    });
}

bool Context::ReplaceProgressFromCloud(const std::string& name, const CloudBytes& bytes) {
    try {
        m_data = GVData::GDataFormat::Read(std::string(bytes.begin(), bytes.end()), GData{});
        return true;
    } catch (const GVData::GDataFormatError& error) {
        GVDebug::LogError(*this, "the cloud save " + name + " was not loaded: " + error.what());
        return false;
    }
}

bool Context::TryLoadFrom(const char* fileName) {
    GData filled = m_template;
    try {
        if (!std::filesystem::exists(SaveUtils::ResolvePath(fileName))) return false;
        SaveUtils::PopulateJSON(fileName, filled);
    } catch (const SaveError& error) {
        if (error.kind() == SaveErrorKind::Json) SetAside(fileName, error.what());
        else GVDebug::LogError(*this, std::string("the progress could not be read: ") + error.what());
        return false;
    }
    m_data = std::move(filled);
    return true;
}

void Context::SetAside(const char* fileName, const std::string& reason) {
    std::filesystem::path path = SaveUtils::ResolvePath(fileName);
    std::filesystem::path aside = path;
    aside += ".broken-" + std::to_string(std::time(nullptr));
    for (int n = 1; std::filesystem::exists(aside); ++n) {
        aside = path;
        aside += ".broken-" + std::to_string(std::time(nullptr)) + "-" + std::to_string(n);
    }
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    GVDebug::LogError(*this, std::string(fileName) + " does not parse (" + reason + "); set aside as " +
                                 aside.filename().string() + (error ? " failed: " + error.message() : ""));
}
