/*
 * Keeps the fingers packed at the front of a fixed array, the first m_count entries being live.
 * Find answers m_count for an unknown id, which the callers test for.
 */
#include "game/MapEditor/EditorFingers.h"

size_t EditorFingers::Find(int fingerId) const {
    for (size_t i = 0; i < m_count; ++i) {
        if (m_fingers[i].id == fingerId) return i;
    }
    return m_count;
}

void EditorFingers::Down(int fingerId, gv::Vec2 position) {
    const size_t index = Find(fingerId);
    if (index < m_count) {
        m_fingers[index].position = position;
        return;
    }
    // A finger beyond the limit is not stored, so its later Move and Up find nothing and change
    // nothing.
    if (m_count == kMaxFingers) return;
    m_fingers[m_count++] = Finger{fingerId, position};
}

void EditorFingers::Move(int fingerId, gv::Vec2 position) {
    const size_t index = Find(fingerId);
    if (index < m_count) m_fingers[index].position = position;
}

void EditorFingers::Up(int fingerId) {
    const size_t index = Find(fingerId);
    if (index == m_count) return;
    // Closes the gap by shifting, which keeps the landing order: 4, 7, 9 without 4 becomes 7, 9.
    for (size_t i = index + 1; i < m_count; ++i) m_fingers[i - 1] = m_fingers[i];
    --m_count;
}
