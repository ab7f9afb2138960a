/*
 * Owns the scene's objects and components and moves each component through waking, enabling,
 * disabling and destruction. Creation gives every object and component a slot handle and a number
 * from one shared counter, and that number keeps the hook lists in scene order. Activation wakes
 * and enables a tree, and a component that has already started then waits in pending_joins_ until
 * merge_pending puts it into the lists. Leaving a list only punches a hole, and destroying only
 * marks and queues, so hooks may call back in here while a list or tree is being walked. The
 * building_ flag holds all waking back while a tree is put together.
 */
#include "engine/World.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/Log.hpp"

namespace rh {

namespace {
// Set by the constructor and cleared by the destructor. While it is null every handle resolves to
// nothing.
World* g_world = nullptr;
// Shared by every world of the process, so no two live or past targets share a handle.
std::uint64_t g_next_generation = 1;

}  // namespace

// --- handles --------------------------------------------------------------

GameObject* detail::resolve_object(Handle h) { return g_world != nullptr ? g_world->resolve(h) : nullptr; }
Component* detail::resolve_component(Handle h) { return g_world != nullptr ? g_world->resolve_component(h) : nullptr; }
Handle detail::handle_of(const GameObject& object) { return object.handle_; }
Handle detail::handle_of(const Component& component) { return component.handle_; }

World::World() {
    if (g_world != nullptr) {
        std::fputs("reefhunt: only one world may live at a time\n", stderr);
        std::abort();
    }
    g_world = this;
    // The clock state is global and outlives a world, so without this reset a second world would
    // carry on from the first one's time.
    clock() = detail::ClockState{};
    objects_.reserve(4096);
    object_slots_.reserve(4096);
    component_slots_.reserve(16384);
    for (auto& list : lists_) list.reserve(16384);
    joining_.reserve(1024);
    routine_owners_.reserve(1024);
    start_queue_.reserve(1024);
    pending_joins_.reserve(1024);
}

World::~World() {
    // Runs while g_world is still set, so code reached from the teardown can still resolve handles
    // and ask for the current world.
    clear();
    g_world = nullptr;
}

World& World::current() {
    if (g_world == nullptr) {
        std::fputs("reefhunt: the engine was used before the world was made\n", stderr);
        std::abort();
    }
    return *g_world;
}

World* World::current_or_null() { return g_world; }

// Reuses the index freed last, or else grows the table. The generation is new each time, so an old
// handle cannot reach the new tenant: if index 5 is taken as generation 40, freed and taken again
// as 41, the handle {5, 40} no longer resolves.
Handle World::take_slot(std::vector<Slot>& slots, std::vector<std::uint32_t>& free, void* ptr) {
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].ptr = ptr;
    slots[index].generation = g_next_generation++;
    return Handle{index, slots[index].generation};
}

void World::free_slot(std::vector<Slot>& slots, std::vector<std::uint32_t>& free, Handle h) {
    // A stale handle is ignored, so freeing twice cannot put one index on the free list twice and
    // hand it to two owners. Generation 0 is tested apart because it would match a slot that is
    // already free.
    if (h.generation == 0 || h.index >= slots.size() || slots[h.index].generation != h.generation) return;
    slots[h.index].ptr = nullptr;
    slots[h.index].generation = 0;
    free.push_back(h.index);
}

GameObject* World::resolve(Handle h) const {
    // A handle of generation 0 can match a free slot here, but that slot's pointer is null, so the
    // answer is still null.
    if (h.index >= object_slots_.size() || object_slots_[h.index].generation != h.generation) return nullptr;
    return static_cast<GameObject*>(object_slots_[h.index].ptr);
}

Component* World::resolve_component(Handle h) const {
    if (h.index >= component_slots_.size() || component_slots_[h.index].generation != h.generation) return nullptr;
    return static_cast<Component*>(component_slots_[h.index].ptr);
}

// --- objects --------------------------------------------------------------

