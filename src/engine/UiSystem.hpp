#pragma once
// Pointer events on the canvases: hit-testing front to back and delivery to the
// widget (or on-screen control) under the pointer.
#include <cstdint>
#include <vector>

#include "platform/Math.hpp"
#include "platform/Ui.hpp"

namespace rh {

class World;
class GameObject;
class Component;

class UiSystem {
public:
    enum class PointerAction : std::uint8_t { Down, Move, Up };

    // Canvas units; applied at the start of the next frame.
    void queue_pointer(PointerAction action, Vec2 position, int pointer = 0);
    void dispatch_pending(World& world);
    void reset();

    // Every visible UI object, back to front.
    void draw_order(const World& world, std::vector<GameObject*>& out) const;
    // The front-most object that catches pointers at position, or nullptr.
    GameObject* hit_test(const World& world, Vec2 position) const;
    // The component that would receive a pointer at position: the first pointer
    // handler on the hit object or its ancestors.
    Component* receiver_at(const World& world, Vec2 position) const;
    Vec2 canvas_size(const World& world) const;

private:
    struct PointerEventItem {
        PointerAction action;
        Vec2 position;
        int pointer;
    };
    struct Pressed {
        int pointer = 0;
        Handle receiver;
        Vec2 last;
    };
    void append_tree(GameObject& object, std::vector<GameObject*>& out) const;

    std::vector<PointerEventItem> queue_;
    std::vector<Pressed> pressed_;
    mutable std::vector<GameObject*> scratch_;
    mutable std::vector<Component*> canvases_;
};

}  // namespace rh
