#include "engine/UiSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/World.hpp"
#include "platform/GameObject.hpp"

namespace rh {

namespace {

bool catches_pointer(const GameObject& o) {
    for (const auto& c : o.components()) {
        if (!c->is_active_and_enabled()) continue;
        if ((c->hooks() & Component::kPointer) != 0) return true;
        if (const auto* image = dynamic_cast<const Image*>(c.get()); image != nullptr && image->raycast_target) {
            return true;
        }
        if (const auto* text = dynamic_cast<const Text*>(c.get()); text != nullptr && text->raycast_target) {
            return true;
        }
    }
    return false;
}

Component* pointer_handler(const GameObject& o) {
    for (const auto& c : o.components()) {
        if (c->is_active_and_enabled() && (c->hooks() & Component::kPointer) != 0) return c.get();
    }
    return nullptr;
}

}  // namespace

void UiSystem::queue_pointer(PointerAction action, Vec2 position, int pointer) {
    queue_.push_back({action, position, pointer});
}

void UiSystem::reset() {
    queue_.clear();
    pressed_.clear();
    focus_ = {};
}

Vec2 UiSystem::canvas_size(const World& world) const {
    const ScreenInfo& s = const_cast<World&>(world).screen();
    const float density = s.dpi / 160.0f;
    return {static_cast<float>(s.width) / density, static_cast<float>(s.height) / density};
}

void UiSystem::append_tree(GameObject& object, std::vector<GameObject*>& out) const {
    if (!object.active_self() || object.is_destroyed()) return;
    out.push_back(&object);
    for (std::size_t i = 0; i < object.child_count(); ++i) append_tree(*object.child(i), out);
}

void UiSystem::draw_order(const World& world, std::vector<GameObject*>& out) const {
    out.clear();
    canvases_.clear();
    for (const auto& o : world.objects()) {
        if (!o->active_in_hierarchy() || o->is_destroyed()) continue;
        Canvas* canvas = o->get_component<Canvas>();
        if (canvas == nullptr || !canvas->enabled()) continue;
        // A canvas inside another canvas draws as part of it.
        bool nested = false;
        for (const GameObject* p = o->parent(); p != nullptr && !nested; p = p->parent()) {
            nested = p->get_component<Canvas>() != nullptr;
        }
        if (!nested) canvases_.push_back(canvas);
    }
    // Insertion sort: stable like std::stable_sort, but without its scratch buffer, so a
    // frame that draws the canvases allocates nothing.
    for (std::size_t i = 1; i < canvases_.size(); ++i) {
        Component* c = canvases_[i];
        const int order = static_cast<const Canvas*>(c)->sort_order;
        std::size_t j = i;
        for (; j > 0 && static_cast<const Canvas*>(canvases_[j - 1])->sort_order > order; --j)
            canvases_[j] = canvases_[j - 1];
        canvases_[j] = c;
    }
    for (Component* c : canvases_) append_tree(c->game_object(), out);
}

GameObject* UiSystem::hit_test(const World& world, Vec2 position) const {
    draw_order(world, scratch_);
    for (auto it = scratch_.rbegin(); it != scratch_.rend(); ++it) {
        GameObject* o = *it;
        const UiRect* rect = o->get_component<UiRect>();
        if (rect == nullptr || !catches_pointer(*o)) continue;
        if (rect->world_rect().contains(position)) return o;
    }
    return nullptr;
}

Component* UiSystem::receiver_at(const World& world, Vec2 position) const {
    for (GameObject* o = hit_test(world, position); o != nullptr; o = o->parent()) {
        if (Component* handler = pointer_handler(*o)) return handler;
    }
    return nullptr;
}

namespace {

// The control a focus may sit on: an enabled button that can be pressed, or a slider.
Component* focusable(const GameObject& o) {
    if (auto* b = o.get_component<Button>(); b != nullptr && b->is_active_and_enabled() && b->interactable) return b;
    if (auto* s = o.get_component<Slider>(); s != nullptr && s->is_active_and_enabled() && s->interactable) return s;
    return nullptr;
}

Rect rect_of(const Component& control) {
    const UiRect* rect = control.game_object().get_component<UiRect>();
    return rect != nullptr ? rect->world_rect() : Rect{};
}

Vec2 centre_of(const Component& control) { return rect_of(control).center(); }

// How far off to the side of a move a control lies: the gap between its span across
// the move and the span of the control moved from, none where they overlap (so a wide
// slider right below a button is the next one down, and a button below the slider too).
float off_to_the_side(const Rect& from, Vec2 dir, const Rect& r) {
    const bool vertical = std::fabs(dir.y) >= std::fabs(dir.x);
    const float from_lo = vertical ? from.x : from.y, from_hi = from_lo + (vertical ? from.width : from.height);
    const float lo = vertical ? r.x : r.y, hi = lo + (vertical ? r.width : r.height);
    return std::max({0.0f, lo - from_hi, from_lo - hi});
}

}  // namespace

bool UiSystem::reachable(const World& world, const Component& control) const {
    const UiRect* rect = control.game_object().get_component<UiRect>();
    if (rect == nullptr || !rect->enabled()) return false;
    const Rect r = rect->world_rect();
    return r.width > 0.5f && receiver_at(world, r.center()) == &control;
}

void UiSystem::focus_candidates(const World& world) const {
    candidates_.clear();
    draw_order(world, focus_order_);
    // Gathered first: the reachability test walks the draw order again.
    for (GameObject* o : focus_order_) {
        if (Component* c = focusable(*o)) candidates_.push_back({c, rect_of(*c)});
    }
    std::erase_if(candidates_, [&](const Candidate& k) { return !reachable(world, *k.control); });
}

Component* UiSystem::focus(const World& world) const {
    Component* c = world.resolve_component(focus_);
    return c != nullptr && focusable(c->game_object()) == c && reachable(world, *c) ? c : nullptr;
}

void UiSystem::move_focus(const World& world, Vec2 direction) {
    const Component* here = focus(world);
    focus_candidates(world);
    if (candidates_.empty()) {
        focus_ = {};
        return;
    }
    const Candidate* best = nullptr;
    if (here == nullptr) {
        // Reading order: the top row first, then from the left.
        for (const Candidate& k : candidates_) {
            const Vec2 c = k.rect.center(), b = best != nullptr ? best->rect.center() : Vec2{};
            if (best == nullptr || c.y < b.y - 1.0f || (std::fabs(c.y - b.y) <= 1.0f && c.x < b.x)) best = &k;
        }
    } else {
        const float len = std::sqrt(direction.x * direction.x + direction.y * direction.y);
        if (!(len > 0.0f)) return;
        const Vec2 dir{direction.x / len, direction.y / len};
        const Rect from_rect = rect_of(*here);
        const Vec2 from = from_rect.center();
        float best_score = 0.0f;
        for (const Candidate& k : candidates_) {
            if (k.control == here) continue;
            const Vec2 c = k.rect.center();
            const float along = (c.x - from.x) * dir.x + (c.y - from.y) * dir.y;
            if (along <= 1.0f) continue;
            // Only what lies that way (within about 22 degrees); straight ahead wins over
            // nearer but off to the side.
            const float off = off_to_the_side(from_rect, dir, k.rect);
            if (off > along * 0.4f) continue;
            const float score = along + 2.0f * off;
            if (best == nullptr || score < best_score) {
                best = &k;
                best_score = score;
            }
        }
        if (best == nullptr) return;  // nothing further that way: the focus stays
    }
    focus_ = Ref<Component>(best->control).handle();
}

bool UiSystem::press_focus(const World& world) {
    Component* c = focus(world);
    if (c == nullptr || dynamic_cast<Button*>(c) == nullptr) return false;
    const Vec2 at = centre_of(*c);
    queue_pointer(PointerAction::Down, at, kFocusPointer);
    queue_pointer(PointerAction::Up, at, kFocusPointer);
    return true;
}

bool UiSystem::nudge_focus(const World& world, float steps) {
    auto* slider = dynamic_cast<Slider*>(focus(world));
    if (slider == nullptr) return false;
    slider->set_value(slider->value + steps * (slider->max_value - slider->min_value) * 0.1f);
    return true;
}

void UiSystem::dispatch_pending(World& world) {
    // Handlers may queue more events (a scenario's press); those wait a frame.
    const std::size_t count = queue_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const PointerEventItem e = queue_[i];
        auto pressed =
            std::find_if(pressed_.begin(), pressed_.end(), [&](const Pressed& p) { return p.pointer == e.pointer; });
        switch (e.action) {
            case PointerAction::Down: {
                // A focused press came from the keyboard or a controller (which said so when it
                // moved the focus), a mouse click from the keyboard-and-mouse player, not a finger.
                if (e.pointer == kMousePointer)
                    world.input().note_device(Input::Device::Keyboard);
                else if (e.pointer != kFocusPointer)
                    world.input().note_touch();
                Component* receiver = receiver_at(world, e.position);
                if (pressed != pressed_.end()) pressed_.erase(pressed);
                if (receiver == nullptr) break;
                pressed_.push_back({e.pointer, Ref<Component>(receiver).handle(), e.position});
                receiver->OnPointerDown(PointerEvent{e.position, {}, e.pointer});
                break;
            }
            case PointerAction::Move: {
                if (pressed == pressed_.end()) break;
                const Vec2 delta = e.position - pressed->last;
                pressed->last = e.position;
                if (Component* receiver = world.resolve_component(pressed->receiver)) {
                    receiver->OnDrag(PointerEvent{e.position, delta, e.pointer});
                }
                break;
            }
            case PointerAction::Up: {
                if (pressed == pressed_.end()) break;
                const Handle receiver_handle = pressed->receiver;
                pressed_.erase(pressed);
                Component* receiver = world.resolve_component(receiver_handle);
                if (receiver == nullptr) break;
                receiver->OnPointerUp(PointerEvent{e.position, {}, e.pointer});
                // A click is an up over the same control that took the down.
                if (auto* button = dynamic_cast<Button*>(receiver);
                    button != nullptr && receiver_at(world, e.position) == button) {
                    button->click();
                }
                break;
            }
        }
    }
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count));
}

}  // namespace rh
