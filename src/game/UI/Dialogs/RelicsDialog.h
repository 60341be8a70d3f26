#pragma once
// The relics gallery: every relic of the relic catalogue, found or still locked, in a grid. The tiles
// are made anew at every opening, so they always show the saved progress.

#include <cstdint>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Core/TemplateRef.h"
#include "engine/Math/Vec2.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/UI/Dialogs/Dialog.h"

class RelicItem;

class RelicsDialog : public Dialog {
    GV_COMPONENT(RelicsDialog)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;

    const std::vector<gv::Ref<RelicItem>>& relicItems() const { return m_relicItems; }

private:
    void Rebuild();
    void Place(gv::RectTransform& tile, size_t position) const;

    gv::TemplateRef m_relicItemPfb;
    gv::Ref<gv::RectTransform> m_content;
    gv::Ref<gv::Button> m_closeButton;
    gv::Ref<gv::Text> m_countText;  // "found / all"
    int32_t m_columns = 6;
    gv::Vec2 m_cellSize{220.0f, 260.0f};
    gv::Vec2 m_spacing{24.0f, 24.0f};
    std::vector<gv::Ref<RelicItem>> m_relicItems;
};
