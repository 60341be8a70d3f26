#pragma once
// The level list: two tabs for the Sprint and Core sets and a tile for every level of the shown set,
// laid out in rows (set in the scene) that scroll when they outgrow the window. Opening it shows the
// selected set; a tab selects its set (in memory; the next save keeps it) and tells the menu.

#include <cstdint>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Core/TemplateRef.h"
#include "engine/Math/Vec2.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Toggle.h"
#include "game/GVData/LevelType.h"
#include "game/UI/Dialogs/Dialog.h"

class LevelItem;

class LevelsDialog : public Dialog {
    GV_COMPONENT(LevelsDialog)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;

    void OnLevelTypeToggleClicked(int32_t index);
    const std::vector<gv::Ref<LevelItem>>& levelItems() const { return m_levelItems; }

private:
    void Opened();
    void Rebuild(GVData::LevelType type);
    void ShowTab(GVData::LevelType type);
    void OnTabChanged(int32_t index, bool on);
    void Place(gv::RectTransform& tile, size_t position) const;

    gv::TemplateRef m_levelItemPfb;
    gv::Ref<gv::RectTransform> m_content;
    gv::Ref<gv::Toggle> m_sprintToggle;
    gv::Ref<gv::Toggle> m_coreToggle;
    gv::Ref<gv::Button> m_closeButton;
    // The tiles' grid: columns, the size of a tile and the gap between tiles (reference pixels).
    int32_t m_columns = 6;
    gv::Vec2 m_cellSize{200.0f, 200.0f};
    gv::Vec2 m_spacing{24.0f, 24.0f};

    std::vector<gv::Ref<LevelItem>> m_levelItems;
    bool m_syncingTabs = false;
};
