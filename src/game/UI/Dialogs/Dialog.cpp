/*
 * Takes a window through its life: switched on, grown, shrunk, switched off. Show and Hide act at
 * once or, while input is being handed out, queue ShowNow and HideNow through DialogSystem.
 * m_isActive turns true in ShowNow and false in CloseNow, so it stays true through the shrink.
 * Opening and closing share the m_animation handle, and callbacks hold a Ref because the dialog
 * may be gone when they run.
 */
#include "game/UI/Dialogs/Dialog.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/FocusScope.h"
#include "engine/UI/UISystem.h"
#include "game/Services/Analytics/AnalyticsEvents.h"
#include "game/Services/Analytics/MyAnalytics.h"
#include "game/UI/Dialogs/DialogSystem.h"

void Dialog::Reflect(gv::Reflector& r) {
    r.Field("animationTime", animationTime);
    r.Field("showEase", showEase);
    r.Field("hideEase", hideEase);
    r.Field("m_panel", m_panel);
}

void Dialog::Awake() {
    m_scope = gameObject().GetComponent<gv::FocusScope>();
    if (gv::FocusScope* scope = m_scope.Get()) {
        gv::Ref<Dialog> self(this);
        scope->onBack.push_back([self](gv::NavigationCommand command) {
            if (Dialog* dialog = self.Get(); dialog && dialog->IsActive()) dialog->OnBack(command);
        });
    }
}

gv::Transform& Dialog::panel() const {
    gv::GameObject* own = m_panel.Get();
    return own ? own->transform() : transform();
}

void Dialog::Show() {
    if (gv::UISystem::IsHandlingInput()) {
        gv::Ref<Dialog> self(this);
        DialogSystem::Defer([self] {
            if (Dialog* dialog = self.Get()) dialog->ShowNow();
        });
        return;
    }
    ShowNow();
}

void Dialog::Hide() {
    if (gv::UISystem::IsHandlingInput()) {
        gv::Ref<Dialog> self(this);
        DialogSystem::Defer([self] {
            if (Dialog* dialog = self.Get()) dialog->HideNow();
        });
        return;
    }
    HideNow();
}

void Dialog::ShowNow() {
    MyAnalytics::LogEvent(AnalyticsEvents::EVENT_DIALOG_OPEN, AnalyticsEvents::PARAMETER_TYPE, gameObject().name());
    // A shrink still running would end in CloseNow and switch off the dialog being reopened, so it
    // is stopped first.
    m_animation.Kill();
    // A dialog reopened in the middle of its shrink is still active, so it skips this and grows
    // from the size it has reached instead of jumping to zero.
    if (!m_isActive) {
        gameObject().SetActive(true);
        panel().SetLocalScale({0.0f, 0.0f, 0.0f});
    }
    if (ComesToFront()) transform().SetAsLastSibling();
    SetScopeOpen(true);
    // Comes after the object is switched on, since a first activation runs Awake, where
    // ChestDialog subscribes to OnShow. On a fresh opening IsActive() is still false for these
    // callbacks.
    OnShow.Invoke();
    m_isActive = true;
    gv::Ref<Dialog> self(this);
    m_animation = gv::Tweens::Sequence();
    m_animation.Append(gv::Tweens::Scale(panel(), 1.0f, animationTime).SetEase(showEase))
        .AppendCallback([self] {
            if (Dialog* dialog = self.Get()) dialog->OnShown.Invoke();
        })
        .SetUpdate(true)
        .SetTarget(gameObject());
}

void Dialog::HideNow() {
    OnHide.Invoke();
    // A closing dialog takes no more keys; the screen under it leads again.
    SetScopeOpen(false);
    gv::Ref<Dialog> self(this);
    // The running open animation is left to finish: the shrink, started later, prevails.
    m_animation = gv::Tweens::Sequence();
    m_animation.Append(gv::Tweens::Scale(panel(), 0.0f, animationTime).SetEase(hideEase))
        .AppendCallback([self] {
            if (Dialog* dialog = self.Get()) {
                // Listeners run before CloseNow switches the object off.
                dialog->OnHided.Invoke();
                dialog->CloseNow();
            }
        })
        .SetUpdate(true)
        .SetTarget(gameObject());
}

void Dialog::HideImmediately() {
    if (gv::UISystem::IsHandlingInput()) {
        gv::Ref<Dialog> self(this);
        DialogSystem::Defer([self] {
            if (Dialog* dialog = self.Get()) dialog->CloseNow();
        });
        return;
    }
    CloseNow();
}

void Dialog::CloseNow() {
    m_isActive = false;
    panel().SetLocalScale({0.0f, 0.0f, 0.0f});
    gameObject().SetActive(false);
}

void Dialog::SetScopeOpen(bool open) {
    gv::FocusScope* scope = m_scope.Get();
    // The FocusScope is optional: without one the dialog still opens and closes, but Awake has
    // hooked up no way to OnBack.
    if (!scope) return;
    scope->SetEnabled(open);
    if (open) scope->BringToFront();
}

void Dialog::OnBack(gv::NavigationCommand) { Hide(); }
