/*
 * Wraps a 32-bit mask and converts it to and from JSON. The operations that take a layer index
 * ignore one outside 0 to Layers::kCount - 1. Writing prefers names and falls back to the number,
 * and reading accepts either form.
 */
#pragma once
// A set of physics layers (bit i = layer i), as queries and masks take it. Content files write it as a
// list of layer names (["Ground", "Enemy"]) or as the raw 32-bit mask.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/Core/Layers.h"
#include "engine/Core/Reflector.h"

namespace gv {

class LayerSet {
public:
    constexpr LayerSet() = default;
    constexpr explicit LayerSet(uint32_t bits) : m_bits(bits) {}
    static constexpr LayerSet All() { return LayerSet(0xFFFFFFFFu); }
    static constexpr LayerSet None() { return LayerSet(0u); }
    // Of({0, 3}) gives bits 9; repeated layers change nothing.
    static constexpr LayerSet Of(std::initializer_list<int> layers) {
        LayerSet set;
        for (int layer : layers) set.Add(layer);
        return set;
    }

    constexpr uint32_t bits() const { return m_bits; }
    constexpr bool Contains(int layer) const {
        // The range test must come before the shift, since shifting by a negative or too large
        // count is undefined.
        return layer >= 0 && layer < Layers::kCount && (m_bits & (1u << layer)) != 0;
    }
    constexpr void Add(int layer) {
        if (layer >= 0 && layer < Layers::kCount) m_bits |= 1u << layer;
    }
    constexpr void Remove(int layer) {
        if (layer >= 0 && layer < Layers::kCount) m_bits &= ~(1u << layer);
    }
    constexpr bool IsEmpty() const { return m_bits == 0; }
    constexpr bool operator==(const LayerSet&) const = default;

private:
    uint32_t m_bits = 0;
};

template <>
struct FieldCodec<LayerSet> {
    static void Read(const nlohmann::json& j, LayerSet& v, const FieldReader& r) {
        if (j.is_number_integer()) {
            // Read as 64 bits so that -1 stays distinct from large masks; -1 and 4294967295 both
            // mean every bit set.
            auto raw = j.get<int64_t>();
            if (raw < -1 || raw > 0xFFFFFFFFll) r.Fail("layer mask out of range");
            v = LayerSet(raw == -1 ? 0xFFFFFFFFu : static_cast<uint32_t>(raw));
            return;
        }
        if (!j.is_array()) r.Fail("expected a list of layer names or a mask");
        // Names gather in a local set and reach v only after the whole list is read. An empty list
        // gives the empty set.
        LayerSet set;
        for (const auto& item : j) {
            if (!item.is_string()) r.Fail("expected a list of layer names");
            auto index = Layers::NameToIndex(item.get<std::string>());
            // The dereference below relies on Fail not returning, as index is empty here.
            if (!index) r.Fail("unknown layer '" + item.get<std::string>() + "'");
            set.Add(*index);
        }
        v = set;
    }
    static nlohmann::json Write(LayerSet v) {
        nlohmann::json out = nlohmann::json::array();
        for (int i = 0; i < Layers::kCount; ++i) {
            if (!v.Contains(i)) continue;
            const std::string& name = Layers::IndexToName(i);
            // Names collected so far are dropped: with layers 0 and 5 set and 5 unnamed, the
            // result is the number 33.
            if (name.empty()) return v.bits();  // an unnamed layer only survives as the raw mask
            out.push_back(name);
        }
        return out;
    }
};

}  // namespace gv
