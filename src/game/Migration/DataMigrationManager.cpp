#include "game/Migration/DataMigrationManager.h"

#include <algorithm>
#include <array>
#include <exception>

#include "engine/Core/Log.h"
#include "game/GVData/Context.h"
#include "game/GVData/ProgressBounds.h"
#include "game/Migration/OldSaveData.h"
#include "game/Utils/SaveUtils.h"

namespace {

// Old skin ids 1..10, in order.
constexpr std::array<std::string_view, 10> kOldSkinNames = {"punk",    "red",  "shaman", "sheriff", "rasta",
                                                             "stalker", "girl", "racer",  "ninja",   "dino"};

}  // namespace

std::string DataMigrationManager::SkinName(int32_t oldSkinId) {
    if (oldSkinId >= 1 && oldSkinId <= static_cast<int32_t>(kOldSkinNames.size())) {
        return std::string(kOldSkinNames[static_cast<size_t>(oldSkinId - 1)]);
    }
    return "none";
}

bool DataMigrationManager::Migrate(Context& context) {
    OldSaveData old;
    try {
        std::filesystem::path path = SaveUtils::ResolvePath(OldDataPath);
        std::error_code missing;
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, missing))) return false;
        old = SaveUtils::Load<OldSaveData>(OldDataPath, OldSaveData{});
    } catch (const std::exception& error) {
        // Not a save of the old game (or unreadable): leave it in place and start normally.
        gv::Log::Warning(std::string("DataMigrationManager::Data.bin left in place: ") + error.what());
        return false;
    }
    // Applied to the live progress, but undone unless it reaches the disk: a migration that runs again
    // at the next start must not hand out the old coins twice.
    const GVData::GData before = context.Progress();
    try {
        GVData::GData& data = context.Progress();
        data.AddCoins(old.coins);
        auto& heads = data.GetMain().unlockedSkin.heads;
        for (int32_t id : old.skinIds) {
            std::string name = SkinName(id);
            if (std::find(heads.begin(), heads.end(), name) == heads.end()) heads.push_back(name);
        }
        // Past the set's last level the remaining entries change nothing: a crafted count of two
        // thousand million entries must not hold up the start.
        for (int32_t i = 0; i < old.levelCount; ++i) {
            const GVData::LevelItemData* next = context.GetNextLevel();
            if (!next) break;
            data.SetCurrentLevelId(GVData::LevelType::Sprint, next->id);
        }
        for (int32_t id : old.relicIds) context.OpenRelic(id);
        // An old save may carry negative coins; what is saved must be a progress a game can reach.
        for (const std::string& change : GVData::ProgressBounds::Clamp(data)) {
            gv::Log::Warning("DataMigrationManager::the migrated progress: " + change + ", the nearest value a game can reach");
        }
        // Data.bin goes only once the migrated progress is on the disk.
        if (!context.Save() || !context.FlushSaves()) throw std::runtime_error("the migrated progress could not be saved");
        gv::Log::Info("Data migrated");
    } catch (const std::exception& error) {
        context.Progress() = before;
        gv::Log::Error(std::string("DataMigrationManager::migration failed, Data.bin kept: ") + error.what());
        return false;
    }
    SaveUtils::InternalDelete(OldDataPath);
    return true;
}
