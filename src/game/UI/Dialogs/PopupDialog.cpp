/*
 * A question passes through here in a fixed order: its texts and callback are stored, the buttons
 * of the chosen set are switched on and the rest off, the shown ones are laid out in a centred
 * row, and the base dialog opens. Button presses and going back all end in InvokeResult, which
 * hands over the answer and hides the box. The set given to Show is remembered, and both the
 * layout and the back handling read it.
 */
#include "game/UI/Dialogs/PopupDialog.h"

#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/UI/RectTransform.h"
#include "game/Localization/LocalizationManager.h"

namespace {

// Used for wiring and for switching buttons on and off, so the order does not matter here. A new
// action has to be added to this list, to kRowOrder and to ButtonFor; left out here, its button
// would get no click handler and Show would not touch its visibility.
constexpr DialogAction kAllActions[] = {DialogAction::Ok, DialogAction::Cancel, DialogAction::Close, DialogAction::Yes,
                                        DialogAction::No};
// The shown buttons stand side by side in the middle of their row, the agreeing one first, this far
// apart (reference pixels).
constexpr DialogAction kRowOrder[] = {DialogAction::Yes, DialogAction::Ok, DialogAction::No, DialogAction::Cancel,
                                      DialogAction::Close};
constexpr float kButtonGapPixels = 60.0f;

// Without a localization manager the key itself becomes the text, so the box still says something.
std::string Localized(std::string_view key) {
    LocalizationManager* manager = LocalizationManager::Instance();
    return manager ? manager->GetTextByKey(key) : std::string(key);
}

}  // namespace

void PopupDialog::Reflect(gv::Reflector& r) {
    Dialog::Reflect(r);
    r.Field("m_titleText", m_titleText);
    r.Field("m_context", m_context);
    r.Field("m_okButton", m_okButton);
    r.Field("m_cancelButton", m_cancelButton);
    r.Field("m_closeButton", m_closeButton);
    r.Field("m_yesButton", m_yesButton);
    r.Field("m_noButton", m_noButton);
}

void PopupDialog::Awake() {
    Dialog::Awake();
    for (DialogAction action : kAllActions) {
        if (gv::Button* button = ButtonFor(action)) {
            button->onClick.push_back([this, action] { InvokeResult(action); });
        }
    }
}

gv::Button* PopupDialog::ButtonFor(DialogAction action) const {
    switch (action) {
        case DialogAction::Ok: return m_okButton.Get();
        case DialogAction::Cancel: return m_cancelButton.Get();
        case DialogAction::Close: return m_closeButton.Get();
        case DialogAction::Yes: return m_yesButton.Get();
        case DialogAction::No: return m_noButton.Get();
        case DialogAction::None: break;
    }
    return nullptr;
}

void PopupDialog::Show(const std::string& title, const std::string& context, DialogAction buttons,
                       ResultCallback callback) {
    if (gv::Text* text = m_titleText.Get()) text->text = title;
    if (gv::Text* text = m_context.Get()) text->text = context;
    // A question that is still unanswered loses its callback here without being called.
    m_resultCallback = std::move(callback);
    // Has to be set before ArrangeButtons, which picks the row from it.
    m_shownButtons = buttons;
    for (DialogAction action : kAllActions) {
        if (gv::Button* button = ButtonFor(action)) button->gameObject().SetActive(HasFlag(buttons, action));
    }
    ArrangeButtons();
    Dialog::Show();
}

void PopupDialog::ArrangeButtons() const {
    std::vector<gv::RectTransform*> row;
    float width = 0.0f;
    for (DialogAction action : kRowOrder) {
        // An action outside the set, a button that is not assigned and one without a RectTransform
        // all drop out here, so they leave no hole in the row.
        gv::Button* button = HasFlag(m_shownButtons, action) ? ButtonFor(action) : nullptr;
        auto* rect = button ? button->gameObject().GetComponent<gv::RectTransform>() : nullptr;
        if (!rect) continue;
        // The gap is added only before the second and later buttons. Two buttons 200 wide give 200
        // + 60 + 200 = 460, so the row starts at -230; with pivots of 0.5 their positions become
        // -130 and 130.
        width += (row.empty() ? 0.0f : kButtonGapPixels) + rect->sizeDelta.x;
        row.push_back(rect);
    }
    float left = -width * 0.5f;
    for (gv::RectTransform* rect : row) {
        // The row's middle is the parent's; each button is placed by its own pivot.
        rect->anchoredPosition.x = left + rect->pivot.x * rect->sizeDelta.x;
        left += rect->sizeDelta.x + kButtonGapPixels;
    }
}

void PopupDialog::ShowLocalized(std::string_view titleKey, std::string_view contextKey, DialogAction buttons,
                                ResultCallback callback) {
    Show(Localized(titleKey), Localized(contextKey), buttons, std::move(callback));
}

void PopupDialog::InvokeResult(DialogAction action) {
    if (m_resultCallback) {
        // The callback runs from a local, so the member can be assigned again during the call
        // without destroying the function that is running. A moved-from std::function has an
        // unspecified content, so the member is emptied explicitly; the test above relies on that
        // at the next press.
        ResultCallback callback = std::move(m_resultCallback);
        m_resultCallback = nullptr;
        callback(action);
    }
    Hide();
}

void PopupDialog::OnBack(gv::NavigationCommand) {
    // The first shown action in this order wins. Yes is not among them, so a box showing only Yes
    // ignores going back.
    for (DialogAction action : {DialogAction::No, DialogAction::Cancel, DialogAction::Close, DialogAction::Ok}) {
        if (HasFlag(m_shownButtons, action)) {
            InvokeResult(action);
            return;
        }
    }
}
