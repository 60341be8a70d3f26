#pragma once
// Everything the player has earned and chosen. Exactly one lives in Context while the game runs; every
// change stays in memory until Context::Save.

#include <cstdint>
#include <string>

#include "game/GVData/Generator.h"
#include "game/GVData/LevelType.h"
#include "game/GVData/Main.h"
#include "game/GVData/Settings.h"
#include "game/GVData/Skin.h"

namespace GVData {

class GData {
public:
    Main& GetMain() { return m_main; }
    const Main& GetMain() const { return m_main; }
    const Skin& GetSkin() const { return m_skin; }
    Settings& GetSettings() { return m_settings; }
    const Settings& GetSettings() const { return m_settings; }
    Generator& GetGenerator() { return m_generator; }
    const Generator& GetGenerator() const { return m_generator; }
    bool Initiated() const { return m_initiated; }
    LevelType CurrentLevelType() const { return m_currentLevelType; }

    // The current level id of the selected set.
    int32_t CurrentLevelId() const;
    int32_t CurrentLevelId(LevelType type) const;
    void SetCurrentLevelId(LevelType type, int32_t id);
    void SetCurrentLevelType(LevelType type);
    void SetInitiated() { m_initiated = true; }

    GLevelData* FindLevelDataById(LevelType type, int32_t id);
    bool IsLevelWasOpened(LevelType type, int32_t id) const;
    RelicData* FindRelicDataById(int32_t id);
    bool IsRelicWasOpened(int32_t id) const;
    bool IsChestWasOpened(int32_t id) const;

    // Spends coins when there are enough; raises OnCoinValueChanged on success only.
    bool Buy(int32_t price);
    // Any value, negative included; always raises OnCoinValueChanged.
    void AddCoins(int32_t value);
    bool UnlockItem(const std::string& id);
    bool ContainsItem(const std::string& id) const;
    void SetSkin(const Skin& skin) { m_skin = skin; }
    void SetSettings(const Settings& settings) { m_settings = settings; }

    // The unlocked-level list of a set.
    std::vector<GLevelData>& Levels(LevelType type);
    const std::vector<GLevelData>& Levels(LevelType type) const;

    bool operator==(const GData&) const = default;

private:
    friend class GDataFormat;

    Main m_main;
    Skin m_skin;
    Settings m_settings;
    Generator m_generator;
    bool m_initiated = false;
    int32_t m_currentSprintLevelId = 0;
    int32_t m_currentCoreLevelId = 0;
    LevelType m_currentLevelType = LevelType::Sprint;
};

}  // namespace GVData
