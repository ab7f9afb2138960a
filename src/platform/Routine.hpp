#pragma once
// Timed routines: C++20 coroutines started on a component.
//   Routine fade() { co_await wait_seconds(2); ... }
//   start_routine(fade());
// A routine stops when its object is deactivated or destroyed; stopping frees it.
// Frames come from a pool, so starting routines in play does not touch the heap
// once the pool is warm.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace rh {

enum class WaitKind : std::uint8_t { None, NextFrame, ScaledSeconds, RealSeconds };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0.0;  // on the clock the kind names
};

namespace detail {
void* allocate_routine_frame(std::size_t size);
void free_routine_frame(void* frame, std::size_t size);
double scaled_clock();
double real_clock();
}  // namespace detail

class Routine {
public:
    struct promise_type {
        WaitState wait;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
        static void* operator new(std::size_t size) { return detail::allocate_routine_frame(size); }
        static void operator delete(void* frame, std::size_t size) { detail::free_routine_frame(frame, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

struct RoutineId {
    std::uint32_t value = 0;  // 0: none
    friend constexpr bool operator==(RoutineId, RoutineId) = default;
};

// Awaitables.
struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = state; }
    void await_resume() const noexcept {}
};

// Scaled seconds: frozen while the time scale is near zero.
inline WaitAwaiter wait_seconds(double seconds) {
    return {{WaitKind::ScaledSeconds, detail::scaled_clock() + seconds}};
}
// Real seconds: run on whatever the time scale.
inline WaitAwaiter wait_real_seconds(double seconds) {
    return {{WaitKind::RealSeconds, detail::real_clock() + seconds}};
}
inline WaitAwaiter next_frame() { return {{WaitKind::NextFrame, 0.0}}; }

}  // namespace rh
