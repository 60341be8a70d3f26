#pragma once
// Which fingers are on one touch area, from the interface's pointer notices, so that an area stays
// active while any finger holds it and two thumbs on one area do not release it when one lifts.
//
// PressRelease: a finger counts from going down on the area until it lifts, wherever it has slid to.
// EnterLeave: a pressed finger counts while it is over the area, so a finger slid from one area to the
// next switches them without lifting; a mouse hovering with no button held does not count.

#include <array>

#include "engine/Core/Reflector.h"
#include "engine/UI/PointerData.h"

namespace gv {

enum class TouchMode { PressRelease, EnterLeave };

}  // namespace gv

GV_ENUM_NAMES(gv::TouchMode, "PressRelease", "EnterLeave");

namespace gv {

class TouchFingers {
public:
    // As many as the interface follows at once.
    static constexpr int kMaxFingers = 10;

    explicit TouchFingers(TouchMode mode = TouchMode::PressRelease) : m_mode(mode) {}

    TouchMode mode() const { return m_mode; }
    void SetMode(TouchMode mode) { m_mode = mode; }

    // Each answers whether the area is held after the notice.
    bool OnPointerDown(const PointerData& data);
    bool OnPointerUp(const PointerData& data);
    bool OnPointerEnter(const PointerData& data);
    bool OnPointerExit(const PointerData& data);

    bool active() const { return m_count > 0; }
    int count() const { return m_count; }
    void Clear();

private:
    void Add(int fingerId);
    void Remove(int fingerId);

    TouchMode m_mode;
    std::array<int, kMaxFingers> m_fingers{};
    int m_count = 0;
};

}  // namespace gv
