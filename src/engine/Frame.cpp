// The frame loop, clocks and scene loading of the World.
#include <algorithm>
#include <cmath>

#include "engine/World.hpp"
#include "platform/Log.hpp"

namespace rh {

RoutineScheduler::Clocks World::clocks() const { return {clock().time, clock().unscaled_time, clock().frame}; }

// Zero is allowed and acts as a pause: Update still runs with a delta of 0, while scaled time and
// the fixed-step accumulator stop growing.
void World::set_time_scale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) {
        log_line("time scale refused: not a finite value of 0 or more");
        return;
    }
    clock().time_scale = scale;
}

// Calls one hook on the components of a list. The count is taken before the first call, so an
// entry appended by a hook waits for the next run; a null entry is a hole and is skipped.
template <void (Component::*Hook)()>
void World::run_list(List list) {
    merge_pending();
    auto& components = lists_[list];
    ++iterating_;
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components[i].component;
        if (c != nullptr) (c->*Hook)();
    }
    --iterating_;
}

// Runs one frame in a fixed order: clocks, input, UI calls, starts, fixed steps, Update, routines,
// LateUpdate, then destruction and any scene change. Game code leans on this order; a routine, for
// instance, sees what Update did in the same frame.
void World::step(double real_dt) {
    detail::ClockState& c = clock();
    ++c.frame;
    c.unscaled_delta = static_cast<float>(real_dt);
    c.unscaled_time += real_dt;
    const double scaled = real_dt * static_cast<double>(c.time_scale);
    const float frame_delta = static_cast<float>(scaled);
    c.delta = frame_delta;
    c.time += scaled;
    // A light low-pass: steady frames read their exact length.
    c.smooth_delta = c.frame == 1 ? frame_delta : c.smooth_delta + (frame_delta - c.smooth_delta) * 0.2f;

    input_.begin_frame(c.frame);
    ui_.dispatch_pending(*this);
    run_starts();

    fixed_accumulator_ += scaled;
    int steps = 0;
    // The small slack lets a sum that rounding left just short of a step still take it. If a step
    // were 0.02 s, a 0.05 s frame would run two and carry 0.01 s over.
    while (fixed_accumulator_ >= kFixedStep - 1e-9 && steps < kMaxStepsPerFrame) {
        fixed_accumulator_ -= kFixedStep;
        ++steps;
        ++c.physics_steps;
        // Code in FixedUpdate reads the step length as its delta; the frame's own value is put
        // back before Start or Update can read it.
        c.delta = static_cast<float>(kFixedStep);
        input_.begin_step();
        run_list<&Component::FixedUpdate>(kFixedList);
        input_.end_step();
        c.delta = frame_delta;
        // What a fixed step enabled gets its Start before the next step or Update.
        run_starts();
    }
    // Past the bound the simulation lets time slip instead of spiralling.
    if (steps == kMaxStepsPerFrame) fixed_accumulator_ = std::min(fixed_accumulator_, kFixedStep);

    run_list<&Component::Update>(kUpdateList);
    routines_.tick(clocks());
    run_list<&Component::LateUpdate>(kLateList);
    end_of_frame();
}

void World::run_starts() {
    // Start may enable more components; they start in this same sweep.
    for (std::size_t i = 0; i < start_queue_.size(); ++i) {
        // The queue holds handles, since a component may be gone before its turn.
        Component* c = resolve_component(start_queue_[i]);
        if (c == nullptr || !c->start_queued_) continue;
        c->start_queued_ = false;
        if (c->started_ || !c->enable_called_) continue;
        // Set before the call, so nothing Start does can make it run twice.
        c->started_ = true;
        c->Start();
        // Start may have disabled or destroyed its component, so it joins the update lists only if
        // still enabled. Joining here also keeps Update from running before Start.
        if (c->enable_called_ && !c->destroying_) join_lists(*c);
    }
    start_queue_.clear();
}

void World::end_of_frame() {
    end_of_frame_destroys();
    if (pending_scene_ >= 0) {
        const int index = pending_scene_;
        // Cleared before loading, so a load requested while the new scene is built or woken is
        // kept for the end of the next frame.
        pending_scene_ = -1;
        load_now(index);
    }
}