GameObject& World::new_object(std::string_view name, GameObject* parent, bool is_template) {
    std::unique_ptr<GameObject> object(new GameObject(name));
    GameObject& o = *object;
    o.handle_ = take_slot(object_slots_, free_objects_, &o);
    // Objects and components draw from the same counter, which never goes back, so an order number
    // is unique within the world.
    o.order_ = next_order_++;
    // Both flags pass down from the parent: anything made under a template is a template, and
    // anything made under a persistent object is persistent.
    o.is_template_ = is_template || (parent != nullptr && parent->is_template_);
    o.persistent_ = parent != nullptr && parent->persistent_;
    objects_.push_back(std::move(object));
    if (parent != nullptr) o.transform_.set_parent(&parent->transform_, false);
    return o;
}

GameObject& World::create(std::string_view name, GameObject* parent) { return new_object(name, parent, false); }

GameObject& World::create_template(std::string_view name, GameObject* parent) { return new_object(name, parent, true); }

// Owner, handle and order are in place before any hook runs, so Awake can already use them. Awake
// runs even for a component that is not enabled; only OnEnable asks for enabled_.
Component& World::attach(GameObject& object, std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = &object;
    c.handle_ = take_slot(component_slots_, free_components_, &c);
    c.order_ = next_order_++;
    object.components_.push_back(std::move(component));
    if (!building_ && object.active_in_hierarchy()) {
        wake(c);
        // Awake may have disabled the component or switched its object off, so both are asked
        // again.
        if (c.enabled_ && object.active_in_hierarchy()) enable(c);
    }
    return c;
}

namespace {

// Points every reference into the copied tree at the copy.
class RemapVisitor final : public SkippingVisitor {
public:
    RemapVisitor(const std::vector<std::pair<Handle, Handle>>& objects,
                 const std::vector<std::pair<Handle, Handle>>& components)
        : objects_(objects), components_(components) {}

    using SkippingVisitor::visit;
    // A reference to something outside the copied tree has no entry in the map and keeps pointing
    // at what the original pointed at.
    void visit(std::string_view, Ref<GameObject>& v) override { v = remap_object(v); }
    void visit(std::string_view, std::vector<Ref<GameObject>>& v) override {
        for (auto& r : v) r = remap_object(r);
    }
    void visit_component(std::string_view, ComponentRefView v) override {
        for (const auto& [from, to] : components_) {
            if (*v.handle == from) *v.handle = to;
        }
    }

private:
    Ref<GameObject> remap_object(const Ref<GameObject>& r) const {
        for (const auto& [from, to] : objects_) {
            if (r.handle() == from) return Ref<GameObject>(detail::resolve_object(to));
        }
        return r;
    }
    const std::vector<std::pair<Handle, Handle>>& objects_;
    const std::vector<std::pair<Handle, Handle>>& components_;
};

}  // namespace

// Copies in two phases: first the whole tree with its components, then the references between
// them. Copying a template gives a live object unless the new parent is itself a template.
GameObject& World::instantiate(const GameObject& original, GameObject* parent) {
    std::vector<std::pair<Handle, Handle>> object_map;
    std::vector<std::pair<Handle, Handle>> component_map;
    std::vector<Component*> copies;
    // Kept so that a call made while building_ is already set leaves it set, and leaves the waking
    // to whoever set it.
    const bool was_building = building_;
    building_ = true;  // wake nothing until every reference is remapped

    std::function<GameObject&(const GameObject&, GameObject*)> copy = [&](const GameObject& from,
                                                                          GameObject* to_parent) -> GameObject& {
        GameObject& o = new_object(from.name_, to_parent, false);
        o.is_template_ = to_parent != nullptr && to_parent->is_template_;
        o.tag_ = from.tag_;
        o.active_self_ = from.active_self_;
        o.transform_.set_local_position(from.transform_.local_position());
        o.transform_.set_local_rotation(from.transform_.local_rotation());
        o.transform_.set_local_scale(from.transform_.local_scale());
        object_map.emplace_back(from.handle_, o.handle_);
        for (const auto& c : from.components_) {
            Component& copied = attach(o, c->clone());
            component_map.emplace_back(c->handle_, copied.handle_);
            copies.push_back(&copied);
        }
        for (std::size_t i = 0; i < from.child_count(); ++i) copy(*from.child(i), &o);
        return o;
    };
    GameObject& root = copy(original, parent);
    RemapVisitor remap(object_map, component_map);
    // Waits for the complete maps, since a component may refer to a sibling that is copied after
    // it.
    for (Component* c : copies) c->reflect(remap);

    building_ = was_building;
    if (!building_ && root.active_in_hierarchy()) activate_tree(root);
    return root;
}

