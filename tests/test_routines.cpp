/*
 * Checks how coroutines started by a component wait, and what ends them early. A Waiter marks its
 * progress on both sides of one wait, and the tests step the world frame by frame and compare that
 * mark with the world's count of running routines. Scaled waits follow the time scale while real
 * ones ignore it. Switching off or destroying the object, or one above it, drops the routine for
 * good.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/World.hpp"
#include "platform/Scene.hpp"
#include "platform/Time.hpp"

namespace rh {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Starts one routine on enable and records how far it got.
class Waiter : public Behaviour<Waiter> {
public:
    static constexpr std::string_view kTypeName = "Waiter";
    enum class Kind { Scaled, Real, Frames } kind = Kind::Scaled;
    double seconds = 1.0;
    // The value is 0 before the routine starts, 1 while it waits and 2 once the wait is over.
    int reached = 0;
    double finished_at = -1.0;

    void go() { start_routine(run()); }

private:
    Routine run() {
        // This runs inside start_routine(), before any frame is stepped, so go() returns with
        // reached already at 1.
        reached = 1;
        if (kind == Kind::Scaled) co_await wait_seconds(seconds);
        if (kind == Kind::Real) co_await wait_real_seconds(seconds);
        if (kind == Kind::Frames) {
            co_await next_frame();
            co_await next_frame();
        }
        reached = 2;
        // Unscaled time is recorded because scaled time hardly moves under a frozen scale and
        // could not show when a real wait ended.
        finished_at = World::current().unscaled_time();
    }
};

struct Fixture {
    World world;
    GameObject& object = create_object("o");
    Waiter& waiter = object.add_component<Waiter>();
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }
};

// At 60 frames a second two seconds are 120 frames, so the routine still waits after 119 and ends
// on the next. A zero wait still takes one frame, and two next_frame() waits take two.
TEST(Routines, RunToTheFirstWaitAtOnceThenResumeWhenItEnds) {
    struct Case {
        const char* name;
        Waiter::Kind kind;
        double seconds;
        int frames_before_done;  // still waiting after this many frames
    };
    const Case cases[] = {
        {"two scaled seconds", Waiter::Kind::Scaled, 2.0, 119},
        {"two real seconds", Waiter::Kind::Real, 2.0, 119},
        {"zero seconds still waits a frame", Waiter::Kind::Scaled, 0.0, 0},
        {"two frames", Waiter::Kind::Frames, 0.0, 1},
    };
    for (const Case& tc : cases) {
        Fixture f;
        f.waiter.kind = tc.kind;
        f.waiter.seconds = tc.seconds;
        f.waiter.go();
        EXPECT_EQ(f.waiter.reached, 1) << tc.name;
        f.frames(tc.frames_before_done);
        EXPECT_EQ(f.waiter.reached, 1) << tc.name;
        f.frames(tc.kind == Waiter::Kind::Frames ? 1 : 1);
        EXPECT_EQ(f.waiter.reached, 2) << tc.name;
        // A routine that ran to its end must also leave the world's count, not just set its mark.
        EXPECT_EQ(f.world.running_routines(), 0u) << tc.name;
    }
}

TEST(Routines, ScaledWaitsFreezeWhileRealWaitsRun) {
    Fixture f;
    Waiter& real = f.object.add_component<Waiter>();
    real.kind = Waiter::Kind::Real;
    f.waiter.kind = Waiter::Kind::Scaled;
    f.world.set_time_scale(Time::kFrozen);
    f.waiter.go();
    real.go();
    f.frames(60 * 10);
    EXPECT_EQ(real.reached, 2);
    // A wait can end only when a frame is stepped, so the finish may be up to one frame past the
    // full second.
    EXPECT_NEAR(real.finished_at, 1.0, kFrame + 1e-9);
    EXPECT_EQ(f.waiter.reached, 1) << "ten real seconds are one microsecond of scaled time";
    f.world.set_time_scale(1.0f);
    // One second is 60 frames, and the extra one absorbs rounding in the summed time.
    f.frames(61);
    EXPECT_EQ(f.waiter.reached, 2);
}

TEST(Routines, StopWhenTheirObjectIsDeactivatedOrDestroyed) {
    struct Case {
        const char* name;
        std::function<void(Fixture&)> act;
    };
    const Case cases[] = {
        {"object deactivated", [](Fixture& f) { f.object.set_active(false); }},
        {"parent deactivated",
         [](Fixture& f) {
             GameObject& parent = create_object("parent");
             f.object.transform().set_parent(&parent.transform());
             parent.set_active(false);
         }},
        {"object destroyed", [](Fixture& f) { destroy(f.object); }},
        {"component destroyed", [](Fixture& f) { destroy(f.waiter); }},
        {"stopped by hand", [](Fixture& f) { f.waiter.stop_all_routines(); }},
    };
    for (const Case& tc : cases) {
        Fixture f;
        f.waiter.go();
        // The routine has to be alive and waiting first, or a count of zero later would prove
        // nothing.
        f.frames(1);
        ASSERT_EQ(f.world.running_routines(), 1u) << tc.name;
        const int reached = f.waiter.reached;
        tc.act(f);
        // These 120 frames are twice the Waiter's default wait of one second, so a routine that
        // had survived would reach 2 by now.
        f.frames(120);
        EXPECT_EQ(f.world.running_routines(), 0u) << tc.name;
        // After a destroy the waiter may no longer exist, so its mark is not read in those two
        // cases. Comparing through string_view compares the text and not the pointers.
        if (tc.name != std::string_view("object destroyed") && tc.name != std::string_view("component destroyed")) {
            EXPECT_EQ(f.waiter.reached, reached) << tc.name;
        }
    }
}

// Switches another tree off from its own OnDisable.
class ChainOff : public Behaviour<ChainOff> {
public:
    static constexpr std::string_view kTypeName = "ChainOff";
    Ref<GameObject> next;
    // This runs while the first tree is still being switched off, so a second deactivation starts
    // inside the first.
    void OnDisable() override { set_active(next, false); }
};

TEST(Routines, AWholeTreeSwitchedOffStopsEveryRoutineInIt) {
    World world;
    GameObject& root = create_object("root");
    GameObject& other = create_object("other");  // switched off from inside the first walk
    root.add_component<ChainOff>().next = Ref<GameObject>(other);
    std::vector<Waiter*> waiters;
    for (GameObject* parent : {&root, &other}) {
        for (int i = 0; i < 3; ++i) {
            GameObject& child = create_object("child", parent);
            waiters.push_back(&child.add_component<Waiter>());
            waiters.push_back(&create_object("grandchild", &child).add_component<Waiter>());
        }
    }
    GameObject& bystander = create_object("bystander");
    Waiter& left_running = bystander.add_component<Waiter>();
    for (Waiter* w : waiters) w->go();
    left_running.go();
    world.step(kFrame);
    // Two trees of three children, each with a grandchild, make 12 waiters, and the bystander
    // makes 13.
    ASSERT_EQ(world.running_routines(), waiters.size() + 1);
    root.set_active(false);
    // The count is read with no frame stepped in between, so both trees must have stopped their
    // routines by the time set_active() returns.
    EXPECT_EQ(world.running_routines(), 1u);
    for (int i = 0; i < 120; ++i) world.step(kFrame);
    for (Waiter* w : waiters) EXPECT_EQ(w->reached, 1);
    EXPECT_EQ(left_running.reached, 2) << "a routine outside the trees runs on";
}

TEST(Routines, ReactivatingDoesNotResumeAStoppedRoutine) {
    Fixture f;
    f.waiter.go();
    f.object.set_active(false);
    f.object.set_active(true);
    // The 200 frames are over three seconds, well past the one second wait, so a resumed routine
    // would have shown itself.
    f.frames(200);
    EXPECT_EQ(f.waiter.reached, 1);
}

TEST(Routines, CannotStartOnAnInactiveObject) {
    Fixture f;
    f.object.set_active(false);
    f.waiter.go();
    // A mark of 0 means that not even the part before the first wait ran.
    EXPECT_EQ(f.waiter.reached, 0);
    EXPECT_EQ(f.world.running_routines(), 0u);
}

}  // namespace
}  // namespace rh
