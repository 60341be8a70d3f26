/*
 * The static calls find the dialog system's toast and hand it a text with a given or computed
 * duration. ShowText then starts a tween sequence that opens the dialog, waits and hides it again.
 * That sequence is the state to watch: a new notice over a shown one, or a change of the active
 * scene, has to kill it as well as hide the toast.
 */
#include "game/UI/Dialogs/Toast.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/World.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Utf8.h"
#include "game/Localization/LocalizationManager.h"
#include "game/UI/Dialogs/DialogSystem.h"

void Toast::Reflect(gv::Reflector& r) {
    Dialog::Reflect(r);
    r.Field("toastText", toastText);
    r.Field("fixedTime", fixedTime);
    r.Field("symbolTime", symbolTime);
}

void Toast::Awake() {
    Dialog::Awake();
    // The number is kept because OnDestroy needs it to unsubscribe; the handler holds a plain
    // pointer to this toast and must not outlive it.
    m_sceneChangedSubscription =
        world().scenes().activeSceneChanged.Subscribe([this](const gv::Scene&, const gv::Scene&) { OnActiveSceneChanged(); });
    // Beneath every other dialog, keeping its own place on the screen.
    if (DialogSystem* system = DialogSystem::Instance(); system && transform().parent() != &system->transform()) {
        transform().SetParent(&system->transform(), false);
    }
    transform().SetAsFirstSibling();
}

void Toast::OnDestroy() { world().scenes().activeSceneChanged.Unsubscribe(m_sceneChangedSubscription); }

Toast* Toast::Find() {
    DialogSystem* system = DialogSystem::Instance();
    return system ? system->GetDialog<Toast>() : nullptr;
}

void Toast::Show(const std::string& text) {
    if (Toast* toast = Find()) toast->ShowText(text, toast->DurationFor(text));
}

void Toast::Show(const std::string& text, float duration) {
    if (Toast* toast = Find()) toast->ShowText(text, duration);
}

void Toast::ShowLocalized(std::string_view textKey) {
    LocalizationManager* manager = LocalizationManager::Instance();
    Show(manager ? manager->GetTextByKey(textKey) : std::string(textKey));
}

float Toast::DurationFor(std::string_view text) const {
    size_t units = 0;
    for (size_t at = 0; at < text.size();) {
        // Characters beyond the 16-bit range take two units.
        units += gv::Utf8::DecodeNext(text, at) > 0xFFFF ? 2 : 1;
    }
    return fixedTime + symbolTime * static_cast<float>(units);
}

void Toast::ShowText(const std::string& text, float duration) {
    if (IsActive()) {
        // The old sequence still has its hide step ahead. Left alive, a 2 s notice replaced after
        // 1.5 s would close the new one half a second later.
        currentSequence.Kill();
        HideImmediately();
    }
    if (gv::Text* label = toastText.Get()) label->text = text;
    gv::Ref<Toast> self(this);
    currentSequence = gv::Tweens::Sequence();
    currentSequence
        .AppendCallback([self] {
            // Named with its class because Toast's own static Show overloads hide the inherited
            // one.
            if (Toast* toast = self.Get()) toast->Dialog::Show();
        })
        .AppendInterval(duration)
        .AppendCallback([self] {
            if (Toast* toast = self.Get()) toast->Dialog::Hide();
        });
}

void Toast::OnActiveSceneChanged() {
    if (!IsActive()) return;
    currentSequence.Kill();
    HideImmediately();
}
