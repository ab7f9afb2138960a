#pragma once
// Runs the timed routines of all components, once a frame.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Routine.hpp"

namespace rh {

class Component;

class RoutineScheduler {
public:
    struct Clocks {
        double scaled = 0.0;
        double real = 0.0;
        std::uint64_t frame = 0;
    };

    ~RoutineScheduler();
    RoutineId start(Component& owner, Routine routine, const Clocks& now);
    void stop(RoutineId id);
    void stop_owned_by(const Component& owner);
    // Every routine of these components, in one pass over the routines (a whole tree
    // switched off or torn down costs one pass, not one per component).
    void stop_owned_by_all(std::span<Component* const> owners);
    void stop_all();
    // Resumes every routine whose wait has ended, each at most once.
    void tick(const Clocks& now);
    std::size_t running_count() const;

private:
    struct Entry {
        Routine::Handle handle;
        Component* owner = nullptr;
        std::uint32_t id = 0;
        std::uint64_t suspended_frame = 0;
        WaitState wait;        // copied out of the frame, so a tick reads only this array
        bool running = false;  // inside resume(): destroyed once it returns
        bool stopped = false;
    };
    void resume(std::size_t index, const Clocks& now);
    void note_wait(const WaitState& w);
    void finish(Entry& e);
    void compact();

    std::vector<Entry> entries_;
    std::uint32_t next_id_ = 1;
    bool has_dead_ = false;
    // The earliest end of any wait, so a frame in which nothing is due skips the scan.
    double due_scaled_ = 0.0;
    double due_real_ = 0.0;
    bool due_every_frame_ = false;
};

}  // namespace rh
