#pragma once
// The members of a registry (enabled drawables, colliders, bodies) in the order they joined, where
// leaving costs the same however long the list is: the leaver's slot is emptied and the gaps are
// closed later, in one pass that keeps the order. A level switching thousands of objects off in one
// frame would otherwise search and shift the whole list for each of them.
//
// Each member owns an int that holds its slot (-1 while it is not listed). Members may join and
// leave while the list is walked; Compact must not run during a walk.

#include <cstddef>
#include <vector>

namespace gv {

template <class T>
class SlotList {
public:
    void Add(T* member, int& slot) {
        slot = static_cast<int>(m_entries.size());
        m_entries.push_back({member, &slot});
    }
    void Remove(int& slot) {
        if (slot < 0) return;
        m_entries[static_cast<size_t>(slot)] = {};
        ++m_gaps;
        slot = -1;
    }
    // Closes the gaps, keeping the order of the members.
    void Compact() {
        if (m_gaps == 0) return;
        size_t kept = 0;
        for (const Entry& entry : m_entries) {
            if (!entry.member) continue;
            *entry.slot = static_cast<int>(kept);
            m_entries[kept++] = entry;
        }
        m_entries.resize(kept);
        m_gaps = 0;
    }
    // Compacts once more than half the slots are gaps, so that a list nobody walks stays small.
    void CompactIfSparse() {
        if (m_gaps > kFewGaps && m_gaps * 2 > m_entries.size()) Compact();
    }

    // Slots, gaps included: walk by index and skip the null ones.
    size_t slotCount() const { return m_entries.size(); }
    T* at(size_t slot) const { return m_entries[slot].member; }
    size_t size() const { return m_entries.size() - m_gaps; }

private:
    // Below this many gaps a sparse list is not worth a pass.
    static constexpr size_t kFewGaps = 32;

    struct Entry {
        T* member = nullptr;
        int* slot = nullptr;
    };
    std::vector<Entry> m_entries;
    size_t m_gaps = 0;
};

}  // namespace gv
