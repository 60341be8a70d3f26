#pragma once
// The fingers that are down on the editor's drawing surface, in the order they landed, with where
// each is now. The surface's pointer notices feed it; painting and the view read the count and
// the positions (reference pixels, origin top left).

#include <array>
#include <cstddef>

#include "engine/Math/Vec2.h"

class EditorFingers {
public:
    static constexpr size_t kMaxFingers = 10;

    void Down(int fingerId, gv::Vec2 position);
    void Move(int fingerId, gv::Vec2 position);
    void Up(int fingerId);
    void Clear() { m_count = 0; }

    size_t count() const { return m_count; }
    // The i-th finger still down, by landing order.
    gv::Vec2 position(size_t index) const { return m_fingers[index].position; }
    bool Has(int fingerId) const { return Find(fingerId) < m_count; }

private:
    struct Finger {
        int id = -1;
        gv::Vec2 position;
    };
    size_t Find(int fingerId) const;

    std::array<Finger, kMaxFingers> m_fingers{};
    size_t m_count = 0;
};
