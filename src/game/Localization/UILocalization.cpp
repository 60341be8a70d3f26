#include "game/Localization/UILocalization.h"

#include "engine/Core/GameObject.h"
#include "game/Localization/LocalizationService.h"

namespace Tarn::Localization {

namespace {

// The two characters backslash and n, as the table's editors type a line break.
std::string WithLineBreaks(std::string text) {
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) {
        text.replace(at, 2, "\n");
    }
    return text;
}

}  // namespace

void UILocalization::Awake() {
    m_text = gameObject().GetComponent<gv::Text>();
    m_textMesh = gameObject().GetComponent<gv::TextMesh>();
}

void UILocalization::Start() {
    LocalizationService* service = LocalizationService::Instance();
    if (!service) return;
    // The game never loads this table by itself: the first text that needs it does.
    if (!service->IsLoaded()) service->Initialize();
    m_subscription = service->OnChangeLocalization().Subscribe([this] { Show(); });
    Show();
}

void UILocalization::OnDestroy() {
    if (m_subscription == 0) return;
    if (LocalizationService* service = LocalizationService::Instance()) {
        service->OnChangeLocalization().Unsubscribe(m_subscription);
    }
    m_subscription = 0;
}

void UILocalization::SetKey(std::string key) {
    _key = std::move(key);
    // Before the first frame the table may not be loaded yet; Start shows the key then.
    if (m_subscription != 0) Show();
}

void UILocalization::Show() {
    LocalizationService* service = LocalizationService::Instance();
    if (!service) return;
    const std::string text = WithLineBreaks(service->GetTextByKey(_key));
    const bool missing = text == LocalizationService::kEmptyText || text == "[ERROR KEY " + _key + "]";
    if (gv::Text* widget = m_text.Get()) {
        widget->text = text;
        if (missing) widget->color = kErrorColor;
    }
    if (gv::TextMesh* mesh = m_textMesh.Get()) {
        mesh->SetText(text);
        if (missing) mesh->SetColor(kErrorColor);
    }
}

}  // namespace Tarn::Localization
