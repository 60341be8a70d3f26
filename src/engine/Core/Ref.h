#pragma once
// Weak reference to a game object or component. Reads as none once the target has been removed
// (objects destroyed during a frame are removed at the end of that frame).

#include <type_traits>

#include "engine/Core/Object.h"

namespace gv {

template <class T>
class Ref {
public:
    constexpr Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: Ref r = nullptr reads naturally
    Ref(T* target) : m_id(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}  // NOLINT
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : m_id(other.Id()) {}  // NOLINT: a Ref to a derived class converts freely

    T* Get() const { return static_cast<T*>(Object::Lookup(m_id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNone() const { return Get() == nullptr; }
    ObjectId Id() const { return m_id; }
    void Reset() { m_id = {}; }

    // Identity comparison: two refs to the same (possibly gone) object are equal.
    bool operator==(const Ref& o) const { return m_id == o.m_id; }
    bool operator==(const T* p) const { return Get() == p; }

private:
    ObjectId m_id;
};

}  // namespace gv
