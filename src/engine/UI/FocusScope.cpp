#include "engine/UI/FocusScope.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/UI/FocusNavigator.h"
#include "engine/UI/Selectable.h"
#include "engine/UI/UICanvas.h"

namespace gv {

namespace {

// The control on the object that the focus rests on (a switch built on a button names the switch).
Selectable* ControlOf(const GameObject* object) {
    if (!object || object->IsDestroying()) return nullptr;
    Selectable* best = nullptr;
    for (const auto& component : object->components()) {
        if (component->IsDestroying()) continue;
        auto* selectable = dynamic_cast<Selectable*>(component.get());
        if (selectable && (!best || selectable->ReportRank() > best->ReportRank())) best = selectable;
    }
    return best;
}

bool Usable(const GameObject* object) {
    const Selectable* control = ControlOf(object);
    return control && object->activeInHierarchy() && control->IsInteractable();
}

}  // namespace

void FocusScope::Reflect(Reflector& r) {
    r.Field("blocksGameInput", blocksGameInput);
    r.Field("firstSelected", firstSelected);
}

void FocusScope::OnEnable() {
    // A screen opened afresh starts at its first control again.
    Focus(nullptr);
    Join();
}

void FocusScope::OnDisable() {
    Focus(nullptr);
    Leave();
}

void FocusScope::OnDestroy() { Leave(); }

void FocusScope::Join() {
    Leave();
    s_open.push_back(this);
}

void FocusScope::Leave() { s_open.erase(std::remove(s_open.begin(), s_open.end(), this), s_open.end()); }

void FocusScope::BringToFront() {
    if (std::find(s_open.begin(), s_open.end(), this) != s_open.end()) Join();
}

const std::vector<FocusScope*>& FocusScope::OpenScopes() { return s_open; }

UICanvas* FocusScope::canvas() const { return gameObject().GetComponentInParent<UICanvas>(); }

FocusScope* FocusScope::Leading() {
    FocusScope* leading = nullptr;
    int leadingOrder = 0;
    for (FocusScope* scope : s_open) {
        if (scope->IsDestroying() || !scope->isActiveAndEnabled()) continue;
        const UICanvas* canvas = scope->canvas();
        const int order = canvas ? canvas->sortingOrder : 0;
        // Later ones win ties: the list is in opening order.
        if (!leading || order >= leadingOrder) {
            leading = scope;
            leadingOrder = order;
        }
    }
    return leading;
}

bool FocusScope::AnyBlocksGameInput() {
    return std::any_of(s_open.begin(), s_open.end(), [](const FocusScope* scope) {
        return scope->blocksGameInput && !scope->IsDestroying() && scope->isActiveAndEnabled();
    });
}

Selectable* FocusScope::focused() const { return ControlOf(m_focused.Get()); }

void FocusScope::Focus(GameObject* control) {
    GameObject* old = m_focused.Get();
    if (old == control) return;
    if (Selectable* previous = ControlOf(old)) previous->SetFocused(false);
    m_focused = control;
    if (Selectable* next = ControlOf(control)) next->SetFocused(true);
}

void FocusScope::EnsureFocus() {
    if (Usable(m_focused.Get())) return;
    if (GameObject* first = firstSelected.Get(); first && Usable(first)) {
        Focus(first);
        return;
    }
    // Kept between calls: a screen with nothing to focus is asked again every frame.
    static std::vector<FocusNavigator::Control> controls;
    FocusNavigator::Collect(*this, controls);
    Focus(controls.empty() ? nullptr : controls.front().object);
}

void FocusScope::Back(NavigationCommand command) {
    // A copy: a listener may close the screen and with it change the list.
    const auto listeners = onBack;
    for (const auto& listener : listeners) {
        if (listener) listener(command);
    }
}

}  // namespace gv
