/*
 * Rebuilds the whole grid whenever the dialog's OnShow fires: the old tiles are destroyed, one
 * tile per catalogue entry is instantiated, filled and placed, and the found count is written
 * along the way. Afterwards the content area is resized to the number of rows. The list of item
 * references ties one opening to the next, since it tells which tiles have to go.
 */
#include "game/UI/Dialogs/RelicsDialog.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/World.h"
#include "game/GVData/Context.h"
#include "game/UI/ButtonWiring.h"
#include "game/UI/RelicItem.h"

void RelicsDialog::Reflect(gv::Reflector& r) {
    Dialog::Reflect(r);
    r.Field("m_relicItemPfb", m_relicItemPfb);
    r.Field("m_content", m_content);
    r.Field("m_closeButton", m_closeButton);
    r.Field("m_countText", m_countText);
    r.Field("m_columns", m_columns);
    r.Field("m_cellSize", m_cellSize);
    r.Field("m_spacing", m_spacing);
}

void RelicsDialog::Awake() {
    Dialog::Awake();
    WireButton(m_closeButton.Get(), *this, &RelicsDialog::Hide);
    OnShow.Subscribe(*this, [this] { Rebuild(); });
}

void RelicsDialog::Place(gv::RectTransform& tile, size_t position) const {
    // At least one column, so the remainder and the division below cannot divide by zero.
    const auto columns = static_cast<size_t>(std::max(1, m_columns));
    // With anchors and pivot all in the same corner, the position is simply the offset from that
    // corner. With the default sizes, position 8 in 6 columns is column 2 of row 1: x = 2 * 244 =
    // 488, y = 284.
    tile.anchorMin = tile.anchorMax = tile.pivot = {0.0f, 0.0f};
    tile.sizeDelta = m_cellSize;
    tile.anchoredPosition = {static_cast<float>(position % columns) * (m_cellSize.x + m_spacing.x),
                             static_cast<float>(position / columns) * (m_cellSize.y + m_spacing.y)};
}

void RelicsDialog::Rebuild() {
    for (const gv::Ref<RelicItem>& ref : m_relicItems) {
        if (RelicItem* item = ref.Get()) world().Destroy(&item->gameObject());
    }
    m_relicItems.clear();
    Context* context = Context::Instance();
    gv::RectTransform* content = m_content.Get();
    // With any of these missing the gallery stays empty and the count text keeps its former value.
    if (!context || !content || !m_relicItemPfb) return;
    size_t found = 0;
    const std::vector<GVData::RelicItemData>& relics = context->RelicViewData().relics;
    for (const GVData::RelicItemData& entry : relics) {
        gv::GameObject* tile = gv::Instantiate(m_relicItemPfb.Get(), &content->transform());
        tile->SetName("Relic " + std::to_string(entry.id));
        // The number of items kept so far serves as the grid place, so placing has to come before
        // this tile's own item is added.
        if (auto* rect = tile->GetComponent<gv::RectTransform>()) Place(*rect, m_relicItems.size());
        if (auto* item = tile->GetComponent<RelicItem>()) {
            item->Init(entry);
            // Asked only after Init, which gives the item its entry.
            if (item->found()) ++found;
            m_relicItems.emplace_back(item);
        }
    }
    if (gv::Text* count = m_countText.Get()) count->text = std::to_string(found) + " / " + std::to_string(relics.size());
    // The grid is as tall as its rows; it scrolls when that is more than the window.
    const auto columns = static_cast<size_t>(std::max(1, m_columns));
    // Rounds up, so a partly filled last row counts: 13 relics in 6 columns give 18 / 6 = 3 rows.
    const size_t rows = (relics.size() + columns - 1) / columns;
    content->anchorMin = {0.0f, 0.0f};
    content->anchorMax = {1.0f, 0.0f};
    content->pivot = {0.5f, 0.0f};
    content->anchoredPosition = {0.0f, 0.0f};
    // The last row has no gap after it: 3 rows of 284 less 24 make 828. An empty catalogue would
    // come out at -24, which the lower limit turns into 0.
    content->sizeDelta = {0.0f, std::max(0.0f, static_cast<float>(rows) * (m_cellSize.y + m_spacing.y) - m_spacing.y)};
}