void World::end_of_frame_destroys() {
    // Components first, then whole objects; destroying may queue more. The queues hold
    // handles: something queued may already have gone with its owner or its parent.
    while (!component_destroy_queue_.empty() || !destroy_queue_.empty()) {
        // The swap leaves an empty queue for callbacks to fill while this batch is walked; the
        // outer loop then picks up what they added.
        destroying_components_.swap(component_destroy_queue_);
        for (Handle h : destroying_components_) {
            Component* c = resolve_component(h);
            if (c == nullptr) continue;
            GameObject& owner = *c->owner_;
            // Order matters: the component is disabled and its routines stopped before OnDestroy,
            // and it leaves the lists and queue before its handle is freed. The erase at the end
            // deletes it, so nothing may use c afterwards.
            if (c->enable_called_) disable(*c);
            routines_.stop_owned_by(*c);
            if (c->awoken_) c->OnDestroy();
            leave_lists(*c);
            drop_from_start_queue(*c);
            free_slot(component_slots_, free_components_, c->handle_);
            std::erase_if(owner.components_, [c](const auto& p) { return p.get() == c; });
        }
        destroying_components_.clear();
        destroying_objects_.swap(destroy_queue_);
        for (Handle h : destroying_objects_) {
            if (GameObject* o = resolve(h)) destroy_now(*o);
        }
        destroying_objects_.clear();
    }
    sweep_removed_objects();
}

void World::register_scene(std::string name, SceneBuilder build) {
    scenes_.push_back(Scene{std::move(name), std::move(build)});
}

std::optional<int> World::scene_index(std::string_view name) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].name == name) return static_cast<int>(i);
    }
    return std::nullopt;
}

std::string_view World::scene_name(int index) const {
    if (index < 0 || index >= scene_count()) return {};
    return scenes_[static_cast<std::size_t>(index)].name;
}

// Only records the index; the load happens at the end of the frame. A later valid request in the
// same frame replaces an earlier one.
bool World::request_load(int index) {
    if (index < 0 || index >= scene_count()) {
        log_line("no scene with build index " + std::to_string(index));
        return false;
    }
    pending_scene_ = index;
    return true;
}

void World::unload_scene_objects() {
    // Roots in reverse scene order, so later objects go first.
    std::vector<Handle> roots;
    for (const auto& o : objects_) {
        // Persistence is read from the root alone, so a persistent flag on a child does not keep
        // it.
        if (o->parent() == nullptr && !o->persistent_) roots.push_back(o->handle_);
    }
    destroy_roots(roots);
}

void World::destroy_roots(const std::vector<Handle>& roots) {
    // Later objects go first; an OnDestroy may already have taken one of them, and what
    // those callbacks queue for destruction must not outlive the objects it names.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        if (GameObject* o = resolve(*it)) destroy_now(*o);
    }
    end_of_frame_destroys();
}

void World::load_now(int index) {
    if (index < 0 || index >= scene_count()) return;
    unload_scene_objects();
    current_scene_ = index;
    // Taken after the unload, so objects kept from before lie below this index and are not woken
    // again.
    const std::size_t first_new = objects_.size();
    building_ = true;
    scenes_[static_cast<std::size_t>(index)].build();
    building_ = false;
    finish_build(first_new);
}

void World::finish_build(std::size_t first_new_object) {
    // Every object of the scene exists and every reference is set: now wake them in scene order.
    std::vector<GameObject*> roots;
    // Roots are collected before any is woken, because waking runs game code that may add objects
    // to this list. Templates stay asleep.
    for (std::size_t i = first_new_object; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (o->parent() == nullptr && !o->is_template_) roots.push_back(o);
    }
    for (GameObject* root : roots) {
        // Waking an earlier root may have destroyed or switched off this one.
        if (resolve(root->handle_) == root && root->active_in_hierarchy()) activate_tree(*root);
    }
}

void World::application_pause(bool paused) {
    // Indexed loops that reread the size, since a callback may add objects or components and so
    // move the storage.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (!o.active_in_hierarchy()) continue;
        for (std::size_t k = 0; k < o.components_.size(); ++k) {
            if (o.components_[k]->enable_called_) o.components_[k]->OnApplicationPause(paused);
        }
    }
}

void World::application_quit() {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (!o.active_in_hierarchy()) continue;
        for (std::size_t k = 0; k < o.components_.size(); ++k) {
            if (o.components_[k]->enable_called_) o.components_[k]->OnApplicationQuit();
        }
    }
}

// Unlike a scene change, this destroys persistent objects too. Destruction comes first because its
// callbacks may still queue work or start routines, which the resets below then drop. Registered
// scenes stay and can be loaded again.
void World::clear() {
    std::vector<Handle> roots;
    for (const auto& o : objects_) {
        if (o->parent() == nullptr) roots.push_back(o->handle_);
    }
    destroy_roots(roots);
    routines_.stop_all();
    destroy_queue_.clear();
    component_destroy_queue_.clear();
    start_queue_.clear();
    pending_joins_.clear();
    for (auto& list : lists_) list.clear();
    holes_ = false;
    current_scene_ = -1;
    pending_scene_ = -1;
    clock() = detail::ClockState{};
    fixed_accumulator_ = 0.0;
    input_.reset();
    ui_.reset();
}

}  // namespace rh
