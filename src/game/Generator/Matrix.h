#pragma once
// Sparse grid of shared objects by cell, enumerated in insertion order, with the span of the
// occupied cells kept current by every write.
//
// `bounds` has the distances between the extreme occupied coordinates as its size, so the cells it
// covers run from bounds.xMin() to bounds.xMin() + bounds.width *inclusive* (one cell gives 0 x 0).
// Clear() does not touch `bounds`: it keeps its last value until the next write.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Math/RectI.h"
#include "engine/Math/Vec2i.h"

template <class T>
class Matrix {
public:
    using Value = std::shared_ptr<T>;
    using Entry = std::pair<gv::Vec2i, Value>;

    gv::RectI bounds;

    // The value at (x, y), or none.
    Value Get(int32_t x, int32_t y) const {
        auto it = m_index.find(gv::Vec2i{x, y});
        return it == m_index.end() ? Value{} : m_entries[it->second].second;
    }

    // Replaces the cell; writing none deletes it. A re-added cell goes to the end of the order.
    void Set(int32_t x, int32_t y, Value value) {
        const gv::Vec2i key{x, y};
        const bool removed = Remove(key);
        if (value) {
            m_index.emplace(key, m_entries.size());
            m_entries.emplace_back(key, std::move(value));
        }
        if (removed || m_entries.size() <= 1) {
            RecomputeBounds();
        } else {
            Include(key);  // same result as a full recompute: the bounds were current before the add
        }
    }

    // Entries, keys and values in the order they were added.
    const std::vector<Entry>& entries() const { return m_entries; }
    std::vector<gv::Vec2i> keys() const {
        std::vector<gv::Vec2i> out;
        out.reserve(m_entries.size());
        for (const Entry& e : m_entries) out.push_back(e.first);
        return out;
    }
    std::vector<Value> values() const {
        std::vector<Value> out;
        out.reserve(m_entries.size());
        for (const Entry& e : m_entries) out.push_back(e.second);
        return out;
    }
    size_t size() const { return m_entries.size(); }

    void Clear() {
        m_entries.clear();
        m_index.clear();
    }

private:
    bool Remove(gv::Vec2i key) {
        auto it = m_index.find(key);
        if (it == m_index.end()) return false;
        const size_t position = it->second;
        m_index.erase(it);
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(position));
        for (auto& [cell, index] : m_index) {
            if (index > position) --index;
        }
        return true;
    }

    void RecomputeBounds() {
        if (m_entries.empty()) {
            bounds = {0, 0, 0, 0};
            return;
        }
        const gv::Vec2i first = m_entries.front().first;
        bounds = {first.x, first.y, 0, 0};
        for (const Entry& e : m_entries) Include(e.first);
    }

    void Include(gv::Vec2i key) {
        const int32_t minX = std::min(bounds.x, key.x);
        const int32_t minY = std::min(bounds.y, key.y);
        const int32_t maxX = std::max(bounds.x + bounds.width, key.x);
        const int32_t maxY = std::max(bounds.y + bounds.height, key.y);
        bounds = {minX, minY, maxX - minX, maxY - minY};
    }

    std::vector<Entry> m_entries;
    std::unordered_map<gv::Vec2i, size_t> m_index;
};
