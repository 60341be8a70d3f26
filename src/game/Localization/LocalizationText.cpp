/*
 * Subscribes to the manager's language notice and rewrites the text on each one. Awake must find
 * the text before Start subscribes and shows the key for the first time. A subscription of 0
 * stands for not subscribed, and both SetKey and OnDestroy go by it.
 */
#include "game/Localization/LocalizationText.h"

#include "game/Common/GVDebug.h"
#include "game/Extensions/ComponentExtensions.h"
#include "game/Localization/LocalizationManager.h"

void LocalizationText::Awake() { m_text = GetRequiredComponent<gv::Text>(*this); }

void LocalizationText::Start() {
    LocalizationManager* manager = LocalizationManager::Instance();
    if (!manager) {
        GVDebug::LogError(*this, "Instance is null");
        return;
    }
    m_subscription = manager->LocalizationChanged().Subscribe([this] { Show(); });
    Show();
}

void LocalizationText::OnDestroy() {
    if (m_subscription == 0) return;
    // The manager may already be gone when the game shuts down.
    if (LocalizationManager* manager = LocalizationManager::Instance()) {
        manager->LocalizationChanged().Unsubscribe(m_subscription);
    }
    m_subscription = 0;
}

// Before Start has subscribed this only stores the key; Start then shows it.
void LocalizationText::SetKey(std::string key) {
    m_key = std::move(key);
    if (m_subscription != 0) Show();
}

void LocalizationText::Show() {
    gv::Text* text = m_text.Get();
    LocalizationManager* manager = LocalizationManager::Instance();
    if (text && manager) text->text = manager->GetTextByKey(m_key);
}
