/*
 * Shows one catalogue relic according to whether the player's data holds its id. Init looks this
 * up once and sets picture, tint, name, lock and panel from it, so a relic found later needs
 * another Init to show as found.
 */
#include "game/UI/RelicItem.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "game/Art/ArtAtlas.h"
#include "game/GVData/Context.h"
#include "game/Localization/LocalizationManager.h"

void RelicItem::Reflect(gv::Reflector& r) {
    r.Field("m_previewImage", m_previewImage);
    r.Field("m_text", m_text);
    r.Field("m_locker", m_locker);
    r.Field("m_unlockPanel", m_unlockPanel);
    r.Field("m_lockedTint", m_lockedTint);
}

void RelicItem::Init(const GVData::RelicItemData& entry) {
    m_relic = entry;
    m_found = Context::Data().FindRelicDataById(entry.id) != nullptr;
    if (gv::Image* picture = m_previewImage.Get()) {
        // A negative result from Find means the atlas lacks the picture.
        picture->sprite = gv::ArtAtlas::Shared().Find(entry.preview) >= 0 ? entry.preview : kFallbackPicture;
        picture->color = m_found ? gv::Color::White() : m_lockedTint;
    }
    if (gv::Text* text = m_text.Get()) {
        // The catalogue names relics by localisation keys; a plain name is shown as it is.
        const LocalizationManager* texts = LocalizationManager::Instance();
        text->text = texts && texts->HasKey(entry.name) ? texts->GetTextByKey(entry.name) : entry.name;
    }
    // Lock and panel take opposite states, so just one of them is switched on.
    if (gv::GameObject* lock = m_locker.Get()) lock->SetActive(!m_found);
    if (gv::GameObject* panel = m_unlockPanel.Get()) panel->SetActive(m_found);
}
