#include "engine/UiSystem.hpp"

#include <algorithm>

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
        for (; j > 0 && static_cast<const Canvas*>(canvases_[j - 1])->sort_order > order; --j) canvases_[j] = canvases_[j - 1];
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

void UiSystem::dispatch_pending(World& world) {
    // Handlers may queue more events (a scenario's press); those wait a frame.
    const std::size_t count = queue_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const PointerEventItem e = queue_[i];
        auto pressed = std::find_if(pressed_.begin(), pressed_.end(),
                                    [&](const Pressed& p) { return p.pointer == e.pointer; });
        switch (e.action) {
            case PointerAction::Down: {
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
