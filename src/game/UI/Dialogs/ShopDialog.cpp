/*
 * Start fills the carousel with one tile per ware, and later openings only refresh the tiles
 * already there. Fill guards itself with a flag, so a second call adds no duplicates.
 */
#include "game/UI/Dialogs/ShopDialog.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Reflector.h"
#include "game/GVData/Context.h"
#include "game/UI/ButtonWiring.h"
#include "game/UI/ShopItem.h"

void ShopDialog::Reflect(gv::Reflector& r) {
    Dialog::Reflect(r);
    r.Field("m_content", m_content);
    r.Field("m_shopItemPfb", m_shopItemPfb);
    r.Field("m_closeButton", m_closeButton);
    r.Field("m_step", m_step);
}

void ShopDialog::Awake() {
    Dialog::Awake();
    WireButton(m_closeButton.Get(), *this, &ShopDialog::Hide);
    // Does nothing while the list is still empty; tiles made by Fill receive their entry through
    // Init.
    OnShow.Subscribe(*this, [this] {
        for (const gv::Ref<ShopItem>& ref : m_items) {
            if (ShopItem* item = ref.Get()) item->Refresh();
        }
    });
}

void ShopDialog::Start() { Fill(); }

void ShopDialog::Fill() {
    if (m_filled) return;
    m_filled = true;
    Context* context = Context::Instance();
    gv::RectTransform* content = m_content.Get();
    if (!context || !content || !m_shopItemPfb) return;
    float place = 0.0f;
    for (const GVData::ShopItemData& entry : context->ShopViewData().items) {
        gv::GameObject* tile = gv::Instantiate(m_shopItemPfb.Get(), &content->transform());
        tile->SetName(entry.id);
        if (auto* rect = tile->GetComponent<gv::RectTransform>()) rect->anchoredPosition = m_step * place;
        if (auto* item = tile->GetComponent<ShopItem>()) {
            item->Init(entry);
            m_items.emplace_back(item);
        }
        // Advances even for a tile without a RectTransform or ShopItem. It ends as the number of
        // wares: with 5 of them the content moves by -(5 - 1) / 2 = -2 steps, or -960 by default,
        // which is the reverse of the third tile's offset of 960.
        place += 1.0f;
    }
    // The carousel opens on the middle of the wares.
    content->anchoredPosition = m_step * (-(place - 1.0f) * 0.5f);
}
