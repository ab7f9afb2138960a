// Size-class pools for scene objects, components and routine frames. Each size
// class carves its own chunks in allocation order, so objects of one kind (the
// components an update list walks, the objects whose transforms they touch) lie
// side by side in scene order, and a freed block is reused by the next of its
// size: a steady game neither scatters its hot data nor touches the heap.
#include <array>
#include <cstddef>
#include <new>
#include <vector>

#include "platform/Pool.hpp"

namespace rh {

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer every block goes back to the heap, so a use after free is caught.
void* detail::pool_allocate(std::size_t size) { return ::operator new(size); }
void detail::pool_free(void* block, std::size_t) { ::operator delete(block); }
#else
namespace {

class SmallPool {
public:
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kClasses = 128;  // blocks up to 2 KiB
    static constexpr std::size_t kChunk = 64 * 1024;
    static constexpr std::size_t kLine = 64;

    void* allocate(std::size_t size) {
        const std::size_t c = class_of(size);
        if (c >= kClasses) return ::operator new(size);
        if (Node* n = free_[c]) {
            free_[c] = n->next;
            return n;
        }
        const std::size_t bytes = (c + 1) * kGranule;
        if (left_[c] < bytes) {
            // Cache-line aligned, so a 64-byte component fills exactly one line.
            chunks_.push_back(static_cast<std::byte*>(::operator new (kChunk, std::align_val_t{kLine})));
            next_[c] = chunks_.back();
            left_[c] = kChunk;
        }
        void* p = next_[c];
        next_[c] += bytes;
        left_[c] -= bytes;
        return p;
    }

    void release(void* p, std::size_t size) {
        if (p == nullptr) return;
        const std::size_t c = class_of(size);
        if (c >= kClasses) {
            ::operator delete(p);
            return;
        }
        auto* n = static_cast<Node*>(p);
        n->next = free_[c];
        free_[c] = n;
    }

private:
    struct Node {
        Node* next;
    };
    static std::size_t class_of(std::size_t size) { return size == 0 ? 0 : (size + kGranule - 1) / kGranule - 1; }

    std::array<Node*, kClasses> free_{};
    std::vector<std::byte*> chunks_;  // kept for the process's life
    std::array<std::byte*, kClasses> next_{};
    std::array<std::size_t, kClasses> left_{};
};

SmallPool& pool() {
    static SmallPool* p = new SmallPool();  // never destroyed: blocks may be freed during static teardown
    return *p;
}

}  // namespace

void* detail::pool_allocate(std::size_t size) { return pool().allocate(size); }
void detail::pool_free(void* block, std::size_t size) { pool().release(block, size); }
#endif

}  // namespace rh
