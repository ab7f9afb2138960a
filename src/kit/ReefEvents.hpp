#pragma once
// What happened in the hunt that the player should see or hear, kept a while for
// the HUD and the effects that show it: blows that struck a fish, bites on the
// diver, sharks turning to charge. Each kind is a fixed ring; every event gets the
// next serial number, so a reader takes what is new since the last one it saw.
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/Math.hpp"

namespace rh {

struct Strike {
    Vec3 at;                 // where it went in
    Vec3 direction;          // unit: which way the blow went
    std::int32_t fish = -1;  // simulation index
    std::int32_t kind = 0;   // the kit's numbering
    bool killed = false;
    bool spear = false;  // a spear's, else the knife's
    float time = 0.0f;   // scaled game time
    std::uint32_t serial = 0;
};

struct Bite {
    Vec3 from;  // the shark's head as it bit
    float damage = 0.0f;
    float time = 0.0f;
    std::uint32_t serial = 0;
};

// A shark turning to the diver for a charge: the warning before the rush.
struct ChargeWarning {
    std::int32_t fish = -1;
    float time = 0.0f;
    std::uint32_t serial = 0;
};

template <class Event, std::size_t N>
class EventRing {
public:
    void push(Event e) {
        e.serial = ++last_;
        ring_[last_ % N] = e;
    }
    std::uint32_t last() const { return last_; }
    // Every event after `after` still kept, oldest first.
    template <class F>
    void each_since(std::uint32_t after, F&& f) const {
        constexpr auto kept = static_cast<std::uint32_t>(N);
        const std::uint32_t first = last_ > kept && after < last_ - kept ? last_ - kept : after;
        for (std::uint32_t s = first + 1; s <= last_; ++s) f(ring_[s % N]);
    }

private:
    std::array<Event, N> ring_{};
    std::uint32_t last_ = 0;
};

// A reader's place in one ring: what is new since it last looked. A ring of another
// owner (the next hunt's swarm) is read from its newest on, not from the start.
class EventCursor {
public:
    template <class Ring, class F>
    void read(const void* owner, const Ring* ring, F&& f) {
        if (owner != owner_) {
            owner_ = owner;
            seen_ = ring != nullptr ? ring->last() : 0;
        }
        if (ring == nullptr) return;
        ring->each_since(seen_, f);
        seen_ = ring->last();
    }

private:
    const void* owner_ = nullptr;
    std::uint32_t seen_ = 0;
};

struct ReefEvents {
    EventRing<Strike, 16> strikes;
    EventRing<Bite, 8> bites;
    EventRing<ChargeWarning, 8> charges;
};

}  // namespace rh
