#pragma once
// Counts every heap allocation of the program, for checks that a hot path allocates nothing.
// It replaces the global operator new and delete, so include it in exactly one source file of a
// program (a test executable or the benchmark executable).

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace gv::test {

inline std::atomic<size_t> g_heapAllocations{0};

// Allocations made so far by the whole program; compare two readings around the code under test.
inline size_t HeapAllocations() { return g_heapAllocations.load(std::memory_order_relaxed); }

inline void* CountedAllocation(size_t size) noexcept {
    g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}

inline void* CountedAllocationOrThrow(size_t size) {
    if (void* p = CountedAllocation(size)) return p;
    throw std::bad_alloc();
}

}  // namespace gv::test

// Every replaceable form of new and delete, so that all of them pair with malloc and free.
void* operator new(size_t size) { return gv::test::CountedAllocationOrThrow(size); }
void* operator new[](size_t size) { return gv::test::CountedAllocationOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return gv::test::CountedAllocation(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return gv::test::CountedAllocation(size); }
// GCC pairs the replaced new with free() in its inlining analysis and warns; the pairing is right.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop
