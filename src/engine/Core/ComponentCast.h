#pragma once
// "Is this component a T, and where is its T?" for GetComponent and its kin. dynamic_cast answers it
// by walking the class hierarchy and comparing type names, which the game asks thousands of times
// a frame (every probe, every interface element, every enemy waking). The answer is the same for
// every object of one class, so it is worked out once per class and kept: whether it is a T, and
// how far its T part lies from its Component part (fixed for a given class, virtual bases included).
//
// Main thread only, like everything that touches components.

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/Core/Component.h"

namespace gv {

template <class T>
class ComponentCast {
public:
    static T* Of(Component* component) {
        const std::type_info* type = &typeid(*component);
        Table& table = Known();
        if (!table.slots.empty()) {
            for (size_t i = Hash(type) & table.mask;; i = (i + 1) & table.mask) {
                const Slot& slot = table.slots[i];
                if (slot.type == type) return slot.offset == kNotA ? nullptr : At(component, slot.offset);
                if (!slot.type) break;
            }
        }
        T* cast = dynamic_cast<T*>(component);
        Remember(table, type, cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component) : kNotA);
        return cast;
    }

private:
    static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = kNotA;
    };
    struct Table {
        std::vector<Slot> slots;  // open addressing, at most half full
        size_t mask = 0;
        size_t count = 0;
    };

    static Table& Known() {
        static Table table;
        return table;
    }
    static size_t Hash(const std::type_info* type) { return static_cast<size_t>(reinterpret_cast<uintptr_t>(type) >> 4); }
    static T* At(Component* component, std::ptrdiff_t offset) {
        return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
    }
    static void Insert(Table& table, const std::type_info* type, std::ptrdiff_t offset) {
        size_t i = Hash(type) & table.mask;
        while (table.slots[i].type) i = (i + 1) & table.mask;
        table.slots[i] = {type, offset};
        ++table.count;
    }
    static void Remember(Table& table, const std::type_info* type, std::ptrdiff_t offset) {
        if ((table.count + 1) * 2 > table.slots.size()) {
            std::vector<Slot> old = std::move(table.slots);
            const size_t size = old.empty() ? 16 : old.size() * 2;
            table.slots.assign(size, Slot{});
            table.mask = size - 1;
            table.count = 0;
            for (const Slot& slot : old)
                if (slot.type) Insert(table, slot.type, slot.offset);
        }
        Insert(table, type, offset);
    }
};

}  // namespace gv
