/*
 * Replaces the plain global operator new and delete with versions over malloc and free, and counts
 * the news made while a switch is on. Starting clears the count before turning the switch on, and
 * the count stays readable after stopping.
 */
#include "support/AllocationCounter.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
std::atomic<bool> g_counting{false};
}  // namespace

namespace rh::test {
void start_counting() {
    g_allocations = 0;
    g_counting = true;
}
void stop_counting() { g_counting = false; }
long allocations() { return g_allocations.load(); }
}  // namespace rh::test

// GCC sees callers' own new/delete pairs through these and misreads them as mismatched.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
