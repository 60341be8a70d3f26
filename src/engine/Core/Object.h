#pragma once
// Base of everything a weak reference can point at (game objects and components).
// Every live Object has a slot in one process-wide table; a Ref holds the slot index and the slot's
// generation, so it reads as none once the object is gone, without owning it.

#include <cstdint>
#include <vector>

namespace gv {

struct ObjectId {
    uint32_t index = 0;  // 0 is "none"
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return m_id; }

    // The live object behind an id, or nullptr once it has been deleted.
    static Object* Lookup(ObjectId id);

private:
    ObjectId m_id;
};

}  // namespace gv
