#pragma once
// An on/off switch flipped by a click (sound on, music on, left-handed controls...).

#include <functional>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/PointerListener.h"
#include "engine/UI/Selectable.h"

namespace gv {

class Toggle : public Component, public PointerListener, public Selectable {
    GV_COMPONENT(Toggle)
public:
    bool interactable = true;
    // The check mark: shown exactly while the toggle is on.
    Ref<GameObject> graphic;
    // Called with the new state whenever it changes.
    std::vector<std::function<void(bool)>> onValueChanged;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void Start() override;
    void OnPointerClick(const PointerData&) override;

    bool isOn() const { return m_isOn; }
    // Setting the state it already has tells no one.
    void SetIsOn(bool on);

    bool IsInteractable() const override { return interactable; }
    void Submit() override {
        if (interactable) SetIsOn(!m_isOn);
    }
    std::string_view ReportKind() const override { return "toggle"; }
    int ReportRank() const override { return 1; }
    std::optional<bool> ReportOn() const override { return m_isOn; }

private:
    void ShowState();

    bool m_isOn = false;
};

}  // namespace gv
