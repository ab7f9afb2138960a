/*
 * Keeps started coroutines in an array, with what each is waiting for, and resumes those whose
 * wait is over when tick() is called. start() takes over the handle and runs the routine at once;
 * after each run resume() either destroys it or notes its new wait. finish() destroys the
 * coroutine but leaves its entry, which compact() erases later. The earliest end times noted along
 * the way let tick() return without a scan.
 */
#include "engine/RoutineScheduler.hpp"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <limits>
#include <new>

#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/Pool.hpp"

namespace rh {

void* detail::allocate_routine_frame(std::size_t size) { return pool_allocate(size); }
void detail::free_routine_frame(void* frame, std::size_t size) { pool_free(frame, size); }

// An exception ends the whole process, not just the routine that threw it.
void Routine::promise_type::unhandled_exception() noexcept {
    std::fputs("reefhunt: a timed routine threw; stopping\n", stderr);
    std::terminate();
}

RoutineScheduler::~RoutineScheduler() { stop_all(); }

RoutineId RoutineScheduler::start(Component& owner, Routine routine, const Clocks& now) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    const std::uint32_t id = next_id_++;
    // Skips 0 when the counter wraps, so no routine gets that id.
    if (next_id_ == 0) next_id_ = 1;
    entries_.push_back(Entry{h, &owner, id, now.frame, {}, false, false});
    // Lets stop_owned_by() return without a scan when the owner has no routines.
    ++owner.routines_;
    resume(entries_.size() - 1, now);
    return RoutineId{id};
}

void RoutineScheduler::resume(std::size_t index, const Clocks& now) {
    Routine::Handle h = entries_[index].handle;
    entries_[index].running = true;
    h.resume();
    // The routine may have started others, so the vector may have moved.
    Entry& e = entries_[index];
    e.running = false;
    e.suspended_frame = now.frame;
    if (e.stopped || h.done()) {
        finish(e);
    } else {
        e.wait = h.promise().wait;
        note_wait(e.wait);
    }
}

void RoutineScheduler::note_wait(const WaitState& w) {
    if (w.kind == WaitKind::ScaledSeconds) {
        due_scaled_ = std::min(due_scaled_, w.until);
    } else if (w.kind == WaitKind::RealSeconds) {
        due_real_ = std::min(due_real_, w.until);
    } else {
        due_every_frame_ = true;
    }
}

// The entry stays in the array because callers are looping over it.
void RoutineScheduler::finish(Entry& e) {
    if (e.handle) e.handle.destroy();
    e.handle = {};
    if (e.owner != nullptr) --e.owner->routines_;
    e.owner = nullptr;
    e.stopped = true;
    has_dead_ = true;
}

void RoutineScheduler::stop(RoutineId id) {
    for (Entry& e : entries_) {
        if (e.id != id.value || !e.handle) continue;
        // A coroutine may not be destroyed while it executes, so one that stops itself is only
        // flagged, and resume() destroys it once it suspends.
        if (e.running) {
            e.stopped = true;
        } else {
            finish(e);
        }
    }
}

void RoutineScheduler::stop_owned_by(const Component& owner) {
    if (owner.routines_ == 0) return;
    for (Entry& e : entries_) {
        if (e.owner != &owner || !e.handle) continue;
        if (e.running) {
            e.stopped = true;
        } else {
            finish(e);
        }
    }
}

void RoutineScheduler::stop_owned_by_all(std::span<Component* const> owners) {
    if (owners.empty()) return;
    if (owners.size() == 1) {
        stop_owned_by(*owners.front());
        return;
    }
    // Marking the owners makes the test for each entry one flag instead of a search; the marks
    // must be cleared again before returning.
    for (Component* c : owners) c->stop_mark_ = true;
    for (Entry& e : entries_) {
        if (e.owner == nullptr || !e.owner->stop_mark_ || !e.handle) continue;
        if (e.running) {
            e.stopped = true;
        } else {
            finish(e);
        }
    }
    for (Component* c : owners) c->stop_mark_ = false;
}

void RoutineScheduler::stop_all() {
    for (Entry& e : entries_) {
        if (e.handle && !e.running)
            finish(e);
        else if (e.handle)
            e.stopped = true;
    }
    compact();
}

void RoutineScheduler::tick(const Clocks& now) {
    // Absorbs rounding in the clocks: a wait until 2.0 counts as over at 1.9999999995.
    constexpr double kSlack = 1e-9;
    if (!due_every_frame_ && now.scaled < due_scaled_ - kSlack && now.real < due_real_ - kSlack) {
        compact();
        return;
    }
    // Rebuilt from every routine still waiting after this pass.
    due_scaled_ = due_real_ = std::numeric_limits<double>::infinity();
    due_every_frame_ = false;
    // Routines started during the loop are appended past count; start() has already run them this
    // frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // e and w refer into the array, which resume() may reallocate, so neither is used after
        // that call.
        const Entry& e = entries_[i];
        if (!e.handle || e.stopped) continue;
        const WaitState& w = e.wait;
        // A routine suspended in frame 10 is resumed in frame 11 at the earliest, even if its wait
        // was zero seconds.
        bool due = !e.running && e.suspended_frame < now.frame;
        if (due && w.kind == WaitKind::ScaledSeconds) due = now.scaled >= w.until - kSlack;
        if (due && w.kind == WaitKind::RealSeconds) due = now.real >= w.until - kSlack;
        if (due) {
            resume(i, now);
        } else {
            note_wait(w);
        }
    }
    compact();
}

void RoutineScheduler::compact() {
    if (!has_dead_) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.handle && !e.running; });
    has_dead_ = false;
}

std::size_t RoutineScheduler::running_count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.handle && !e.stopped; }));
}

}  // namespace rh
