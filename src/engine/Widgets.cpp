/*
 * Gives the UI components their behaviour: handler bindings, rectangle layout, image fades, and
 * button and slider input. A binding is resolved once by name through reflection and afterwards
 * called through a stored function pointer. Pointer events delivered by UiSystem reach Button and
 * Slider, which run their binding lists in response. Layout is worked out on demand from the
 * parent chain, so hit-testing and slider dragging both see the current rectangles.
 */
#include <algorithm>

#include "engine/World.hpp"
#include "platform/GameObject.hpp"
#include "platform/Time.hpp"
#include "platform/Ui.hpp"

namespace rh {

namespace {

// Picks one handler out of those a component's reflect() reports; if a name comes up twice, the
// first one wins.
class HandlerFinder final : public SkippingVisitor {
public:
    explicit HandlerFinder(std::string_view name) : name_(name) {}
    using SkippingVisitor::visit;
    void visit_handler(std::string_view name, HandlerFn fn, HandlerArg arg) override {
        if (name == name_ && found == nullptr) {
            found = fn;
            takes = arg;
        }
    }
    HandlerFn found = nullptr;
    HandlerArg takes = HandlerArg::none;

private:
    std::string_view name_;
};

// Bindings run in list order. The list itself is walked, not a copy, so a handler must not add to
// or remove from it meanwhile.
void invoke_all(const std::vector<UiBinding>& bindings) {
    for (const UiBinding& b : bindings) b.invoke();
}

}  // namespace

void UiBinding::invoke() const {
    // The target is looked up at each call, and a binding whose target is gone does nothing.
    Component* c = target.get();
    if (c == nullptr || fn == nullptr) return;
    // The view points into this binding's string, so a handler that keeps the text must copy it.
    fn(*c, argument ? std::string_view(*argument) : std::string_view{});
}

std::optional<UiBinding> make_binding(Component& target, std::string_view handler,
                                      std::optional<std::string> argument) {
    HandlerFinder finder(handler);
    target.reflect(finder);
    if (finder.found == nullptr) return std::nullopt;
    // A bool handler is bound to one of its two values; any other text is a wiring fault.
    if (finder.takes == HandlerArg::flag && argument != "true" && argument != "false") return std::nullopt;
    // A handler that takes a string gets an empty one when the binding gives none.
    return UiBinding{Ref<Component>(&target), std::string(handler), std::move(argument), finder.found};
}

// Pins a fixed-size rectangle by its centre, offset from one anchor point. On an 800 by 600
// canvas, anchor (0.5, 0.5), size (100, 40) and offset (0, -20) span x 350 to 450 and y 260 to
// 300.
UiRect& UiRect::place(GameObject& object, Vec2 anchor, Vec2 size, Vec2 offset) {
    UiRect* r = object.get_component<UiRect>();
    if (r == nullptr) r = &object.add_component<UiRect>();
    r->anchor_min = r->anchor_max = anchor;
    r->offset_min = offset - size * 0.5f;
    r->offset_max = offset + size * 0.5f;
    return *r;
}

UiRect& UiRect::fill(GameObject& object, float margin) {
    UiRect* r = object.get_component<UiRect>();
    if (r == nullptr) r = &object.add_component<UiRect>();
    r->anchor_min = {0, 0};
    r->anchor_max = {1, 1};
    r->offset_min = {margin, margin};
    // Offsets are added to the anchors, so the far edges need a negative one to move inwards:
    // margin 8 in a 200 by 100 parent leaves 184 by 84.
    r->offset_max = {-margin, -margin};
    return *r;
}

// Measures against the nearest ancestor that has a UiRect, whose own call climbs further, or
// against the whole canvas if there is none. Nothing is cached, so a moved parent shows at the
// next call.
Rect UiRect::world_rect() const {
    Rect parent{0, 0, 0, 0};
    const Vec2 canvas = World::current().ui().canvas_size(World::current());
    parent.width = canvas.x;
    parent.height = canvas.y;
    for (const GameObject* p = game_object().parent(); p != nullptr; p = p->parent()) {
        if (const UiRect* r = p->get_component<UiRect>()) {
            parent = r->world_rect();
            break;
        }
    }
    const float x0 = parent.x + anchor_min.x * parent.width + offset_min.x;
    const float y0 = parent.y + anchor_min.y * parent.height + offset_min.y;
    const float x1 = parent.x + anchor_max.x * parent.width + offset_max.x;
    const float y1 = parent.y + anchor_max.y * parent.height + offset_max.y;
    // Offsets that cross over give a size of zero, never a negative one.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Image::cross_fade_alpha(float target, float duration, bool ignore_time_scale) {
    // Starting from the alpha shown now lets a new fade take over from a running one without a
    // jump.
    fade_from_ = fade_alpha_;
    fade_to_ = clamp01(target);
    fade_duration_ = std::max(0.0f, duration);
    fade_elapsed_ = 0.0f;
    fade_real_time_ = ignore_time_scale;
    // A zero or negative duration takes effect here, without waiting for Update().
    if (fade_duration_ <= 0.0f) fade_alpha_ = fade_to_;
}

void Image::Update() {
    if (fade_alpha_ == fade_to_) return;
    fade_elapsed_ += fade_real_time_ ? Time::unscaled_delta_time() : Time::delta_time();
    // Fading from 1 to 0 over 2 s gives 0.75 after 0.5 s. The duration test avoids dividing by
    // zero.
    fade_alpha_ = fade_duration_ <= 0.0f ? fade_to_ : lerp(fade_from_, fade_to_, fade_elapsed_ / fade_duration_);
}

// Without an argument any binding to the handler matches; with one, the binding must carry the
// same text.
bool Button::bound_to(std::string_view handler, const std::optional<std::string>& argument) const {
    for (const auto* list : {&on_click, &on_down, &on_up}) {
        for (const UiBinding& b : *list) {
            if (b.handler == handler && (!argument || b.argument == argument)) return true;
        }
    }
    return false;
}

void Button::click() {
    if (interactable) invoke_all(on_click);
}

bool Button::OnPointerDown(const PointerEvent&) {
    if (interactable) invoke_all(on_down);
    return true;
}

// UiSystem sends the up to the button that took the down, wherever the pointer is by then, and
// calls click() afterwards only if it is still over the button. So on_up runs before on_click, and
// may run without it.
bool Button::OnPointerUp(const PointerEvent&) {
    if (interactable) invoke_all(on_up);
    return true;
}

void Slider::set_value(float v) {
    const float clamped = clamp(v, min_value, max_value);
    // Compared after clamping, so pushing past an end notifies once: at 10 in a range of 0 to 10,
    // setting 12 changes nothing.
    if (clamped == value) return;
    // Stored before the bindings run, so they read the new value, and one that sets the same value
    // again returns early instead of recursing.
    value = clamped;
    invoke_all(on_value_changed);
}

void Slider::set_value_silently(float v) { value = clamp(v, min_value, max_value); }

void Slider::set_from_pointer(Vec2 position) {
    const UiRect* r = game_object().get_component<UiRect>();
    if (r == nullptr || !interactable) return;
    const Rect rect = r->world_rect();
    if (rect.width <= 0.0f) return;
    // With the rectangle at x 100 and 200 wide, a pointer at 150 is a quarter along, giving 2.5 in
    // a range of 0 to 10. Pointers beyond the edges hold the end values.
    set_value(min_value + clamp01((position.x - rect.x) / rect.width) * (max_value - min_value));
}

bool Slider::OnPointerDown(const PointerEvent& e) {
    set_from_pointer(e.position);
    return true;
}

// Uses the absolute position, not the delta, so the value cannot drift from the pointer.
bool Slider::OnDrag(const PointerEvent& e) {
    set_from_pointer(e.position);
    return true;
}

}  // namespace rh
