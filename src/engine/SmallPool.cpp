// Size-class pools for scene objects, components and routine frames. Blocks come
// from large chunks in allocation order, so the objects of a scene sit close
// together in memory, and a freed block is reused by the next of its size: a
// steady game neither scatters its hot data nor touches the heap.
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
    static constexpr std::size_t kChunk = 256 * 1024;

    void* allocate(std::size_t size) {
        const std::size_t c = class_of(size);
        if (c >= kClasses) return ::operator new(size);
        if (Node* n = free_[c]) {
            free_[c] = n->next;
            return n;
        }
        const std::size_t bytes = (c + 1) * kGranule;
        if (left_ < bytes) {
            chunks_.push_back(static_cast<std::byte*>(::operator new(kChunk)));
            next_ = chunks_.back();
            left_ = kChunk;
        }
        void* p = next_;
        next_ += bytes;
        left_ -= bytes;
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
    std::byte* next_ = nullptr;
    std::size_t left_ = 0;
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
