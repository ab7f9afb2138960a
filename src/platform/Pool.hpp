#pragma once
// Pooled allocation for engine-owned objects (see engine/SmallPool.cpp).
#include <cstddef>

namespace rh::detail {

void* pool_allocate(std::size_t size);
void pool_free(void* block, std::size_t size);

// Gives a class pooled operator new / delete.
struct Pooled {
    static void* operator new(std::size_t size) { return pool_allocate(size); }
    static void operator delete(void* block, std::size_t size) { pool_free(block, size); }
};

}  // namespace rh::detail
