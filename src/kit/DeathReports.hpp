#pragma once
// What the hunt reports to the game above the kit, as typed calls: a fish's death
// step hands its kill to the level's accounting, and the diver's death asks for
// the fail dialog once the fail delay has passed. The level implements them and
// the level scene wires each once, as it is built.
#include <concepts>

#include "platform/Component.hpp"

namespace rh {

class CreatureDamage;

class FishDeathListener {
public:
    // Once per fish, from its death step, before its body takes its place.
    virtual void fish_died(const CreatureDamage& fish) = 0;

protected:
    ~FishDeathListener() = default;
};

class DiverDeathListener {
public:
    virtual void diver_died() = 0;

protected:
    ~DiverDeathListener() = default;
};

// A handle to the component that listens: empty until wired, and again once that
// component is destroyed, so a report to a level that is gone is skipped.
template <class Listener>
class ListenerRef {
public:
    ListenerRef() = default;
    template <class T>
    requires std::derived_from<T, Component> && std::derived_from<T, Listener> ListenerRef(T& listener)
        : component_(static_cast<Component&>(listener)), listener_(&listener) {}

    Listener* get() const { return component_.get() != nullptr ? listener_ : nullptr; }

private:
    Ref<Component> component_;
    Listener* listener_ = nullptr;
};

}  // namespace rh
