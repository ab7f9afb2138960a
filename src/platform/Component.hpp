#pragma once
// Behaviour attached to a scene object. The engine calls the lifecycle hooks in
// scene order: Awake (first activation), OnEnable, Start (before the first
// Update), Update / FixedUpdate / LateUpdate, OnDisable, OnDestroy.
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

#include "platform/Pool.hpp"
#include "platform/Reflect.hpp"
#include "platform/Ref.hpp"
#include "platform/Routine.hpp"

namespace rh {

class GameObject;
class Transform;

struct PointerEvent {
    Vec2 position;  // canvas units, origin top-left
    Vec2 delta;     // movement since the last event of this pointer
    int pointer = 0;
};

class Component : public detail::Pooled {
public:
    Component() = default;
    // A copy (from a template) is a fresh component: only its settings travel.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& game_object() const { return *owner_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    bool is_active_and_enabled() const;

    virtual std::string_view type_name() const = 0;
    virtual std::unique_ptr<Component> clone() const = 0;
    // Fields and button handlers by name.
    virtual void reflect(FieldVisitor&) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(GameObject&) {}
    virtual void OnTriggerExit(GameObject&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}
    // Pointer events from the user interface; return true when handled.
    virtual bool OnPointerDown(const PointerEvent&) { return false; }
    virtual bool OnPointerUp(const PointerEvent&) { return false; }
    virtual bool OnDrag(const PointerEvent&) { return false; }

    // Runs the routine until its first wait, then once a frame as its waits end.
    RoutineId start_routine(Routine routine);
    void stop_routine(RoutineId id);
    void stop_all_routines();

    template <class T>
    T* get_component() const;

    // Which per-step hooks the concrete class overrides, so the engine only calls those.
    enum Hooks : std::uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4, kPointer = 8 };
    std::uint8_t hooks() const { return hooks_; }

private:
    friend class World;
    friend class RoutineScheduler;
    friend Handle detail::handle_of(const Component&);
    GameObject* owner_ = nullptr;
    Handle handle_;
    std::uint64_t order_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enable_called_ = false;  // OnEnable ran without a matching OnDisable
    bool destroying_ = false;
    bool start_queued_ = false;
    bool stop_mark_ = false;                   // its routines are being stopped in one batch
    bool in_list_[3] = {false, false, false};  // Update, FixedUpdate, LateUpdate (or joining)
    std::uint32_t routines_ = 0;               // live routines it owns

protected:
    // Beside the flags, so the base packs into 56 bytes and small components into 64.
    std::uint8_t hooks_ = 0;
};

// Base of every concrete component: `class TimeScript : public Behaviour<TimeScript>`
// with `static constexpr std::string_view kTypeName = "TimeScript";`. A component that
// a lower layer reaches through an interface of its own names it as the base:
// `Behaviour<Ironsights, WeaponView>`, where WeaponView derives from Component.
template <class D, class Base = Component>
class Behaviour : public Base {
    static_assert(std::is_base_of_v<Component, Base>);

public:
    Behaviour() {
        this->hooks_ = static_cast<std::uint8_t>(
            (overrides<&D::Update, &Component::Update>() ? Component::kUpdate : 0) |
            (overrides<&D::FixedUpdate, &Component::FixedUpdate>() ? Component::kFixedUpdate : 0) |
            (overrides<&D::LateUpdate, &Component::LateUpdate>() ? Component::kLateUpdate : 0) |
            (overrides<&D::OnPointerDown, &Component::OnPointerDown>() ||
                     overrides<&D::OnPointerUp, &Component::OnPointerUp>() ||
                     overrides<&D::OnDrag, &Component::OnDrag>()
                 ? Component::kPointer
                 : 0));
    }
    Behaviour(const Behaviour& other) : Base(other) { this->hooks_ = other.hooks_; }

    std::string_view type_name() const override { return D::kTypeName; }
    std::unique_ptr<Component> clone() const override { return std::make_unique<D>(static_cast<const D&>(*this)); }
    // The fields a class declares through RH_FIELDS (see Reflect.hpp), then the button
    // handlers it lists in reflect_handlers(FieldVisitor&). A class that lists a value
    // no field holds (a corner of a box) overrides this and calls reflect_fields first.
    void reflect(FieldVisitor& v) override {
        D& self = static_cast<D&>(*this);
        if constexpr (requires(D & d, FieldVisitor & f) { d.reflect_fields(f); }) self.reflect_fields(v);
        if constexpr (requires(D & d, FieldVisitor & f) { d.reflect_handlers(f); }) self.reflect_handlers(v);
    }

private:
    // A member inherited unchanged has the base's pointer type.
    template <auto Derived, auto Root>
    static constexpr bool overrides() {
        return !std::is_same_v<decltype(Derived), decltype(Root)>;
    }
};

}  // namespace rh
