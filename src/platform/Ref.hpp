#pragma once
// Generation-checked handles: a Ref reads empty once its target is destroyed,
// and a Ref that was never set is empty too. Calls through an empty Ref are the
// caller's to skip (`if (auto* p = ref.get())`). Generations come from one
// process-wide 64-bit count and never repeat, so a Ref kept past its world (in a
// static, across a restart) reads empty in the next world instead of naming
// whatever took its slot there.
#include <cstdint>
#include <type_traits>

namespace rh {

class GameObject;
class Component;

struct Handle {
    std::uint32_t index = 0;
    std::uint64_t generation = 0;  // 0: never set
    friend constexpr bool operator==(Handle, Handle) = default;
};
static_assert(std::is_trivially_copyable_v<Handle> && sizeof(Handle) == 16);

namespace detail {
GameObject* resolve_object(Handle h);
Component* resolve_component(Handle h);
Handle handle_of(const GameObject& object);
Handle handle_of(const Component& component);
}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target != nullptr) handle_ = detail::handle_of(*target);
    }
    Ref(T& target) : handle_(detail::handle_of(target)) {}
    template <class U>
    requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>) Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        if (handle_.generation == 0) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return detail::resolve_object(handle_);
        } else {
            return static_cast<T*>(detail::resolve_component(handle_));
        }
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    Handle handle() const { return handle_; }
    void reset() { handle_ = {}; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }

private:
    Handle handle_;
};

}  // namespace rh
