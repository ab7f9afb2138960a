/*
 * Drives a World by hand, one frame at a time, and checks which component hooks run, in what order
 * and in which frame. Probe components write a line such as "a.Awake" to a shared Journal, and a
 * test compares that journal after step or load_now. Objects are made and removed with free
 * functions such as create_object, destroy and instantiate, which take no World argument, so a
 * World has to be constructed before them. Start, destruction and scene loads are deferred, so
 * their effects show only after a further step.
 */
#include <gtest/gtest.h>

#include "engine/World.hpp"
#include "platform/Scene.hpp"
#include "platform/Time.hpp"
#include "support/Probe.hpp"

namespace rh {
namespace {

using test::Journal;
using test::Probe;

constexpr double kFrame = 1.0 / 60.0;

// Keeps only the journal lines that match one of the given hooks.
Journal only(const Journal& j, std::initializer_list<std::string_view> hooks) {
    Journal out;
    for (const auto& line : j) {
        for (auto h : hooks) {
            // The text after the first dot is the hook, so "a.Awake" is compared as "Awake". A
            // line without a dot is compared whole, since npos + 1 wraps to 0. A hook listed twice
            // would add its line twice.
            if (line.substr(line.find('.') + 1) == h) out.push_back(line);
        }
    }
    return out;
}

TEST(Lifecycle, SceneLoadWakesEverythingBeforeAnyStart) {
    Journal j;  // outlives the world, which still reports as it goes
    World world;
    world.register_scene("s", [&] {
        GameObject& a = create_object("a");
        a.add_component<Probe>(j, "a");
        GameObject& b = create_object("b", &a);
        b.add_component<Probe>(j, "b");
        GameObject& off = create_object("off");
        // Switched off before the Probe is added, so the probe finds its object inactive from the
        // start and "off" never appears in the journal.
        off.set_active(false);
        off.add_component<Probe>(j, "off");
    });
    // Scenes are numbered in the order they were registered, so 0 is "s".
    world.load_now(0);
    // Awake and OnEnable come as a pair for one object before the next object has its turn. The
    // comparison is unfiltered, so it also shows that no Start has run yet.
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    j.clear();
    world.step(kFrame);
    // Hooks run in passes over the objects: both Starts, then both Updates, then both LateUpdates.
    // The filter drops whatever else the probes report in a frame.
    EXPECT_EQ(only(j, {"Start", "Update", "LateUpdate"}),
              (Journal{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST(Lifecycle, TableOfActivationChanges) {
    struct Case {
        const char* name;
        std::function<void(GameObject& parent, GameObject& child)> act;
        Journal expected;
    };
    const std::vector<Case> cases = {
        {"deactivate parent disables child too",
         [](GameObject& p, GameObject&) { p.set_active(false); },
         {"p.OnDisable", "c.OnDisable"}},
        {"reactivate enables again without a second Awake",
         [](GameObject& p, GameObject&) {
             // Going off and on between two steps does not cancel out: both changes must reach the
             // hooks, in this order.
             p.set_active(false);
             p.set_active(true);
         },
         {"p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable"}},
        {"child inactive under an inactive parent stays quiet",
         [](GameObject& p, GameObject& c) {
             p.set_active(false);
             // The child is already off through its parent, so changing its own flag gives no
             // second c.OnDisable. That flag still counts later: switching the parent on does not
             // bring the child back.
             c.set_active(false);
             p.set_active(true);
         },
         {"p.OnDisable", "c.OnDisable", "p.OnEnable"}},
        {"disabling a component calls only its OnDisable",
         [](GameObject&, GameObject& c) { c.get_component<Probe>()->set_enabled(false); },
         {"c.OnDisable"}},
        {"destroy runs OnDisable then OnDestroy at the end of the frame, children first",
         [](GameObject& p, GameObject&) { destroy(p); },
         {"p.OnDisable", "c.OnDisable", "c.OnDestroy", "p.OnDestroy"}},
    };
    for (const Case& tc : cases) {
        Journal j;
        World world;
        GameObject& p = create_object("p");
        p.add_component<Probe>(j, "p");
        GameObject& c = create_object("c", &p);
        c.add_component<Probe>(j, "c");
        // Gets the first Awake, OnEnable and Start over with, so that after the clear the journal
        // holds only what act causes.
        world.step(kFrame);
        j.clear();
        tc.act(p, c);
        // The destroy case needs this step, because destruction waits for the end of a frame. The
        // Update lines it adds for the other cases are filtered out below.
        world.step(kFrame);
        EXPECT_EQ(only(j, {"Awake", "OnEnable", "OnDisable", "OnDestroy"}), tc.expected) << tc.name;
    }
}

// Switches another object on from its Update.
class Activator : public Behaviour<Activator> {
public:
    static constexpr std::string_view kTypeName = "Activator";
    // Not owned; null means there is nothing to switch on.
    GameObject* target = nullptr;
    void Update() override {
        if (target != nullptr) target->set_active(true);
        // Cleared so that the switch happens once and the pointer is not read again in later
        // frames.
        target = nullptr;
    }
};

TEST(Lifecycle, ObjectActivatedDuringFrameStartsBeforeItsFirstUpdate) {
    Journal j;  // outlives the world, which still reports as it goes
    World world;
    GameObject& later = create_object("later");
    later.set_active(false);
    later.add_component<Probe>(j, "later");

    GameObject& a = create_object("activator");
    // The activator carries no Probe, so the journal holds lines of "later" alone.
    a.add_component<Activator>().target = &later;
    world.step(kFrame);
    // Woken in the frame it was switched on; started and updated from the next.
    EXPECT_EQ(j, (Journal{"later.Awake", "later.OnEnable"}));
    j.clear();
    world.step(kFrame);
    EXPECT_EQ(only(j, {"Start", "Update"}), (Journal{"later.Start", "later.Update"}));
}

TEST(Lifecycle, FixedStepsFollowScaledTime) {
    Journal j;  // outlives the world, which still reports as it goes
    World world;
    create_object("o").add_component<Probe>(j, "o");
    for (int i = 0; i < 60; ++i) world.step(kFrame);
    EXPECT_EQ(world.physics_steps(), 50u);  // one second of 0.02 s steps
    world.set_time_scale(Time::kFrozen);
    // 600 frames are 10 s of unscaled time, which makes 1 + 10 = 11 s in all. The frozen scale is
    // 1e-7 and not zero, so scaled time still creeps on by 10 × 1e-7 = 1e-6 s, far less than one
    // 0.02 s step.
    for (int i = 0; i < 600; ++i) world.step(kFrame);
    EXPECT_EQ(world.physics_steps(), 50u);
    EXPECT_NEAR(world.unscaled_time(), 11.0, 1e-9);
    EXPECT_NEAR(world.time(), 1.0 + 10.0 * 1e-7, 1e-9);
}

TEST(Lifecycle, StepsPerFrameAreBounded) {
    World world;
    world.step(1.0);  // a long hitch: 50 steps would be due
    EXPECT_EQ(world.physics_steps(), static_cast<std::uint64_t>(World::kMaxStepsPerFrame));
}

TEST(Handles, ReadEmptyAfterDestroyAndWhenNeverSet) {
    World world;
    Ref<GameObject> never;
    EXPECT_FALSE(never);
    GameObject& o = create_object("o");
    Probe& p = o.add_component<Probe>();
    Ref<GameObject> obj(&o);
    Ref<Probe> comp(&p);
    EXPECT_EQ(obj.get(), &o);
    EXPECT_EQ(comp.get(), &p);
    destroy(o);
    EXPECT_TRUE(obj) << "alive until the end of the frame";
    // Ends the frame and frees the object together with its component, so both handles read empty
    // although neither was reset.
    world.step(kFrame);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
    // A new object in the freed slot is not mistaken for the old one.
    GameObject& fresh = create_object("fresh");
    EXPECT_FALSE(obj);
    EXPECT_EQ(Ref<GameObject>(&fresh).get(), &fresh);
}

TEST(Instantiate, CopiesTreeAndPointsInnerReferencesAtTheCopy) {
    Journal j;  // outlives the world, which still reports as it goes
    World world;
    GameObject& tmpl = world.create_template("tmpl");
    GameObject& inner = create_object("inner", &tmpl);
    GameObject& outside = create_object("outside");
    Probe& probe = tmpl.add_component<Probe>(j, "t");
    probe.counter = 7;
    // The target lies inside the template's tree, so the copy must point at its own child. The
    // target of probe2 lies outside the tree and must stay the same object.
    probe.target = &inner;
    Probe& probe2 = inner.add_component<Probe>(j, "i");
    probe2.target = &outside;
    EXPECT_TRUE(j.empty()) << "templates never wake";

    GameObject& copy = instantiate(tmpl);
    // Fatal on failure, because child(0) is dereferenced below.
    ASSERT_EQ(copy.child_count(), 1u);
    const Probe* cp = copy.get_component<Probe>();
    ASSERT_NE(cp, nullptr);
    EXPECT_NE(cp, &probe);
    EXPECT_EQ(cp->counter, 7);
    EXPECT_EQ(cp->target.get(), copy.child(0)) << "inner reference remapped";
    EXPECT_EQ(copy.child(0)->get_component<Probe>()->target.get(), &outside) << "outer reference kept";
    // The copies report as "t" and "i", so the name and journal given to the template's probes are
    // copied too. No step has run, so waking happens within instantiate.
    EXPECT_EQ(j, (Journal{"t.Awake", "t.OnEnable", "i.Awake", "i.OnEnable"}));
}

TEST(Scenes, LoadAtEndOfFrameKeepsPersistentObjects) {
    Journal j;  // outlives the world, which still reports as it goes
    World world;
    world.register_scene("one", [&] { create_object("a").add_component<Probe>(j, "a"); });
    world.register_scene("two", [&] { create_object("b").add_component<Probe>(j, "b"); });
    world.load_now(0);
    GameObject& keeper = create_object("keeper");
    keeper.add_component<Probe>(j, "k");
    keep_across_scenes(keeper);
    world.step(kFrame);
    j.clear();
    load_scene("two");
    EXPECT_EQ(current_scene_index(), 0) << "loads wait for the end of the frame";
    world.step(kFrame);
    EXPECT_EQ(current_scene_index(), 1);
    EXPECT_EQ(current_scene_name(), "two");
    EXPECT_EQ(find_object("a"), nullptr);
    EXPECT_NE(find_object("keeper"), nullptr);
    // The old scene's object is destroyed before the new scene's object wakes. The keeper has no
    // line here because it is neither destroyed nor woken a second time.
    EXPECT_EQ(only(j, {"OnDestroy", "Awake"}), (Journal{"a.OnDestroy", "b.Awake"}));
}

}  // namespace
}  // namespace rh
