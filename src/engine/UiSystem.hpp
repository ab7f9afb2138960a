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

    // Keyboard and controller navigation: one control, a button or a slider that a tap at
    // its centre would reach, holds the focus. The first move only shows where it is
    // (the top-left-most control); later ones go to the nearest control that way.
    static constexpr int kFocusPointer = 31;              // the pointer a focused press arrives as
    static constexpr int kMousePointer = 30;              // a real mouse's: the keyboard-and-mouse player's
    Component* focus(const World& world) const;           // nullptr when nothing reachable has it
    void move_focus(const World& world, Vec2 direction);  // canvas axes: +y is down
    // A tap at the focused button's centre, through the same hit-testing as a finger;
    // false when no button has the focus.
    bool press_focus(const World& world);
    // A focused slider moves by steps tenths of its range; false when no slider has the focus.
    bool nudge_focus(const World& world, float steps);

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
    // The controls the focus may take now, with their centres.
    void focus_candidates(const World& world) const;
    struct Candidate {
        Component* control;
        Rect rect;
    };
    bool reachable(const World& world, const Component& control) const;

    std::vector<PointerEventItem> queue_;
    std::vector<Pressed> pressed_;
    mutable std::vector<GameObject*> scratch_;
    mutable std::vector<Component*> canvases_;
    mutable std::vector<GameObject*> focus_order_;
    mutable std::vector<Candidate> candidates_;
    Handle focus_;
};

}  // namespace rh
