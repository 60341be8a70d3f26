#pragma once
// A left/right stepper over a list of names (the character window's head, body, legs and trail).
// The arrows wrap around the ends; each step shows the new name and tells the listeners the new
// index. Setting the value by name moves to it quietly. The shown text is the name's localised
// label (`m_labelKeyPrefix` + name) when the table has one, else the name itself.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

class Selector : public gv::Component {
    GV_COMPONENT(Selector)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    const std::vector<std::string>& Values() const { return m_values; }
    void SetValues(std::vector<std::string> values) { m_values = std::move(values); }
    int32_t StartPosition() const { return m_startPosition; }
    int32_t CurrentPosition() const { return m_currentPos; }
    // The current name; empty when there are no names.
    std::string CurrentValue() const;
    // Moves to the first occurrence of `value` without telling the listeners; an unknown name leaves
    // the selector as it was (with a warning).
    void SetCurrentValue(const std::string& value);

    void OnLeft();
    void OnRight();

    // Told the new index on every step of the arrows.
    std::vector<std::function<void(int32_t)>> onValueChanged;

private:
    void Step(int32_t delta);
    void ShowValue();

    std::vector<std::string> m_values;
    int32_t m_startPosition = 0;
    gv::Ref<gv::Text> m_content;
    gv::Ref<gv::Button> m_leftButton;
    gv::Ref<gv::Button> m_rightButton;
    std::string m_labelKeyPrefix;
    int32_t m_currentPos = 0;
    bool m_valueSet = false;
    int m_localizationSubscription = 0;
};
