#pragma once
// A button that acts as a switch (blood on / off in the settings): each click flips it, shows the
// state's caption and tint, and raises StateChanged. SetState sets it from code without raising.
// Its button, its image and a text among its children are required. The captions are keys of the
// language tables, shown again when the language changes.

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Selectable.h"
#include "engine/UI/Text.h"
#include "game/Common/CallbackList.h"

namespace Tarn::UI {

class Toggle : public gv::Component, public gv::Selectable {
    GV_COMPONENT(Toggle)
public:
    static constexpr std::string_view kFullTypeName = "Tarn.UI.Toggle";

    std::string onText;
    std::string offText;
    gv::Color onColor = gv::Color::White();
    gv::Color offColor = gv::Color::White();
    bool isToggled = false;
    CallbackList<bool> StateChanged;

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ToggleClicked();
    void SetState(bool state);
    bool interactable() const;
    void SetInteractable(bool value);

    bool IsInteractable() const override { return interactable(); }
    void Submit() override;
    void SetFocused(bool focused) override;
    std::string_view ReportKind() const override { return "toggle"; }
    int ReportRank() const override { return 1; }
    std::optional<bool> ReportOn() const override { return isToggled; }

private:
    void ApplyState();

    gv::Ref<gv::Image> image;
    gv::Ref<gv::Text> title;
    gv::Ref<gv::Button> button;
    bool m_subscribed = false;
    int m_languageSubscription = 0;
};

}  // namespace Tarn::UI