// Hooks run only when the effective state changes. Switching a child on under an inactive parent
// just records the flag; activate_tree finds it later, when the parent comes on.
void World::set_active(GameObject& object, bool active) {
    if (object.active_self_ == active) return;
    const bool was = object.active_in_hierarchy();
    object.active_self_ = active;
    const bool now = object.active_in_hierarchy();
    if (building_ || was == now) return;
    if (now) {
        activate_tree(object);
    } else {
        deactivate_tree(object);
    }
}

void World::activate_tree(GameObject& object) {
    // Walked by index because Awake or OnEnable may attach further components to this object and
    // move the vector's storage. Those are woken by attach itself, and the flags in wake and
    // enable make the second visit harmless.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        wake(c);
        // Awake may switch the object off again.
        if (!object.active_in_hierarchy()) return;
        if (c.enabled_) enable(c);
        if (!object.active_in_hierarchy()) return;
    }
    for (std::size_t i = 0; i < object.child_count(); ++i) {
        // A child's Awake may switch this object off again.
        if (!object.active_in_hierarchy()) return;
        GameObject* child = object.child(i);
        if (child != nullptr && child->active_self_ && !child->destroy_pending_) activate_tree(*child);
    }
}

void World::deactivate_tree(GameObject& object) {
    // OnDisable may switch off another tree: each call stops the owners it added, by position.
    const std::size_t first = routine_owners_.size();
    disable_tree(object);
    routines_.stop_owned_by_all(std::span(routine_owners_).subspan(first));
    routine_owners_.resize(first);
}

void World::disable_tree(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        // Asks enable_called_, not enabled_, so OnDisable runs only for a component whose OnEnable
        // was called.
        if (object.components_[i]->enable_called_) disable(*object.components_[i]);
    }
    for (const auto& c : object.components_) {
        // The component's own enabled_ plays no part: switching a component off leaves its
        // routines running, and they end when the object goes inactive.
        if (c->routines_ > 0) routine_owners_.push_back(c.get());
    }
    for (std::size_t i = 0; i < object.child_count(); ++i) {
        GameObject* child = object.child(i);
        if (child != nullptr && child->active_self_) disable_tree(*child);
    }
}

void World::wake(Component& c) {
    if (c.awoken_ || c.destroying_) return;
    // Set before the call, so an Awake that leads back here does not run a second time.
    c.awoken_ = true;
    c.Awake();
}

void World::enable(Component& c) {
    if (c.enable_called_ || c.destroying_) return;
    c.enable_called_ = true;
    c.OnEnable();
    if (!c.enable_called_) return;  // OnEnable switched it off again
    // A component that has not started is queued instead of joining the lists. Switching it off
    // and on again can put its handle in the queue twice, because drop_from_start_queue clears
    // only the flag.
    if (c.started_) {
        join_lists(c);
    } else if (!c.start_queued_) {
        c.start_queued_ = true;
        start_queue_.push_back(c.handle_);
    }
}

void World::disable(Component& c) {
    if (!c.enable_called_) return;
    // The flag, lists and queue are settled before the hook, so an OnDisable that enables the
    // component again is not undone afterwards.
    c.enable_called_ = false;
    leave_lists(c);
    drop_from_start_queue(c);
    c.OnDisable();
}

