/*
 * Keeps a small set of finger ids in the first m_count slots of a fixed array, without duplicates
 * and in no particular order. The pointer notices add or remove ids according to the mode, and the
 * area is active while the count is above zero.
 */
#include "engine/Input/TouchFingers.h"

#include <algorithm>

namespace gv {

void TouchFingers::Add(int fingerId) {
    const auto end = m_fingers.begin() + m_count;
    if (std::find(m_fingers.begin(), end, fingerId) != end) return;
    // A finger beyond kMaxFingers is dropped, and its later removal finds nothing.
    if (m_count < kMaxFingers) m_fingers[static_cast<size_t>(m_count++)] = fingerId;
}

void TouchFingers::Remove(int fingerId) {
    const auto end = m_fingers.begin() + m_count;
    auto it = std::find(m_fingers.begin(), end, fingerId);
    // The last id fills the gap: removing 3 from 3, 5, 7 leaves 7, 5.
    if (it == end) return;
    *it = m_fingers[static_cast<size_t>(--m_count)];
}

void TouchFingers::Clear() { m_count = 0; }

bool TouchFingers::OnPointerDown(const PointerData& data) {
    Add(data.fingerId);
    return active();
}

bool TouchFingers::OnPointerUp(const PointerData& data) {
    Remove(data.fingerId);
    return active();
}

bool TouchFingers::OnPointerEnter(const PointerData& data) {
    if (m_mode == TouchMode::EnterLeave && data.pressed) Add(data.fingerId);
    return active();
}

bool TouchFingers::OnPointerExit(const PointerData& data) {
    if (m_mode == TouchMode::EnterLeave) Remove(data.fingerId);
    return active();
}

}  // namespace gv
