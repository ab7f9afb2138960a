/*
 * Fills the world with objects that load the frame loop evenly. A working object turns, bobs and
 * runs a timed coroutine, while an idle one only counts its calls; both carry three components,
 * and the working scene adds one shared text.
 */
#include "support/BusyScene.hpp"

#include <charconv>
#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/Time.hpp"
#include "platform/Ui.hpp"

namespace rh::test {

namespace {

class Spinner : public Behaviour<Spinner> {
public:
    static constexpr std::string_view kTypeName = "Spinner";
    float speed = 45.0f;  // degrees per second at 60 frames a second
    // The step is worked out once, so later changes to speed have no effect. At 45 it is 0.75
    // degrees per Update, whatever the frame time.
    void Start() override { step_ = angle_axis(speed / 60.0f, kWorldUp); }
    void Update() override { transform().rotate_local(step_); }

private:
    Quat step_;
};

class Bobber : public Behaviour<Bobber> {
public:
    static constexpr std::string_view kTypeName = "Bobber";
    float phase = 0.0f;
    void FixedUpdate() override {
        // A triangle wave between -0.5 and 0.5, one cycle every two seconds.
        phase += Time::delta_time();
        // Subtracting the period rather than setting zero keeps the remainder, so the cycle does
        // not drift.
        if (phase >= 2.0f) phase -= 2.0f;
        Vec3 p = transform().local_position();
        // Phase 0 gives 0.5, phase 1 gives -0.5 and phase 1.5 gives 0.
        p.y = std::fabs(phase - 1.0f) - 0.5f;
        transform().set_local_position(p);
    }
};

class Counter : public Behaviour<Counter> {
public:
    static constexpr std::string_view kTypeName = "Counter";
    int ticks = 0;
    Text* label = nullptr;
    void Start() override { start_routine(tick()); }
    void LateUpdate() override {
        // The builder gives a label to the first object's counter alone; the others only tick.
        if (label == nullptr) return;
        // An int needs at most 11 characters, so the conversion always fits and needs no heap.
        char buf[16];
        const auto end = std::to_chars(buf, buf + sizeof buf, ticks).ptr;
        label->set_text(std::string_view(buf, static_cast<std::size_t>(end - buf)));
    }

private:
    Routine tick() {
        for (;;) {
            co_await wait_seconds(0.25);
            ++ticks;
        }
    }
};

// Three hooks that only count, one per per-step list.
class Tally : public Behaviour<Tally> {
public:
    static constexpr std::string_view kTypeName = "Tally";
    int calls = 0;
    void Update() override { ++calls; }
    void FixedUpdate() override { ++calls; }
    void LateUpdate() override { ++calls; }
};

}  // namespace

std::size_t build_busy_scene(std::size_t objects, bool with_work) {
    if (!with_work) {
        for (std::size_t i = 0; i < objects; ++i) {
            GameObject& o = create_object("Idle");
            for (int k = 0; k < 3; ++k) o.add_component<Tally>();
        }
        return objects * 3;
    }
    GameObject& hud = create_object("Hud");
    Text& text = hud.add_component<Text>();
    text.text.reserve(32);
    for (std::size_t i = 0; i < objects; ++i) {
        GameObject& o = create_object("Busy");
        // Rows of 40: object 85 stands at x = 5, z = 2.
        o.transform().set_local_position({static_cast<float>(i % 40), 0.0f, static_cast<float>(i / 40)});
        o.add_component<Spinner>().speed = 10.0f + static_cast<float>(i % 7);
        o.add_component<Bobber>().phase = static_cast<float>(i) * 0.1f;
        o.add_component<Counter>().label = i == 0 ? &text : nullptr;
    }
    return objects * 3 + 1;
}

}  // namespace rh::test
