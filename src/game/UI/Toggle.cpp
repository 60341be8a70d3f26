/*
 * Keeps one on/off value and shows it. ApplyState is the one place that turns isToggled into a
 * tint and a caption, and Awake, Start, a click, SetState and a language change all go through it.
 * Awake finds the button before the first ApplyState, because the tint goes to the button when
 * there is one. Start then hooks the language event and the button's click.
 */
#include "game/UI/Toggle.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "game/Extensions/ComponentExtensions.h"
#include "game/Localization/LocalizationManager.h"

namespace Tarn::UI {

void Toggle::Reflect(gv::Reflector& r) {
    r.Field("onText", onText);
    r.Field("offText", offText);
    r.Field("onColor", onColor);
    r.Field("offColor", offColor);
    r.Field("isToggled", isToggled);
}

void Toggle::Awake() {
    button = GetRequiredComponent<gv::Button>(*this);
    ApplyState();
}

void Toggle::Start() {
    if (LocalizationManager* manager = LocalizationManager::Instance()) {
        gv::Ref<Toggle> self(this);
        // The callback holds a Ref and checks it, so a call that comes once the toggle is gone
        // does nothing.
        m_languageSubscription = manager->LocalizationChanged().Subscribe([self] {
            if (Toggle* toggle = self.Get()) toggle->ApplyState();
        });
    }
    ApplyState();
    gv::Button* own = button.Get();
    // m_subscribed keeps a second Start from adding a second click handler, which would flip the
    // value twice per click and so leave it unchanged.
    if (!own || m_subscribed) return;
    m_subscribed = true;
    gv::Ref<Toggle> self(this);
    own->onClick.push_back([self] {
        if (Toggle* toggle = self.Get()) toggle->ToggleClicked();
    });
}

void Toggle::OnDestroy() {
    // 0 means that Start found no manager, so there is nothing to take back.
    if (m_languageSubscription == 0) return;
    if (LocalizationManager* manager = LocalizationManager::Instance()) manager->LocalizationChanged().Unsubscribe(m_languageSubscription);
}

void Toggle::ApplyState() {
    // Looked up on first use, so that a SetState before Awake also finds them.
    if (!image) image = GetRequiredComponent<gv::Image>(*this);
    if (!title) title = GetRequiredComponentInChildren<gv::Text>(*this);
    const gv::Color tint = isToggled ? onColor : offColor;
    // The button tints the image by its state: the switch's colour becomes the button's own.
    if (gv::Button* own = button.Get()) {
        own->SetTintColors(tint);
    } else if (gv::Image* own = image.Get()) {
        own->color = tint;
    }
    if (gv::Text* caption = title.Get()) {
        const std::string& key = isToggled ? onText : offText;
        LocalizationManager* manager = LocalizationManager::Instance();
        // Without a manager the key itself is shown.
        caption->text = manager ? manager->GetTextByKey(key) : key;
    }
}

void Toggle::ToggleClicked() {
    isToggled = !isToggled;
    ApplyState();
    // Raised last, so listeners find the new value already stored and shown.
    StateChanged.Invoke(isToggled);
}

void Toggle::SetState(bool state) {
    isToggled = state;
    ApplyState();
}

bool Toggle::interactable() const {
    const gv::Button* own = button.Get();
    return own && own->interactable;
}

void Toggle::SetInteractable(bool value) {
    if (gv::Button* own = button.Get()) own->interactable = value;
}

void Toggle::Submit() {
    if (gv::Button* own = button.Get()) own->Submit();
}

void Toggle::SetFocused(bool focused) {
    m_focused = focused;
    if (gv::Button* own = button.Get()) own->SetFocused(focused);
}

}  // namespace Tarn::UI
