/*
 * Keeps a position in a list of names and shows the name found there. Arrow clicks go through
 * Step, which moves, redraws and then tells the listeners; SetCurrentValue moves and redraws only.
 * A language change redraws through the subscription made in Awake and dropped in OnDestroy.
 */
#include "game/UI/Selector.h"

#include <algorithm>

#include "engine/Core/Reflector.h"
#include "game/Common/GVDebug.h"
#include "game/Localization/LocalizationManager.h"
#include "game/UI/ButtonWiring.h"

void Selector::Reflect(gv::Reflector& r) {
    r.Field("m_values", m_values);
    r.Field("m_startPosition", m_startPosition);
    r.Field("m_content", m_content);
    r.Field("m_leftButton", m_leftButton);
    r.Field("m_rightButton", m_rightButton);
    r.Field("m_labelKeyPrefix", m_labelKeyPrefix);
}

void Selector::Awake() {
    WireButton(m_leftButton.Get(), *this, &Selector::OnLeft);
    WireButton(m_rightButton.Get(), *this, &Selector::OnRight);
    if (LocalizationManager* manager = LocalizationManager::Instance()) {
        gv::Ref<Selector> self(this);
        m_localizationSubscription = manager->LocalizationChanged().Subscribe([self] {
            if (Selector* selector = self.Get()) selector->ShowValue();
        });
    }
}

void Selector::Start() {
    // A value set before the first frame (the window showing the saved look) stands.
    if (m_values.empty() || m_valueSet) return;
    // The empty list is ruled out first, since std::clamp needs an upper bound not below the
    // lower. With 3 names a start of 7 becomes 2.
    m_currentPos = std::clamp(m_startPosition, 0, static_cast<int32_t>(m_values.size()) - 1);
    ShowValue();
}

void Selector::OnDestroy() {
    if (LocalizationManager* manager = LocalizationManager::Instance()) {
        manager->LocalizationChanged().Unsubscribe(m_localizationSubscription);
    }
}

std::string Selector::CurrentValue() const {
    // SetValues leaves the position alone, so a shorter list can put it past the end; that reads
    // as an empty name.
    if (m_currentPos < 0 || m_currentPos >= static_cast<int32_t>(m_values.size())) return {};
    return m_values[static_cast<size_t>(m_currentPos)];
}

void Selector::SetCurrentValue(const std::string& value) {
    const auto found = std::find(m_values.begin(), m_values.end(), value);
    if (found == m_values.end()) {
        GVDebug::LogWarning(*this, "Value " + value + " not found");
        return;
    }
    m_currentPos = static_cast<int32_t>(found - m_values.begin());
    // Keeps a later Start from going back to the start position.
    m_valueSet = true;
    ShowValue();
}

void Selector::OnLeft() { Step(-1); }
void Selector::OnRight() { Step(1); }

void Selector::Step(int32_t delta) {
    const auto count = static_cast<int32_t>(m_values.size());
    if (count == 0) return;
    // In C++ the remainder of a negative number is not positive, so count is added before the
    // second remainder. With 4 names, a step left from 0 gives -1, then 3; a step right from 3
    // gives 0.
    m_currentPos = ((m_currentPos + delta) % count + count) % count;
    ShowValue();
    // Copied: a listener may change the list.
    const auto listeners = onValueChanged;
    for (const auto& listener : listeners) {
        // The position is read at each call, so a listener that moves the selector changes what
        // later listeners are told.
        if (listener) listener(m_currentPos);
    }
}

void Selector::ShowValue() {
    gv::Text* content = m_content.Get();
    if (!content) return;
    const std::string value = CurrentValue();
    // The plain name goes in first and stays unless a label is found below.
    content->text = value;
    const LocalizationManager* manager = LocalizationManager::Instance();
    if (value.empty() || m_labelKeyPrefix.empty() || !manager) return;
    const std::string key = m_labelKeyPrefix + value;
    if (manager->HasKey(key)) content->text = manager->GetTextByKey(key);
}
