#pragma once
// One ware of the shop: its picture, localised name and description, and a buy button with the
// price. Bought with enough coins, it is saved as owned and its button gives way to an "owned" mark;
// with too few coins the button says so and a click takes nothing.

#include <cstdint>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "game/GVData/ShopViewData.h"
#include "game/Messenger/Messenger.h"

class ShopItem : public gv::Component {
    GV_COMPONENT(ShopItem)
    MESSENGER_LISTENER(ShopItem)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;

    void Init(const GVData::ShopItemData& entry);
    void UpdateItem();
    void OnBuyClicked();
    // Reads again whether the ware is owned (the progress may have been replaced) and shows it.
    void Refresh();
    void OnCoinValueChanged();

    const std::string& id() const { return m_id; }
    int32_t price() const { return m_price; }
    bool isPurchased() const { return m_isPurchased; }

private:
    bool Affordable() const;

    gv::Ref<gv::Image> m_itemIcon;
    gv::Ref<gv::Text> m_itemName;
    gv::Ref<gv::Text> m_itemDescription;
    gv::Ref<gv::Button> m_buyButton;
    gv::Ref<gv::Text> m_buttonText;
    gv::Ref<gv::Text> m_priceText;
    gv::Ref<gv::Text> m_shortText;  // "not enough coins", under the price
    std::string m_id;
    int32_t m_price = 0;
    bool m_isPurchased = false;
    std::string m_itemNameKey;
    std::string m_itemDescriptionKey;
};