void World::set_enabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    if (building_ || c.owner_ == nullptr || !c.owner_->active_in_hierarchy()) return;
    if (enabled) {
        // Needed when an earlier component's Awake enables a later one that activate_tree has not
        // reached yet: its Awake must still come before its OnEnable.
        wake(c);
        enable(c);
    } else {
        disable(c);
    }
}

void World::join_lists(Component& c) {
    // Joins take effect at the start of the next pass, so no list grows while it is walked.
    const std::uint8_t hooks = c.hooks();
    const bool wants[kListCount] = {(hooks & Component::kUpdate) != 0, (hooks & Component::kFixedUpdate) != 0,
                                    (hooks & Component::kLateUpdate) != 0};
    bool any = false;
    for (int l = 0; l < kListCount; ++l) {
        if (wants[l] && !c.in_list_[l]) {
            // Set at once, though the entry arrives only with merge_pending. A component that
            // leaves before then clears it, and the merge passes over its handle.
            c.in_list_[l] = true;
            any = true;
        }
    }
    if (any) pending_joins_.push_back(c.handle_);
}

void World::leave_lists(Component& c) {
    for (int l = 0; l < kListCount; ++l) {
        if (!c.in_list_[l]) continue;
        c.in_list_[l] = false;
        auto& list = lists_[l];
        // The binary search works across holes because an emptied entry keeps its order. A join
        // that is still pending has no entry to find, and clearing the flag is enough.
        auto it = std::lower_bound(list.begin(), list.end(), c.order_,
                                   [](const ListEntry& e, std::uint64_t order) { return e.order < order; });
        if (it != list.end() && it->component == &c) {
            it->component = nullptr;
            holes_ = true;
        }
    }
}

void World::merge_pending() {
    // Holes go first: a component that left and came back still has its old entry under the same
    // order number.
    if (holes_) {
        for (auto& list : lists_) std::erase_if(list, [](const ListEntry& e) { return e.component == nullptr; });
        holes_ = false;
    }
    if (pending_joins_.empty()) return;
    for (int l = 0; l < kListCount; ++l) {
        joining_.clear();
        for (Handle h : pending_joins_) {
            Component* c = resolve_component(h);
            if (c != nullptr && c->in_list_[l]) joining_.push_back({c->order_, c});
        }
        if (joining_.empty()) continue;
        const auto by_order = [](const ListEntry& a, const ListEntry& b) { return a.order < b.order; };
        if (!std::is_sorted(joining_.begin(), joining_.end(), by_order)) {
            std::sort(joining_.begin(), joining_.end(), by_order);
        }
        // Switched off and on twice before a pass: queued twice, listed once.
        const auto same = [](const ListEntry& a, const ListEntry& b) { return a.order == b.order; };
        joining_.erase(std::unique(joining_.begin(), joining_.end(), same), joining_.end());
        // One merge from the back: a whole school switched on behind the HUD costs one pass, not one
        // shift of the list per fish, and nothing beyond the list's capacity is allocated.
        auto& list = lists_[l];
        std::size_t read = list.size();
        std::size_t add = joining_.size();
        list.resize(read + add);
        // With 2, 5, 9 in the list and 4, 7 joining, the places from the back receive 9, 7, 5, 4.
        // Then nothing is left to add and the 2 already stands where it belongs.
        for (std::size_t write = list.size(); add > 0;) {
            if (read > 0 && list[read - 1].order > joining_[add - 1].order) {
                list[--write] = list[--read];
            } else {
                list[--write] = joining_[--add];
            }
        }
    }
    pending_joins_.clear();
}

void World::drop_from_start_queue(Component& c) {
    // The queued handle stays and is skipped when its turn comes.
    c.start_queued_ = false;
}

// Marks the whole subtree at once, so searches and activation pass over it from now on, but queues
// only the root. Its hooks and memory are dealt with later.
void World::destroy(GameObject& object) {
    if (object.destroy_pending_) return;
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.destroy_pending_ = true;
        for (std::size_t i = 0; i < o.child_count(); ++i) mark(*o.child(i));
    };
    mark(object);
    destroy_queue_.push_back(object.handle_);
}

