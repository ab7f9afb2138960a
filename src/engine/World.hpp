#pragma once
// The live game: every scene object and component, their handles and lifecycle,
// the frame loop, clocks, routines, scenes, input and user interface.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/InputSystem.hpp"
#include "engine/RoutineScheduler.hpp"
#include "engine/UiSystem.hpp"
#include "platform/GameObject.hpp"
#include "platform/Time.hpp"

namespace rh {

struct ScreenInfo {
    int width = 1920;
    int height = 1080;
    float dpi = 480.0f;
};

class World {
public:
    static constexpr double kFixedStep = 0.02;
    static constexpr int kMaxStepsPerFrame = 8;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The one live world (the engine API's free functions act on it).
    static World& current();
    static World* current_or_null();

    // Scenes, by build index in registration order.
    using SceneBuilder = std::function<void()>;
    void register_scene(std::string name, SceneBuilder build);
    int scene_count() const { return static_cast<int>(scenes_.size()); }
    std::optional<int> scene_index(std::string_view name) const;
    std::string_view scene_name(int index) const;
    // Loads at the end of the current frame; the last request wins.
    bool request_load(int index);
    // Loads at once (start-up and tests).
    void load_now(int index);
    int current_scene() const { return current_scene_; }
    bool load_pending() const { return pending_scene_ >= 0; }

    // Objects.
    GameObject& create(std::string_view name, GameObject* parent);
    // A template lives in the scene but is never active; instantiate copies it.
    GameObject& create_template(std::string_view name, GameObject* parent = nullptr);
    GameObject& instantiate(const GameObject& original, GameObject* parent);
    Component& attach(GameObject& object, std::unique_ptr<Component> component);
    void set_active(GameObject& object, bool active);
    void set_enabled(Component& component, bool enabled);
    void destroy(GameObject& object);
    void destroy(Component& component);
    void keep_across_scenes(GameObject& object);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    GameObject* find(std::string_view name) const;
    Component* find_component(std::string_view type_name) const;
    void find_components(std::string_view type_name, std::vector<Component*>& out) const;
    std::size_t live_component_count(std::string_view type_name) const;

    GameObject* resolve(Handle h) const;
    Component* resolve_component(Handle h) const;

    // One frame of real_dt seconds.
    void step(double real_dt);
    void application_pause(bool paused);
    void application_quit();
    // Everything goes, persistent objects too (a fresh start of the game).
    void clear();

    RoutineId start_routine(Component& owner, Routine routine);
    void stop_routine(RoutineId id) { routines_.stop(id); }
    void stop_routines(const Component& owner) { routines_.stop_owned_by(owner); }
    std::size_t running_routines() const { return routines_.running_count(); }

    // Clocks.
    double time() const { return clock().time; }
    double unscaled_time() const { return clock().unscaled_time; }
    float delta_time() const { return clock().delta; }
    float unscaled_delta_time() const { return clock().unscaled_delta; }
    float smooth_delta_time() const { return clock().smooth_delta; }
    float time_scale() const { return clock().time_scale; }
    void set_time_scale(float scale);
    std::uint64_t frame_count() const { return clock().frame; }
    std::uint64_t physics_steps() const { return clock().physics_steps; }

    InputSystem& input() { return input_; }
    UiSystem& ui() { return ui_; }
    ScreenInfo& screen() { return screen_; }

private:
    enum List : int { kUpdateList, kFixedList, kLateList, kListCount };
    struct Slot {
        void* ptr = nullptr;
        std::uint64_t generation = 0;  // 0 while free
    };
    struct Scene {
        std::string name;
        SceneBuilder build;
    };

    Handle take_slot(std::vector<Slot>& slots, std::vector<std::uint32_t>& free, void* ptr);
    static void free_slot(std::vector<Slot>& slots, std::vector<std::uint32_t>& free, Handle h);
    GameObject& new_object(std::string_view name, GameObject* parent, bool is_template);
    void activate_tree(GameObject& object);
    void deactivate_tree(GameObject& object);
    void disable_tree(GameObject& object);  // deactivate_tree's walk; collects routine owners
    void wake(Component& c);
    void enable(Component& c);
    void disable(Component& c);
    void join_lists(Component& c);
    void leave_lists(Component& c);
    void drop_from_start_queue(Component& c);
    void run_starts();
    template <void (Component::*Hook)()>
    void run_list(List list);
    void merge_pending();
    void destroy_now(GameObject& object);
    void sweep_removed_objects();
    void end_of_frame();
    void end_of_frame_destroys();
    void destroy_roots(const std::vector<Handle>& roots);
    void unload_scene_objects();
    void finish_build(std::size_t first_new_object);
    RoutineScheduler::Clocks clocks() const;

    std::vector<Scene> scenes_;
    int current_scene_ = -1;
    int pending_scene_ = -1;
    bool building_ = false;

    std::vector<std::unique_ptr<GameObject>> objects_;  // scene order
    bool removed_objects_ = false;                      // some in objects_ wait for the sweep
    std::vector<Slot> object_slots_, component_slots_;
    std::vector<std::uint32_t> free_objects_, free_components_;
    std::uint64_t next_order_ = 1;

    // Sorted by scene order; a leaving component leaves a hole (null) until the next pass.
    struct ListEntry {
        std::uint64_t order;
        Component* component;
    };
    std::vector<ListEntry> lists_[kListCount];
    std::vector<ListEntry> joining_;          // scratch of merge_pending
    std::vector<Component*> routine_owners_;  // scratch of deactivate_tree
    // Handles, so a component destroyed while queued simply reads empty.
    std::vector<Handle> pending_joins_;
    std::vector<Handle> start_queue_;
    std::vector<Handle> destroy_queue_;
    std::vector<Handle> component_destroy_queue_;
    std::vector<Handle> destroying_objects_, destroying_components_;  // the batch being destroyed
    int iterating_ = 0;
    bool holes_ = false;

    RoutineScheduler routines_;
    InputSystem input_;
    UiSystem ui_;
    ScreenInfo screen_;

    // The clocks live where Time reads them inline; one world at a time owns them.
    static detail::ClockState& clock() { return detail::g_clock; }
    double fixed_accumulator_ = 0.0;
};

}  // namespace rh
