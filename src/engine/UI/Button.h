#pragma once
// A pressable element: tints its graphic by state (normal, under the mouse or holding the focus,
// held, not interactable) and calls its listeners on a click, or when chosen with the focus on it.

#include <functional>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Notice.h"
#include "engine/Math/Color.h"
#include "engine/UI/PointerListener.h"
#include "engine/UI/Selectable.h"

namespace gv {

class Button : public Component, public PointerListener, public Selectable {
    GV_COMPONENT(Button)
public:
    bool interactable = true;
    Color normalColor = Color::White();
    Color highlightedColor{0.92f, 0.92f, 0.92f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.55f, 0.55f, 0.55f, 0.7f};
    // Called in order on each click while interactable.
    std::vector<std::function<void()>> onClick;
    // Raised after the listeners of any button clicked or chosen: where the game sounds its click.
    static Notice<>& AnyClicked();

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    // Follows a change of `interactable` made by code.
    void Update() override;
    void OnPointerEnter(const PointerData&) override;
    void OnPointerExit(const PointerData&) override;
    void OnPointerDown(const PointerData&) override;
    void OnPointerUp(const PointerData&) override;
    void OnPointerClick(const PointerData&) override;

    bool isPressed() const { return m_fingersDown > 0; }
    // Takes `normal` as its colour and derives the lit and held ones from it (a tile tinted by its
    // level set, a switch by its state), then shows the colour of its present state.
    void SetTintColors(Color normal);

    bool IsInteractable() const override { return interactable; }
    void Submit() override;
    void SetFocused(bool focused) override;
    std::string_view ReportKind() const override { return "button"; }

private:
    void ApplyTint();

    int m_fingersDown = 0;  // two thumbs on one button: it stays pressed until both lift
    int m_fingersOver = 0;
    bool m_tintedInteractable = true;
};

}  // namespace gv
