/*
 * Looks up and changes the player's progress in memory. Calls that take a level set pass it
 * through CheckedLevelType first, then work on that set's current id or unlocked list. Relics,
 * chests and shop items are found by scanning their lists from the front. Buy and AddCoins store
 * the new coin value before they raise the event for it.
 */
#include "game/GVData/GData.h"

#include <algorithm>
#include <cstdint>

#include "engine/Core/Log.h"
#include "game/Messenger/Messenger.h"

namespace GVData {

namespace {

// Gives the first record with the id, or null when there is none. The pointer is const when the
// list is. It points into the vector, so adding or removing records can leave it dangling.
template <class Records>
auto FindById(Records& records, int32_t id) -> decltype(&records.front()) {
    for (auto& record : records) {
        if (record.id == id) return &record;
    }
    return nullptr;
}

}  // namespace

int32_t GData::CurrentLevelId() const { return CurrentLevelId(m_currentLevelType); }

int32_t GData::CurrentLevelId(LevelType type) const {
    // Any value but Sprint and Core throws std::out_of_range in the check, so the second branch
    // means Core and nothing else.
    return CheckedLevelType(type) == LevelType::Sprint ? m_currentSprintLevelId : m_currentCoreLevelId;
}

// The conditional yields the member itself, not a copy, so the assignment lands in the chosen
// set's id. The id is not compared with the unlocked list.
void GData::SetCurrentLevelId(LevelType type, int32_t id) {
    (CheckedLevelType(type) == LevelType::Sprint ? m_currentSprintLevelId : m_currentCoreLevelId) = id;
}

void GData::SetCurrentLevelType(LevelType type) { m_currentLevelType = CheckedLevelType(type); }

std::vector<GLevelData>& GData::Levels(LevelType type) {
    return CheckedLevelType(type) == LevelType::Sprint ? m_main.sprintLevels : m_main.coreLevels;
}

const std::vector<GLevelData>& GData::Levels(LevelType type) const {
    return CheckedLevelType(type) == LevelType::Sprint ? m_main.sprintLevels : m_main.coreLevels;
}

GLevelData* GData::FindLevelDataById(LevelType type, int32_t id) { return FindById(Levels(type), id); }

bool GData::IsLevelWasOpened(LevelType type, int32_t id) const {
    const auto& levels = Levels(type);
    // Being in the list is what counts as opened, so a level with 0 modules answers true.
    return std::any_of(levels.begin(), levels.end(), [id](const GLevelData& l) { return l.id == id; });
}

RelicData* GData::FindRelicDataById(int32_t id) { return FindById(m_main.relics, id); }

bool GData::IsRelicWasOpened(int32_t id) const {
    const auto& relics = m_main.relics;
    return std::any_of(relics.begin(), relics.end(), [id](const RelicData& r) { return r.id == id; });
}

bool GData::IsChestWasOpened(int32_t id) const {
    const auto& chests = m_main.chests;
    return std::any_of(chests.begin(), chests.end(), [id](const ChestData& c) { return c.id == id; });
}

bool GData::Buy(int32_t price) {
    if (m_main.coins < price) return false;
    m_main.coins -= price;
    Messenger::Invoke(Events::OnCoinValueChanged);
    return true;
}

void GData::AddCoins(int32_t value) {
    // Summed wide and held to the 32-bit range: a huge old save must not wrap the coins negative.
    const int64_t sum = int64_t{m_main.coins} + value;
    // With 2147483000 coins, adding 1000 sums to 2147484000 and is stored as 2147483647.
    m_main.coins = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
    Messenger::Invoke(Events::OnCoinValueChanged);
}

bool GData::UnlockItem(const std::string& id) {
    // This check keeps each id in the list at most once; a repeat changes nothing and answers
    // false.
    if (ContainsItem(id)) {
        gv::Log::Warning("Data::ShopData already contains item" + id);
        return false;
    }
    m_main.unlockedShop.items.push_back(id);
    return true;
}

bool GData::ContainsItem(const std::string& id) const {
    const auto& items = m_main.unlockedShop.items;
    return std::find(items.begin(), items.end(), id) != items.end();
}

}  // namespace GVData
