#pragma once
// The run-wide access point to the player's progress and to the read-only content catalogues.
// Created from the resource template "Context" on first lookup (the game's start-up step makes that
// lookup before the first scene loads), which loads the progress, and kept for the whole run.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/GVData/GData.h"
#include "game/GVData/LevelViewData.h"
#include "game/GVData/PlayerViewData.h"
#include "game/GVData/RelicViewData.h"
#include "game/GVData/ShopViewData.h"
#include "game/Singletons/ISSingleton.h"

class Context : public ISSingleton<Context> {
    GV_COMPONENT(Context)

public:
    static constexpr const char* DataPath = "GVdata.bin";
    static constexpr const char* BackupPath = "GVdata.bin.bak";

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Init() override;

    static GVData::GData& Data() { return Instance()->m_data; }
    const GVData::ShopViewData& ShopViewData() const { return m_shopViewData; }
    const GVData::PlayerViewData& PlayerViewData() const { return m_playerViewData; }
    const GVData::LevelViewData& SprintLevelViewData() const { return m_sprintLevelViewData; }
    const GVData::LevelViewData& CoreLevelViewData() const { return m_coreLevelViewData; }
    const GVData::RelicViewData& RelicViewData() const { return m_relicViewData; }
    const std::string& PlayerPfb() const { return m_playerPfb; }
    GVData::GData& Progress() { return m_data; }
    const GVData::GData& ProgressTemplate() const { return m_template; }

    // Writes the progress safely: the previous file is kept as "GVdata.bin.bak" and the new one replaces
    // it through a flushed temporary file. Answers false (and logs) when it could not be written.
    bool Save();
    // A fresh copy of the template filled from "GVdata.bin". A file that does not parse is set aside
    // under a new name and the kept copy is used, else the template.
    void Load();
    // Copies the progress to the cloud save `name` with a preview picture, after saving it here.
    // Without a signed-in user nothing happens. `callback` gets the service's answer.
    using CloudCallback = std::function<void(bool success)>;
    void SaveToCloud(const std::string& name, std::vector<uint8_t> png, CloudCallback callback);
    // Replaces the progress by the cloud save `name` (read as a whole new progress, not over the
    // template). A copy that cannot be fetched or does not parse leaves the progress as it was and
    // answers false. Without a signed-in user nothing happens.
    void LoadFromCloud(const std::string& name, CloudCallback callback);

    // Sets the progress template (from content normally; tests and tools give their own).
    void SetProgressTemplate(const GVData::GData& progressTemplate) { m_template = progressTemplate; }

    const GVData::LevelViewData& GetLevelViewData(GVData::LevelType type) const;
    const GVData::LevelItemData* FindLevelViewDataById(GVData::LevelType type, int32_t id) const;
    int32_t GetLevelIndex(GVData::LevelType type, int32_t id) const;
    const GVData::LevelItemData* GetNextLevel() const;
    bool OpenLevel(GVData::LevelType type, int32_t id);
    bool OpenNextLevel();
    bool OpenChest(int32_t id);
    bool OpenRelic(int32_t id);

private:
    bool ReplaceProgressFromCloud(const std::string& name, const std::vector<uint8_t>& bytes);
    bool TryLoadFrom(const char* fileName);
    void KeepPreviousCopy();
    void SetAside(const char* fileName, const std::string& reason);

    GVData::GData m_data;      // the live progress
    GVData::GData m_template;  // the values of a new game
    std::string m_progressTemplate;  // content file of the template, in the save format
    GVData::ShopViewData m_shopViewData;
    GVData::PlayerViewData m_playerViewData;
    GVData::LevelViewData m_sprintLevelViewData;
    GVData::LevelViewData m_coreLevelViewData;
    GVData::RelicViewData m_relicViewData;
    std::string m_playerPfb;
};
