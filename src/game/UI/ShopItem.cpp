/*
 * Shows one ware and sells it. Init copies the catalogue entry and reads ownership, and UpdateItem
 * draws everything from those stored values. A purchase changes the progress, saves it, and then
 * sends messages; the coin message makes the shop items check again whether their price can be
 * met.
 */
#include "game/UI/ShopItem.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "game/GVData/Context.h"
#include "game/Localization/LocalizationManager.h"
#include "game/UI/ButtonWiring.h"

void ShopItem::DeclareMessengerHandlers(HandlerMarks& marks) {
    marks.Add<&ShopItem::OnCoinValueChanged>(Events::OnCoinValueChanged);
    marks.Add<&ShopItem::Refresh>(Events::OnUIUpdated);
}

void ShopItem::Reflect(gv::Reflector& r) {
    r.Field("m_itemIcon", m_itemIcon);
    r.Field("m_itemName", m_itemName);
    r.Field("m_itemDescription", m_itemDescription);
    r.Field("m_buyButton", m_buyButton);
    r.Field("m_buttonText", m_buttonText);
    r.Field("m_priceText", m_priceText);
    r.Field("m_shortText", m_shortText);
}

void ShopItem::Awake() {
    Messenger::RegisterAll(*this);
    WireButton(m_buyButton.Get(), *this, &ShopItem::OnBuyClicked);
}

void ShopItem::Init(const GVData::ShopItemData& entry) {
    m_id = entry.id;
    // Named after its ware, so a script or a test can tap one buy button among several.
    if (gv::Button* buy = m_buyButton.Get()) buy->gameObject().SetName("Buy " + m_id);
    if (gv::Image* icon = m_itemIcon.Get()) icon->sprite = entry.icon;
    m_price = entry.price;
    m_itemNameKey = entry.nameKey;
    m_itemDescriptionKey = entry.descriptionKey;
    m_isPurchased = Context::Data().ContainsItem(m_id);
    UpdateItem();
}

// Coins equal to the price are enough.
bool ShopItem::Affordable() const { return Context::Data().GetMain().coins >= m_price; }

void ShopItem::UpdateItem() {
    // Only ownership turns the button off; with too few coins it stays clickable and OnBuyClicked
    // has to refuse.
    if (gv::Button* buy = m_buyButton.Get()) buy->interactable = !m_isPurchased;
    if (gv::Text* price = m_priceText.Get()) {
        price->text = std::to_string(m_price);
        price->gameObject().SetActive(!m_isPurchased);
    }
    if (gv::Text* owned = m_buttonText.Get()) owned->gameObject().SetActive(m_isPurchased);
    if (gv::Text* shortText = m_shortText.Get()) shortText->gameObject().SetActive(!m_isPurchased && !Affordable());
    const LocalizationManager* texts = LocalizationManager::Instance();
    // Only the name and description need the manager, so the price and marks above are set even
    // without it.
    if (!texts) return;
    if (gv::Text* name = m_itemName.Get()) name->text = texts->GetTextByKey(m_itemNameKey);
    if (gv::Text* description = m_itemDescription.Get()) description->text = texts->GetTextByKey(m_itemDescriptionKey);
}

void ShopItem::OnBuyClicked() {
    // The button is off for an owned ware; a second click in the same frame must not pay again.
    if (m_isPurchased) return;
    Context* context = Context::Instance();
    // A refused payment ends here, before anything is unlocked or saved.
    if (!context || !context->Progress().Buy(m_price)) return;
    context->Progress().UnlockItem(m_id);
    // Saved after both payment and unlocking, so the two are stored together.
    context->Save();
    // Set before the messages go out: this item hears the coin message too, and its handler
    // redraws from this flag without reading ownership again.
    m_isPurchased = true;
    UpdateItem();
    Messenger::Invoke(Events::OnCoinValueChanged);
    Messenger::Invoke(Events::OnItemUnlocked);
}

void ShopItem::Refresh() {
    // Before Init there is no ware to look up.
    if (m_id.empty()) return;
    m_isPurchased = Context::Data().ContainsItem(m_id);
    UpdateItem();
}

// Coins affect only whether the price can be met, so ownership is not read again.
void ShopItem::OnCoinValueChanged() { UpdateItem(); }