void World::destroy(Component& component) {
    if (component.destroying_) return;
    component_destroy_queue_.push_back(component.handle_);
    // From here wake and enable do nothing for this component, searches skip it, and it can start
    // no new routine.
    component.destroying_ = true;
}

void World::destroy_now(GameObject& object) {
    // Brings OnDisable before OnDestroy for the whole tree while its children are still attached.
    if (object.active_in_hierarchy()) deactivate_tree(object);
    // Children first, so a parent's OnDestroy can still see nothing of its dead children.
    while (object.child_count() > 0) destroy_now(*object.child(object.child_count() - 1));
    for (auto& c : object.components_) {
        c->destroying_ = true;
        routines_.stop_owned_by(*c);
        // A component that was never woken gets no OnDestroy. The handle is freed only after the
        // hook, so it still resolves inside it.
        if (c->awoken_) c->OnDestroy();
        // The lists hold raw pointers, so none may remain once the component's memory goes.
        leave_lists(*c);
        drop_from_start_queue(*c);
        free_slot(component_slots_, free_components_, c->handle_);
    }
    // Detaching shrinks the parent's child count, which is what ends the parent's loop over its
    // children.
    object.transform_.set_parent(nullptr, false);
    free_slot(object_slots_, free_objects_, object.handle_);
    // Erasing here would make tearing down a scene quadratic; the pass sweeps them all at once.
    object.destroy_pending_ = true;
    object.removed_ = true;
    removed_objects_ = true;
}

// The memory of destroyed objects is released here, so no raw pointer to one may be used
// afterwards, and objects_ must not be under iteration. The remaining objects keep their order.
void World::sweep_removed_objects() {
    if (!removed_objects_) return;
    removed_objects_ = false;
    std::erase_if(objects_, [](const auto& o) { return o->removed_; });
}

// Marks the children that exist now; those created later under the object inherit the flag in
// new_object.
void World::keep_across_scenes(GameObject& object) {
    if (object.parent() != nullptr) {
        log_line("only root objects can be kept across scenes: " + object.name());
        return;
    }
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.persistent_ = true;
        for (std::size_t i = 0; i < o.child_count(); ++i) mark(*o.child(i));
    };
    mark(object);
}

// Returns the first match in creation order, inactive objects included.
GameObject* World::find(std::string_view name) const {
    for (const auto& o : objects_) {
        if (!o->is_template_ && !o->destroy_pending_ && o->name_ == name) return o.get();
    }
    return nullptr;
}

// An active and enabled match wins over an earlier inactive one; without any, the first inactive
// match is returned.
Component* World::find_component(std::string_view type_name) const {
    Component* any = nullptr;
    for (const auto& o : objects_) {
        if (o->is_template_ || o->destroy_pending_) continue;
        for (const auto& c : o->components_) {
            if (c->destroying_ || c->type_name() != type_name) continue;
            if (c->is_active_and_enabled()) return c.get();
            if (any == nullptr) any = c.get();
        }
    }
    return any;
}

// Appends to out without clearing it, and includes inactive and disabled components.
void World::find_components(std::string_view type_name, std::vector<Component*>& out) const {
    for (const auto& o : objects_) {
        if (o->is_template_ || o->destroy_pending_) continue;
        for (const auto& c : o->components_) {
            if (!c->destroying_ && c->type_name() == type_name) out.push_back(c.get());
        }
    }
}

std::size_t World::live_component_count(std::string_view type_name) const {
    std::vector<Component*> found;
    find_components(type_name, found);
    return found.size();
}

RoutineId World::start_routine(Component& owner, Routine routine) {
    // A routine cannot run on an inactive object; it is dropped (and freed) at once.
    if (owner.owner_ == nullptr || !owner.owner_->active_in_hierarchy() || owner.destroying_) return {};
    return routines_.start(owner, std::move(routine), clocks());
}

}  // namespace rh
