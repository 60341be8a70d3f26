#pragma once
// The run-wide access point to the player's progress and to the read-only content catalogues.
// Created from the resource template "Context" on first lookup (the game's start-up step makes that
// lookup before the first scene loads), which loads the progress, and kept for the whole run.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/GVData/GData.h"
#include "game/GVData/LevelViewData.h"
#include "game/GVData/PlayerViewData.h"
#include "game/GVData/RelicViewData.h"
#include "game/GVData/SaveWriter.h"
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
    void Update() override;
    void OnDestroy() override;

    static GVData::GData& Data() { return Instance()->m_data; }
    const GVData::ShopViewData& ShopViewData() const { return m_shopViewData; }
    const GVData::PlayerViewData& PlayerViewData() const { return m_playerViewData; }
    const GVData::LevelViewData& SprintLevelViewData() const { return m_sprintLevelViewData; }
    const GVData::LevelViewData& CoreLevelViewData() const { return m_coreLevelViewData; }
    const GVData::RelicViewData& RelicViewData() const { return m_relicViewData; }
    const std::string& PlayerPfb() const { return m_playerPfb; }
    GVData::GData& Progress() { return m_data; }
    const GVData::GData& ProgressTemplate() const { return m_template; }

    // Saves the progress: a copy is handed to a worker that writes it, in save order
    // (the previous file is kept as "GVdata.bin.bak" and the new one replaces it through a flushed
    // temporary file). Answers false (and logs) when the save cannot be made at all; a failure on the
    // disk is logged when the worker reports it, and FlushSaves answers it.
    bool Save();
    // Waits until every save is on the disk; answers whether the last one got there.
    bool FlushSaves();
    // A fresh copy of the template filled from "GVdata.bin" (after the saves still on their way).
    // A file that cannot be read or does not parse is set aside under a name of its own and the kept
    // copy is used, else the template. Values out of their range are brought into it, with a warning.
    void Load();
    // Removes what a save killed mid-write left in the data folder (temporary and staging files).
    static void RemoveLeftovers();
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
    // Moves an unreadable file out of the way under "NAME.KIND-TIME"; answers whether it moved.
    bool SetAside(const char* fileName, const char* kind, const std::string& reason);
    void ClampToBounds(const char* what);
    void ReportSaveProblems();

    GVData::GData m_data;      // the live progress
    GVData::GData m_template;  // the values of a new game
    // Set when "GVdata.bin" could not be read nor moved aside: saving over it would destroy it.
    bool m_mustNotOverwrite = false;
    std::unique_ptr<SaveWriter> m_writer = std::make_unique<SaveWriter>();
    std::string m_progressTemplate;  // content file of the template, in the save format
    GVData::ShopViewData m_shopViewData;
    GVData::PlayerViewData m_playerViewData;
    GVData::LevelViewData m_sprintLevelViewData;
    GVData::LevelViewData m_coreLevelViewData;
    GVData::RelicViewData m_relicViewData;
    std::string m_playerPfb;
};
