// The engine API seen by game code, over the one live World.
#include <random>

#include "engine/World.hpp"
#include "platform/Random.hpp"
#include "platform/Scene.hpp"
#include "platform/Screen.hpp"
#include "platform/Services.hpp"
#include "platform/Time.hpp"

namespace rh {

// --- scenes and objects ------------------------------------------------------

void load_scene(int build_index) { World::current().request_load(build_index); }

// An unknown name is ignored without a log line. A known one is only requested: the World swaps
// scenes at the end of the frame, so the caller's objects live on until then.
void load_scene(std::string_view name) {
    World& w = World::current();
    if (auto index = w.scene_index(name)) w.request_load(*index);
}

void reload_scene() { World::current().request_load(World::current().current_scene()); }
int current_scene_index() { return World::current().current_scene(); }
std::string_view current_scene_name() { return World::current().scene_name(World::current().current_scene()); }

GameObject& create_object(std::string_view name, GameObject* parent) { return World::current().create(name, parent); }
GameObject& instantiate(const GameObject& original, GameObject* parent) {
    return World::current().instantiate(original, parent);
}
void destroy(GameObject& object) { World::current().destroy(object); }
void destroy(Component& component) { World::current().destroy(component); }
void keep_across_scenes(GameObject& object) { World::current().keep_across_scenes(object); }
GameObject* find_object(std::string_view name) { return World::current().find(name); }
Component* find_component(std::string_view type_name) { return World::current().find_component(type_name); }
void find_components(std::string_view type_name, std::vector<Component*>& out) {
    World::current().find_components(type_name, out);
}

// --- game objects ------------------------------------------------------------

GameObject::~GameObject() = default;

// A template counts as inactive whatever its own flag says; any other object needs itself and each
// ancestor switched on.
bool GameObject::active_in_hierarchy() const {
    if (is_template_) return false;
    for (const GameObject* o = this; o != nullptr; o = o->parent()) {
        if (!o->active_self_) return false;
    }
    return true;
}

void GameObject::set_active(bool active) { World::current().set_active(*this, active); }

// The hierarchy is held by the transforms; objects only translate its links, with nullptr for a
// root.
GameObject* GameObject::parent() const {
    return transform_.parent() != nullptr ? &transform_.parent()->game_object() : nullptr;
}

GameObject* GameObject::child(std::size_t i) const {
    Transform* t = transform_.child(i);
    return t != nullptr ? &t->game_object() : nullptr;
}

// Looks at direct children only, and the first of several with the same name wins.
GameObject* GameObject::find_child(std::string_view name) const {
    for (std::size_t i = 0; i < child_count(); ++i) {
        if (child(i)->name() == name) return child(i);
    }
    return nullptr;
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
    return World::current().attach(*this, std::move(component));
}

// --- components ----------------------------------------------------------------

void Component::set_enabled(bool enabled) { World::current().set_enabled(*this, enabled); }
// The enabled flag alone is not enough: the enable step must have run, and the owner must be
// active up to its root.
bool Component::is_active_and_enabled() const {
    return enabled_ && enable_called_ && owner_ != nullptr && owner_->active_in_hierarchy();
}
// The routine belongs to this component, and the World stops it when the component is destroyed.
RoutineId Component::start_routine(Routine routine) {
    return World::current().start_routine(*this, std::move(routine));
}
void Component::stop_routine(RoutineId id) { World::current().stop_routine(id); }
void Component::stop_all_routines() { World::current().stop_routines(*this); }

// --- time ------------------------------------------------------------------------

double detail::scaled_clock() { return g_clock.time; }
double detail::real_clock() { return g_clock.unscaled_time; }

detail::ClockState detail::g_clock;

// A negative or non-finite scale is refused, and the old one stays.
void Time::set_time_scale(float scale) { World::current().set_time_scale(scale); }

// --- screen, randomness, services -------------------------------------------------

int Screen::width() { return World::current().screen().width; }
int Screen::height() { return World::current().screen().height; }
float Screen::dpi() { return World::current().screen().dpi; }

namespace {
// One generator serves every draw here. It starts from seed 1, so without a call to seed() each
// run repeats the same sequence.
std::mt19937_64& generator() {
    static std::mt19937_64 g(1);
    return g;
}
}  // namespace

void Random::seed(std::uint64_t seed) { generator().seed(seed); }

// The shift by 40 leaves 24 of 64 bits, and 16777216 is 2^24, so the largest result is
// 16777215/16777216, just under 1.
float Random::value() {
    // 24 random bits: every float in [0, 1) this can return is exact.
    return static_cast<float>(generator()() >> 40) / 16777216.0f;
}

// Rounding can bring the result up to max itself: from 1 to 2, the largest draw rounds to 2.
float Random::range(float min, float max) { return min + (max - min) * value(); }

int Random::range(int min, int max) {
    // An empty range returns min without a draw, so the random sequence does not advance.
    if (max <= min) return min;
    // Widened to 64 bits first, as max - min can overflow an int. For 3 to 7 the span is 4, and a
    // draw of 10 gives 3 + 10 % 4 = 5; max is never returned.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(generator()() % span));
}

Services& services() {
    static Services s;
    return s;
}

}  // namespace rh
