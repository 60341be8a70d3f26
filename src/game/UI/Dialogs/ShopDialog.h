#pragma once
// The shop: a carousel of every ware of the shop catalogue, in catalogue order, made once when the
// shop first opens and kept as long as the shop lives. Each opening shows the wares as the progress
// has them now (owned, affordable).

#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Core/TemplateRef.h"
#include "engine/Math/Vec2.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "game/UI/Dialogs/Dialog.h"

class ShopItem;

class ShopDialog : public Dialog {
    GV_COMPONENT(ShopDialog)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Start() override;

    const std::vector<gv::Ref<ShopItem>>& items() const { return m_items; }

private:
    void Fill();

    gv::Ref<gv::RectTransform> m_content;
    gv::TemplateRef m_shopItemPfb;
    gv::Ref<gv::Button> m_closeButton;
    // Distance between the middles of neighbouring tiles along the carousel (reference pixels).
    gv::Vec2 m_step{480.0f, 0.0f};
    std::vector<gv::Ref<ShopItem>> m_items;
    bool m_filled = false;
};
