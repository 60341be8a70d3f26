/*
 * Turns an event's number into the name the bus keys it by, and throws for a number outside the
 * list.
 */
#include "game/Messenger/Events.h"

#include <array>
#include <stdexcept>
#include <string>

namespace {

// Indexed by the enumerator's value, so the order must match Events: value 10 gives
// "OnMapEditorSaveMap".
constexpr std::array<std::string_view, kEventCount> kEventNames = {
    "OnPlayerDied",       "OnPlayerRespawned", "OnLevelEnded",     "OnCoinCollected",  "OnUIUpdated",
    "OnPlayerSkinSelected", "OnAdsChestShowed", "OnSettingsUpdated", "OnEnemyDied",      "OnHelpActivated",
    "OnMapEditorSaveMap", "OnItemUnlocked",    "OnCoinValueChanged", "OnModuleCollected", "OnRelicCollected",
};

}  // namespace

std::string_view EventName(Events event) {
    auto index = static_cast<int32_t>(event);
    if (index < 0 || index >= kEventCount) {
        throw std::out_of_range("Events value out of range: " + std::to_string(index));
    }
    return kEventNames[static_cast<size_t>(index)];
}
