#pragma once
// The closed list of game events. On the bus each is keyed by its name as text; the numbers are
// fixed because content and saved data may refer to them.

#include <cstdint>
#include <string_view>

enum class Events : int32_t {
    OnPlayerDied = 0,
    OnPlayerRespawned = 1,
    OnLevelEnded = 2,
    OnCoinCollected = 3,
    OnUIUpdated = 4,
    OnPlayerSkinSelected = 5,
    OnAdsChestShowed = 6,  // one int32: the coins granted
    OnSettingsUpdated = 7,
    OnEnemyDied = 8,
    OnHelpActivated = 9,
    OnMapEditorSaveMap = 10,
    OnItemUnlocked = 11,
    OnCoinValueChanged = 12,
    OnModuleCollected = 13,
    OnRelicCollected = 14,  // one int32: the relic's id
};

inline constexpr int32_t kEventCount = 15;

// The event's name ("OnPlayerDied"); a value outside the list fails with std::out_of_range.
std::string_view EventName(Events event);
