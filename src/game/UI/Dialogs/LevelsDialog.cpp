/*
 * Fills a grid with a tile for each level of the selected type and keeps the two tabs in step with
 * that type. Opening takes the type from the Context data. A tab click passes through
 * OnTabChanged, which has the new type stored, the tiles rebuilt and OnUIUpdated sent.
 */
#include "game/UI/Dialogs/LevelsDialog.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/World.h"
#include "game/GVData/Context.h"
#include "game/Messenger/Messenger.h"
#include "game/UI/LevelItem.h"

void LevelsDialog::Reflect(gv::Reflector& r) {
    Dialog::Reflect(r);
    r.Field("m_levelItemPfb", m_levelItemPfb);
    r.Field("m_content", m_content);
    r.Field("m_sprintToggle", m_sprintToggle);
    r.Field("m_coreToggle", m_coreToggle);
    r.Field("m_closeButton", m_closeButton);
    r.Field("m_columns", m_columns);
    r.Field("m_cellSize", m_cellSize);
    r.Field("m_spacing", m_spacing);
}

void LevelsDialog::Awake() {
    Dialog::Awake();
    OnShow.Subscribe(*this, [this] { Opened(); });
    gv::Ref<LevelsDialog> self(this);
    auto listen = [self](gv::Toggle* tab, int32_t index) {
        if (!tab) return;
        tab->onValueChanged.push_back([self, index](bool on) {
            if (LevelsDialog* dialog = self.Get()) dialog->OnTabChanged(index, on);
        });
    };
    // The enum value travels as the index, and OnLevelTypeToggleClicked casts it back.
    listen(m_sprintToggle.Get(), static_cast<int32_t>(GVData::LevelType::Sprint));
    listen(m_coreToggle.Get(), static_cast<int32_t>(GVData::LevelType::Core));
    if (gv::Button* close = m_closeButton.Get()) {
        close->onClick.push_back([self] {
            if (LevelsDialog* dialog = self.Get()) dialog->Hide();
        });
    }
}

void LevelsDialog::Opened() {
    const GVData::LevelType type = GVData::CheckedLevelType(Context::Data().CurrentLevelType());
    ShowTab(type);
    Rebuild(type);
}

void LevelsDialog::ShowTab(GVData::LevelType type) {
    // Raised around both SetIsOn calls, so that a listener they set off returns early from
    // OnTabChanged instead of selecting a type and rebuilding again.
    m_syncingTabs = true;
    if (gv::Toggle* core = m_coreToggle.Get()) core->SetIsOn(type == GVData::LevelType::Core);
    if (gv::Toggle* sprint = m_sprintToggle.Get()) sprint->SetIsOn(type == GVData::LevelType::Sprint);
    m_syncingTabs = false;
}

void LevelsDialog::OnTabChanged(int32_t index, bool on) {
    if (m_syncingTabs) return;
    // The tabs work as a pair: a tab clicked while it is on stays on.
    if (!on) {
        ShowTab(Context::Data().CurrentLevelType());
        return;
    }
    OnLevelTypeToggleClicked(index);
}

void LevelsDialog::OnLevelTypeToggleClicked(int32_t index) {
    // Other numbers are dropped before the cast, which leaves the stored type and the tiles
    // unchanged.
    if (index != 0 && index != 1) return;
    const auto type = static_cast<GVData::LevelType>(index);
    Context::Data().SetCurrentLevelType(type);
    ShowTab(type);
    Rebuild(type);
    Messenger::Invoke(Events::OnUIUpdated);
}

// Positions count from zero and fill a row before the next one starts. With 6 columns, tiles of
// 200 and gaps of 24, position 8 is column 2 of row 1 and lands at (448, 224).
void LevelsDialog::Place(gv::RectTransform& tile, size_t position) const {
    // A column count of zero or less from the scene becomes 1, which keeps the divisions below
    // valid.
    const int32_t columns = std::max(1, m_columns);
    const float column = static_cast<float>(position % static_cast<size_t>(columns));
    const float row = static_cast<float>(position / static_cast<size_t>(columns));
    tile.anchorMin = tile.anchorMax = tile.pivot = {0.0f, 0.0f};
    tile.sizeDelta = m_cellSize;
    tile.anchoredPosition = {column * (m_cellSize.x + m_spacing.x), row * (m_cellSize.y + m_spacing.y)};
}

void LevelsDialog::Rebuild(GVData::LevelType type) {
    Context* context = Context::Instance();
    gv::RectTransform* content = m_content.Get();
    // Leaves before anything is destroyed, so the old tiles stay when a part is missing.
    if (!context || !content || !m_levelItemPfb) return;
    const GVData::LevelViewData& levels = context->GetLevelViewData(type);
    for (const gv::Ref<LevelItem>& ref : m_levelItems) {
        if (LevelItem* item = ref.Get()) world().Destroy(&item->gameObject());
    }
    m_levelItems.clear();
    // Names and items are numbered from 1, while Place gets the position from 0.
    int32_t index = 1;
    for (const GVData::LevelItemData& entry : levels.items) {
        gv::GameObject* tile = gv::Instantiate(m_levelItemPfb.Get(), &content->transform());
        tile->SetName("Level " + std::to_string(index));
        if (auto* rect = tile->GetComponent<gv::RectTransform>()) Place(*rect, static_cast<size_t>(index - 1));
        if (auto* item = tile->GetComponent<LevelItem>()) {
            item->Init(type, &entry, index);
            m_levelItems.emplace_back(item);
        }
        ++index;
    }
    // The list is as tall as its rows; it scrolls when that is more than the window.
    const int32_t columns = std::max(1, m_columns);
    // Rounds up: 13 levels in 6 columns give (13 + 5) / 6 = 3 rows, and no levels give 0.
    const int32_t rows = (static_cast<int32_t>(levels.items.size()) + columns - 1) / columns;
    content->anchorMin = {0.0f, 0.0f};
    content->anchorMax = {1.0f, 0.0f};
    content->pivot = {0.5f, 0.0f};
    content->anchoredPosition = {0.0f, 0.0f};
    // There is one gap fewer than rows: 3 rows of 200 with gaps of 24 are 648 tall. With no rows
    // the sum is -24, which is raised to 0.
    content->sizeDelta = {0.0f, std::max(0.0f, static_cast<float>(rows) * (m_cellSize.y + m_spacing.y) - m_spacing.y)};
}
