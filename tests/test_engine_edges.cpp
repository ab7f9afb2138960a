// The engine under the awkward orders a game produces: destroying while destroying,
// callbacks that reach across a scene load, routines that end their own object.
#include <gtest/gtest.h>

#include <string>

#include "engine/World.hpp"
#include "platform/Scene.hpp"

namespace rh {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Destroys its target when it is destroyed itself.
class Taker : public Behaviour<Taker> {
public:
    static constexpr std::string_view kTypeName = "Taker";
    Ref<GameObject> target;
    void OnDestroy() override {
        if (GameObject* t = target.get()) destroy(*t);
    }
};

TEST(EngineEdges, DestroyingAChildOfAnObjectAlreadyQueued) {
    World world;
    GameObject& parent = create_object("parent");
    destroy(parent);
    GameObject& late = create_object("late", &parent);
    destroy(late);
    Ref<GameObject> late_ref(&late);
    world.step(kFrame);
    EXPECT_FALSE(late_ref);
    EXPECT_EQ(world.objects().size(), 0u);
}

TEST(EngineEdges, OnDestroyReachingAcrossASceneLoad) {
    World world;
    world.register_scene("a", [] {
        GameObject& first = create_object("first");
        GameObject& second = create_object("second");
        GameObject& keeper = create_object("keeper");
        keep_across_scenes(keeper);
        // Roots go in reverse order, so "second" goes first and asks for both others.
        Taker& t = second.add_component<Taker>();
        t.target = &first;
        create_object("third").add_component<Taker>().target = &keeper;
    });
    world.register_scene("b", [] { create_object("b"); });
    world.load_now(0);
    world.step(kFrame);
    load_scene(1);
    world.step(kFrame);
    world.step(kFrame);
    EXPECT_EQ(find_object("first"), nullptr);
    EXPECT_EQ(find_object("keeper"), nullptr) << "a persistent object can still be destroyed";
    EXPECT_NE(find_object("b"), nullptr);
}

// A routine that switches its own object off and hands over to a successor on another object.
class Relay : public Behaviour<Relay> {
public:
    static constexpr std::string_view kTypeName = "Relay";
    Relay* next = nullptr;
    int runs = 0;
    void go() { start_routine(run()); }

private:
    Routine run() {
        ++runs;
        co_await next_frame();
        game_object().set_active(false);
        if (next != nullptr) next->go();
        ++runs;  // still running: switching off stops the routine only at its next wait
        co_await next_frame();
        ++runs;  // never reached
    }
};

TEST(EngineEdges, ARoutineEndingItsOwnObjectHandsOverCleanly) {
    World world;
    Relay& a = create_object("a").add_component<Relay>();
    Relay& b = create_object("b").add_component<Relay>();
    a.next = &b;
    a.go();
    for (int i = 0; i < 5; ++i) world.step(kFrame);
    EXPECT_EQ(a.runs, 2);
    EXPECT_FALSE(b.game_object().active_self());
    EXPECT_EQ(b.runs, 2) << "the successor ran, then ended its own object too";
    EXPECT_EQ(world.running_routines(), 0u);
}

// Asks for a scene from a routine, as a splash screen does.
class Advance : public Behaviour<Advance> {
public:
    static constexpr std::string_view kTypeName = "Advance";
    void Start() override { start_routine(run()); }

private:
    Routine run() {
        co_await wait_seconds(0.1);
        load_scene(1);
        load_scene(1);  // asking twice loads once
    }
};

TEST(EngineEdges, SceneLoadsAskedFromRoutinesHappenAtTheFrameEnd) {
    World world;
    int built = 0;
    world.register_scene("start", [] { create_object("start").add_component<Advance>(); });
    world.register_scene("next", [&built] {
        ++built;
        create_object("next");
    });
    world.load_now(0);
    for (int i = 0; i < 10; ++i) world.step(kFrame);
    EXPECT_EQ(current_scene_index(), 1);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(find_object("start"), nullptr);
    EXPECT_EQ(world.running_routines(), 0u);
}

// Looks for an object by name when it is destroyed, and says whether it was there.
bool g_seeker_found = false;
class Seeker : public Behaviour<Seeker> {
public:
    static constexpr std::string_view kTypeName = "Seeker";
    std::string wanted;
    void OnDestroy() override { g_seeker_found = find_object(wanted) != nullptr; }
};

TEST(EngineEdges, TearingDownKeepsTheOrderOfWhatStaysAndForgetsWhatWent) {
    World world;
    world.register_scene("school", [] {
        // Roots go in reverse order: the seeker goes after the school, in the same unload.
        create_object("seeker").add_component<Seeker>().wanted = "fish3";
        GameObject& school = create_object("school");
        for (int i = 0; i < 10; ++i) create_object("fish" + std::to_string(i), &school);
    });
    world.register_scene("empty", [] {});
    world.load_now(0);
    GameObject& school = *find_object("school");
    for (int gone : {9, 2, 5, 0}) destroy(*school.find_child("fish" + std::to_string(gone)));
    world.step(1.0 / 60.0);
    std::string order;
    for (std::size_t i = 0; i < school.child_count(); ++i) order += school.child(i)->name().substr(4);
    EXPECT_EQ(order, "134678");
    EXPECT_EQ(world.objects().size(), 8u);
    EXPECT_EQ(find_object("fish5"), nullptr);

    const Ref<GameObject> fish(find_object("fish3"));
    g_seeker_found = true;
    world.load_now(1);
    EXPECT_FALSE(fish);
    EXPECT_FALSE(g_seeker_found) << "a fish torn down earlier in the same unload is gone";
    EXPECT_EQ(world.objects().size(), 0u);
}

// Writes its object's name into a shared trace on every Update.
std::string g_trace;
class Tracer : public Behaviour<Tracer> {
public:
    static constexpr std::string_view kTypeName = "Tracer";
    void Update() override { g_trace += game_object().name(); }
};

TEST(EngineEdges, ComponentsSwitchedBackOnInAnyOrderRunInSceneOrder) {
    World world;
    for (const char* name : {"A", "B", "C", "D", "E", "F", "G"}) create_object(name).add_component<Tracer>();
    world.step(1.0 / 60.0);
    for (const char* name : {"B", "D", "F"}) find_object(name)->set_active(false);
    g_trace.clear();
    world.step(1.0 / 60.0);
    EXPECT_EQ(g_trace, "ACEG");
    for (const char* name : {"F", "B", "D"}) find_object(name)->set_active(true);
    for (int twice = 0; twice < 2; ++twice) {
        find_object("A")->get_component<Tracer>()->set_enabled(false);
        find_object("A")->get_component<Tracer>()->set_enabled(true);
    }
    g_trace.clear();
    world.step(1.0 / 60.0);
    EXPECT_EQ(g_trace, "ABCDEFG");
}

}  // namespace
}  // namespace rh
