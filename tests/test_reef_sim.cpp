// The reef simulation on seeded worlds: each kind's behaviour, spears and the knife.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kit/ReefSim.hpp"

namespace rh {
namespace {

// Fifty steps make one simulated second. Tests that keep time themselves multiply a step count by
// this, so 1500 steps are 30 s.
constexpr float kStep = 0.02f;

// The lookup's result is dereferenced unchecked, so the name must be spelled exactly as the kind
// table has it.
int kind_of(std::string_view name) { return *fish_kind_named(name); }

// The default seed is fixed, so two reefs made without an argument start alike. Tests that compare
// several simulations rely on that: what differs afterwards comes from what the test changed.
ReefSim reef(std::uint64_t seed = 7) {
    ReefSim sim;
    sim.reset(seed, ReefArena{}, 64);
    return sim;
}

DiverView diver_at(Vec3 p) { return DiverView{p, {}, true}; }
// About 75 m from the fish most tests place around z = 20, far enough that they swim undisturbed.
// Tests pass this diver to let time go by without provoking anything.
DiverView far_diver() { return diver_at({0.0f, -5.0f, -55.0f}); }

// A part step is dropped: 0.1 s gives 5 steps and 0.05 s gives 2. Only the state after the last
// step can be seen by the caller, so tests that need hits(), bites() or bite_damage() from along
// the way step by hand instead.
void run(ReefSim& sim, float seconds, const DiverView& diver) {
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) sim.step(kStep, diver);
}

TEST(ReefSim, ReefFishFleeTheDiverAndComeBackToTheirArea) {
    ReefSim sim = reef();
    const Vec3 home{0.0f, -6.0f, 20.0f};
    for (int i = 0; i < 8; ++i) {
        // Eight fish in a row 0.6 m apart, from x = -2.0 to x = 2.2, all inside the 4 m area
        // around home that is passed last.
        sim.add_fish(kind_of("bluetang"), home + Vec3{static_cast<float>(i) * 0.6f - 2.0f, 0.0f, 0.0f}, 0.0f, 0, home,
                     4.0f);
    }
    run(sim, 5.0f, far_diver());
    for (const FishBody& f : sim.fish()) EXPECT_EQ(f.mode, FishMode::calm);
    // A diver 9 m off leaves the school calm; at 4 m it bolts away from him.
    const Vec3 centre = sim.fish()[0].position;
    // Five steps are enough for the modes to react but too few for the school to swim far from the
    // measured 9 m.
    run(sim, 0.1f, diver_at(centre + Vec3{0.0f, 0.0f, -9.0f}));
    EXPECT_EQ(sim.fish()[0].mode, FishMode::calm);
    // Taken afresh from where the fish is now, since it has moved since centre was read. The
    // distance before the flight is therefore 4 m, and the fish must end more than 5.5 m from this
    // fixed diver.
    const Vec3 diver = sim.fish()[0].position + Vec3{0.0f, 0.0f, -4.0f};
    const float before = length(sim.fish()[0].position - diver);
    run(sim, 1.0f, diver_at(diver));
    EXPECT_EQ(sim.fish()[0].mode, FishMode::flee);
    EXPECT_GT(length(sim.fish()[0].position - diver), before + 1.5f);
    // A minute later, the diver gone, every fish is back inside its school's area (with a little slack).
    run(sim, 60.0f, far_diver());
    for (const FishBody& f : sim.fish()) {
        // The slack is half the area's radius again: 4 m times 1.5 lets a fish be up to 6 m from
        // home.
        EXPECT_LT(length(f.position - home), 4.0f * 1.5f) << "fish strayed from its school";
        EXPECT_TRUE(is_finite(f.position) && is_finite(f.velocity));
    }
}

TEST(ReefSim, StonefishLieStillUntilDisturbed) {
    ReefSim sim = reef();
    const Vec3 spot{3.0f, -20.0f, 10.0f};  // below the floor: placed on the sand instead
    sim.add_fish(kind_of("stonefish"), spot, 0.0f, 0, spot, 2.0f);
    const FishKind& k = kFishKinds[static_cast<std::size_t>(kind_of("stonefish"))];
    // The centre rests one body radius above the floor, so the body lies on the sand rather than
    // in it.
    EXPECT_FLOAT_EQ(sim.fish()[0].position.y, sim.arena.bounds.floor() + k.radius);
    run(sim, 1.0f, far_diver());
    const Vec3 rest = sim.fish()[0].position;
    // This diver is 5 m away (3 m up, 4 m back), outside what disturbs the fish. The position is
    // then compared exactly, so even a tiny drift over the ten seconds fails.
    run(sim, 10.0f, diver_at(rest + Vec3{0.0f, 3.0f, -4.0f}));
    EXPECT_EQ(sim.fish()[0].position, rest) << "a stonefish does not drift";
    // Now 1.3 m away, close enough to disturb it. Half a second must carry it more than 0.3 m.
    run(sim, 0.5f, diver_at(rest + Vec3{0.0f, 0.5f, -1.2f}));
    EXPECT_EQ(sim.fish()[0].mode, FishMode::disturbed);
    EXPECT_GT(length(sim.fish()[0].position - rest), 0.3f);
}

TEST(ReefSim, EelsHideNearTheFloorAndLunge) {
    ReefSim sim = reef();
    const Vec3 hole{0.0f, -12.0f, 10.0f};
    sim.add_fish(kind_of("eel"), hole, 0.0f, 0, hole, 2.0f);
    run(sim, 5.0f, far_diver());
    EXPECT_LT(sim.fish()[0].position.y, sim.arena.bounds.floor() + 0.6f) << "hidden at the floor";
    // About 3.2 m from the eel. A lunge goes towards the diver, so unlike the fleeing fish above,
    // the distance has to shrink, by over half a metre in 15 steps.
    const Vec3 diver = sim.fish()[0].position + Vec3{0.0f, 1.0f, -3.0f};
    const float before = length(sim.fish()[0].position - diver);
    run(sim, 0.3f, diver_at(diver));
    EXPECT_EQ(sim.fish()[0].mode, FishMode::lunge);
    EXPECT_LT(length(sim.fish()[0].position - diver), before - 0.5f);
}

TEST(ReefSim, MantasGlideInWideArcs) {
    ReefSim sim = reef();
    const Vec3 home{0.0f, -6.0f, 20.0f};
    // It starts 8 m from home, which is also its area's radius, so the circling distance is
    // expected to stay near that, between 5 and 11 m.
    sim.add_fish(kind_of("mantaray"), home + Vec3{8.0f, 0.0f, 0.0f}, 0.0f, 0, home, 8.0f);
    float min_r = 1e9f, max_r = 0.0f, turned = 0.0f;
    Vec3 last = sim.fish()[0].forward;
    for (int i = 0; i < 1500; ++i) {
        sim.step(kStep, far_diver());
        Vec3 d = sim.fish()[0].position - home;
        // Height is left out, so rising and sinking does not count as a wider circle.
        d.y = 0.0f;
        // The first five seconds are skipped, to let the manta settle into its arc before the
        // extremes are taken.
        if (i > 250) min_r = std::min(min_r, length(d)), max_r = std::max(max_r, length(d));
        // Rounding can push the dot product of two nearly equal unit vectors just past 1, where
        // acos gives NaN. One NaN would spoil the whole sum, hence the clamp.
        turned += std::acos(clamp(dot(last, sim.fish()[0].forward), -1.0f, 1.0f));
        last = sim.fish()[0].forward;
    }
    EXPECT_GT(min_r, 5.0f);
    EXPECT_LT(max_r, 11.0f);
    EXPECT_GT(turned, 2.0f * kPi) << "at least one full circle in 30 s";
}

TEST(ReefSim, EachKindsWeightsSteerIt) {
    // The same manta on the same seed: how much it rises and sinks is its kind's traits,
    // as the data file tunes them.
    struct Case {
        float rise;
        float min_swing, max_swing;
    } const cases[] = {{0.0f, 0.0f, 0.05f}, {0.3f, 1.0f, 4.0f}, {3.0f, 6.0f, 20.0f}};
    // The allowed swings do not overlap (up to 0.05 m, 1 to 4 m, 6 to 20 m), so a simulation that
    // ignored the trait could not pass all three cases.
    for (const Case& c : cases) {
        ReefSim sim = reef();
        // Traits belong to the simulation object, and each case builds a new one, so a changed
        // value does not leak into the next case or another test.
        sim.traits[static_cast<std::size_t>(kind_of("mantaray"))].rise = c.rise;
        const Vec3 home{0.0f, -7.0f, 20.0f};
        sim.add_fish(kind_of("mantaray"), home + Vec3{8.0f, 0.0f, 0.0f}, 0.0f, 0, home, 8.0f);
        float low = 1e9f, high = -1e9f;
        for (int i = 0; i < 1500; ++i) {
            sim.step(kStep, far_diver());
            // The starting extremes of plus and minus 1e9 lie outside the reef, so the first
            // sample taken replaces both.
            if (i > 250) low = std::min(low, sim.fish()[0].position.y), high = std::max(high, sim.fish()[0].position.y);
        }
        EXPECT_GE(high - low, c.min_swing) << "rise " << c.rise;
        EXPECT_LE(high - low, c.max_swing) << "rise " << c.rise;
    }
}

TEST(ReefSim, SharksTelegraphTheirAttackAndKillAnIdleDiverInTime) {
    ReefSim sim = reef();
    // Sharks do not attack unless this is set. The test further down that leaves it alone expects
    // no bite in two minutes.
    sim.sharks.attacks = true;
    const Vec3 diver{0.0f, -4.0f, 0.0f};
    sim.add_fish(kind_of("shark"), {0.0f, -6.0f, 20.0f}, 0.0f, 0, {0.0f, -6.0f, 20.0f}, 8.0f);
    // A time of -1 means not seen yet, which lets each moment be recorded once, at its first step.
    float health = 100.0f, first_bite = -1.0f, telegraph_at = -1.0f, attack_at = -1.0f;
    for (int i = 0; i < static_cast<int>(120.0f / kStep) && health > 0.0f; ++i) {
        sim.step(kStep, diver_at(diver));
        // The step has already been taken, so the time is that of its end: 0.02 s after the first
        // one.
        const float t = static_cast<float>(i + 1) * kStep;
        const FishBody& s = sim.fish()[0];
        if (telegraph_at < 0.0f && s.mode == FishMode::telegraph) telegraph_at = t;
        if (attack_at < 0.0f && s.mode == FishMode::attack) attack_at = t;
        if (sim.bite_damage() > 0.0f && first_bite < 0.0f) first_bite = t;
        // The simulation reports the damage of the step just taken and keeps no health for the
        // diver. The caller has to subtract it after each step or the bite is lost.
        health -= sim.bite_damage();
    }
    EXPECT_GE(telegraph_at, sim.traits_of(kind_of("shark")).firstAttack);
    // Modes are sampled once a step, so both moments fall on multiples of 0.02 s. The margin of
    // one and a half steps, 0.03 s, absorbs that.
    EXPECT_NEAR(attack_at - telegraph_at, sim.traits_of(kind_of("shark")).telegraphSeconds, kStep * 1.5f)
        << "the turn comes before the rush";
    EXPECT_GT(first_bite, attack_at);
    EXPECT_LE(health, 0.0f) << "an idle diver on a Shark level dies within two minutes";
}

TEST(ReefSim, ACagedDiversSharksRamTheBarsAndNeverBite) {
    ReefSim sim = reef();
    sim.sharks.attacks = true;
    sim.add_fish(kind_of("shark"), {0.0f, -6.0f, 20.0f}, 0.0f, 0, {0.0f, -6.0f, 20.0f}, 8.0f);
    DiverView caged = diver_at({0.0f, -4.0f, 0.0f});
    // Attacks stay switched on, so the bars are what turns bites into rams here.
    caged.caged = true;
    int rams = 0;
    float bites = 0.0f;
    for (int i = 0; i < static_cast<int>(120.0f / kStep); ++i) {
        sim.step(kStep, caged);
        // Like bite damage, rams are counted for the latest step and must be added up as the run
        // goes.
        rams += sim.cage_rams();
        bites += sim.bite_damage();
    }
    EXPECT_GE(rams, 2) << "charges end on the bars, again and again";
    EXPECT_EQ(bites, 0.0f);
}

TEST(ReefSim, SharksLeaveTheDiverAloneWhereTheyDoNotAttack) {
    ReefSim sim = reef();
    sim.add_fish(kind_of("shark"), {0.0f, -6.0f, 20.0f}, 0.0f, 0, {0.0f, -6.0f, 20.0f}, 8.0f);
    float bites = 0.0f;
    for (int i = 0; i < static_cast<int>(120.0f / kStep); ++i) {
        // The diver floats about 6.3 m from the shark's home, inside its 8 m area, so it is not
        // mere distance that spares him.
        sim.step(kStep, diver_at({0.0f, -4.0f, 14.0f}));
        bites += sim.bite_damage();
    }
    EXPECT_EQ(bites, 0.0f);
}

TEST(ReefSim, SpearsHitThroughTheBodyAndMissPastTheNose) {
    // A tuna lying across the spear's path, nose at +x; the spear crosses its axis line at x.
    const FishKind& tuna = kFishKinds[static_cast<std::size_t>(kind_of("tunafish"))];
    struct Case {
        const char* name;
        // Offsets from the fish's centre: x runs along the body, positive towards the nose, and y
        // runs upwards. They are scaled from the kind's own length and radius, so the cases still
        // fit if the table's sizes change.
        float x, y;
        bool hits;
    } const cases[] = {
        {"through the middle", 0.0f, 0.0f, true},
        {"through the tail end", -tuna.length * 0.45f, 0.0f, true},
        {"grazing the back", 0.0f, tuna.radius * 0.9f, true},
        {"just past the nose", tuna.length * 0.5f + 0.1f, 0.0f, false},
        {"over the back", 0.0f, tuna.radius + 0.1f, false},
    };
    // Built by hand and never stepped, so its position and heading stay exactly as the cases
    // assume.
    FishBody fish;
    fish.kind = kind_of("tunafish");
    fish.position = {0.0f, -6.0f, 10.0f};
    fish.forward = {1.0f, 0.0f, 0.0f};
    const ReefSim geometry = reef();
    for (const Case& c : cases) {
        // It starts negative so that the check after a hit proves the call wrote a distance along
        // the path.
        float along = -1.0f;
        // The path is 0.8 m long and centred on the fish in z, from 0.4 m in front of its axis to
        // 0.4 m behind it.
        const Vec3 from = fish.position + Vec3{c.x, c.y, -0.4f};
        const bool hit = geometry.spear_path_hits(fish, from, from + Vec3{0.0f, 0.0f, 0.8f}, along);
        EXPECT_EQ(hit, c.hits) << c.name;
        if (hit) {
            EXPECT_GT(along, 0.0f) << c.name;
        }
    }
    // And in flight: a spear through a fish's body strikes it.
    ReefSim sim = reef();
    const Vec3 at{0.0f, -6.0f, 10.0f};
    sim.add_fish(kind_of("tunafish"), at, 90.0f, 0, at, 4.0f);
    // At 40 m/s the spear covers at most 0.8 m a step, so it needs about four steps for the 3 m.
    // The limit of 20 leaves plenty of room for drag.
    sim.fire_spear(at + Vec3{0.0f, 0.0f, -3.0f}, {0.0f, 0.0f, 1.0f}, 40.0f, 10.0f);
    bool struck = false;
    for (int i = 0; i < 20 && !struck; ++i) {
        sim.step(kStep, far_diver());
        struck = !sim.hits().empty();
    }
    EXPECT_TRUE(struck);
}

TEST(ReefSim, OneSpearKillsAtMostOneFish) {
    ReefSim sim = reef();
    for (int i = 0; i < 2; ++i) {
        // The fish stand 0.5 m apart in the line of fire, while a 60 m/s spear can cover up to 1.2
        // m in one step. A single step may sweep through both, and the nearer one must still be
        // the one struck.
        const Vec3 at{0.0f, -6.0f, 6.0f + static_cast<float>(i) * 0.5f};
        sim.add_fish(kind_of("bluetang"), at, 90.0f, 0, at, 4.0f);
    }
    // Both are put side-on to the spear and at rest, so neither starts by swimming out of its
    // path.
    for (FishBody& f : sim.fish()) f.forward = {1.0f, 0.0f, 0.0f}, f.velocity = {};
    sim.fire_spear({0.0f, -6.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 60.0f, 1000.0f);
    int hits = 0;
    for (int i = 0; i < 40; ++i) {
        sim.step(kStep, far_diver());
        // Hits are listed for the latest step only, so the sum over the flight counts each strike
        // once.
        hits += static_cast<int>(sim.hits().size());
    }
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(sim.fish()[0].alive) << "the nearer fish takes the spear";
    EXPECT_TRUE(sim.fish()[1].alive);
}

TEST(ReefSim, EveryDeathIsOneKillEventWhateverDealtIt) {
    // The hit points are the simulation's: whatever takes the last of them lists the kill once.
    struct Case {
        const char* name;
        // Plain function pointers take only lambdas without captures, so a case can use nothing
        // but the simulation it is given and the helpers at file level.
        void (*deal)(ReefSim& sim);
    } const cases[] = {
        {"a spear",
         [](ReefSim& sim) {
             sim.fire_spear(sim.fish()[0].position + Vec3{0.0f, 0.0f, -2.0f}, {0.0f, 0.0f, 1.0f}, 40.0f, 1000.0f);
             for (int i = 0; i < 20 && sim.fish()[0].alive; ++i) sim.step(kStep, far_diver());
         }},
        {"the knife",
         [](ReefSim& sim) {
             // The last argument multiplies the damage of a backstab. With 1 the blow is the same
             // from whichever side it lands.
             sim.melee(sim.fish()[0].position + Vec3{0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 1.0f}, 1.7f, 1000.0f, 1.0f);
         }},
        {"scripted hits",
         [](ReefSim& sim) {
             // damage() returns true just for the blow that kills. Halving a float is exact, so
             // two halves take the hit points to precisely zero. The NaN and the negative amount
             // between them must change nothing: had -5 healed the fish, the second half would
             // leave it alive.
             const float full = sim.fish()[0].hitPoints;
             EXPECT_FALSE(sim.damage(0, full * 0.5f)) << "half its life";
             EXPECT_TRUE(sim.kills().empty());
             EXPECT_FALSE(sim.damage(0, std::numeric_limits<float>::quiet_NaN()));
             EXPECT_FALSE(sim.damage(0, -5.0f));
             EXPECT_TRUE(sim.damage(0, full * 0.5f)) << "the rest of it";
         }},
        {"a scripted kill", [](ReefSim& sim) { EXPECT_TRUE(sim.kill(0)); }},
    };
    for (const Case& c : cases) {
        ReefSim sim = reef();
        const Vec3 at{0.0f, -6.0f, 10.0f};
        sim.add_fish(kind_of("napolean"), at, 0.0f, 0, at, 4.0f);
        // A bystander 8 m to the side, there to show that a kill takes its own target and no
        // other.
        sim.add_fish(kind_of("eel"), at + Vec3{8.0f, 0.0f, 0.0f}, 0.0f, 0, at, 4.0f);
        sim.fish()[0].velocity = {};
        c.deal(sim);
        EXPECT_FALSE(sim.fish()[0].alive) << c.name;
        EXPECT_LE(sim.fish()[0].hitPoints, 0.0f) << c.name;
        // An assertion rather than an expectation, because the next lines read the first entry.
        ASSERT_EQ(sim.kills().size(), 1u) << c.name;
        EXPECT_EQ(sim.kills()[0].fish, 0) << c.name;
        EXPECT_EQ(sim.kills()[0].kind, kind_of("napolean")) << c.name;
        // Dead once: nothing more lists it, and the list keeps it until it is cleared.
        EXPECT_FALSE(sim.kill(0)) << c.name;
        EXPECT_FALSE(sim.damage(0, 10.0f)) << c.name;
        EXPECT_EQ(sim.melee(at + Vec3{0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 1.0f}, 1.7f, 1000.0f, 1.0f).fish, -1) << c.name;
        // Stepping on does not empty the kill list, unlike the list of hits. Whoever reads the
        // kills has to call clear_kills() or will see the same death again.
        run(sim, 0.5f, far_diver());
        EXPECT_EQ(sim.kills().size(), 1u) << c.name;
        sim.clear_kills();
        EXPECT_TRUE(sim.kills().empty()) << c.name;
        EXPECT_TRUE(sim.fish()[1].alive) << c.name << ": the other fish lives on";
    }
}

TEST(ReefSim, AHitSaysWhetherItKilled) {
    ReefSim sim = reef();
    const Vec3 at{0.0f, -6.0f, 10.0f};
    sim.add_fish(kind_of("shark"), at, 0.0f, 0, at, 4.0f);
    const float full = sim.fish()[0].hitPoints;
    // Two blows of 60% each: the first leaves 40% of the hit points, the second takes more than
    // that. The multiplier of 1 matters, as a backstab bonus could otherwise kill at the first
    // blow.
    const FishHit first = sim.melee(at + Vec3{0.0f, 0.0f, -1.5f}, {0.0f, 0.0f, 1.0f}, 2.0f, full * 0.6f, 1.0f);
    EXPECT_EQ(first.fish, 0);
    EXPECT_FALSE(first.killed);
    EXPECT_FLOAT_EQ(sim.fish()[0].hitPoints, full * 0.4f);
    EXPECT_TRUE(sim.kills().empty());
    // Worked out from the fish's present position and heading, so the second blow lines up
    // whatever the first did to them.
    const Vec3 eye = sim.fish()[0].position - sim.fish()[0].forward * 1.5f;
    const FishHit second = sim.melee(eye, sim.fish()[0].forward, 2.0f, full * 0.6f, 1.0f);
    EXPECT_TRUE(second.killed);
    EXPECT_EQ(sim.kills().size(), 1u);
}

TEST(ReefSim, SpearsSlowDropAndRunOut) {
    ReefSim sim = reef();
    sim.fire_spear({0.0f, -5.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 26.0f, 10.0f);
    run(sim, 1.0f, far_diver());
    const Spear& s = sim.spears()[0];
    EXPECT_TRUE(s.live);
    // After one second the speed must be below 19.5 m/s, while the drop stays under a metre.
    EXPECT_LT(length(s.velocity), 26.0f * 0.75f);
    EXPECT_LT(s.position.y, -5.0f);
    EXPECT_GT(s.position.y, -6.0f) << "only slightly";
    // Four seconds after the shot, with nothing struck, the spear is no longer counted as live.
    run(sim, 3.0f, far_diver());
    EXPECT_EQ(sim.live_spears(), 0);
}

TEST(ReefSim, EachWeaponsDragAndDropShapeItsSpearsFlight) {
    ReefSim plain = reef();
    ReefSim heavy = reef();
    ReefSim still_water = reef();
    // No flight is given, so this spear uses the default one. The three shots are otherwise the
    // same, and differences in height or distance come from the flight alone.
    plain.fire_spear({0.0f, -5.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 26.0f, 10.0f);
    heavy.fire_spear({0.0f, -5.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 26.0f, 10.0f, SpearFlight{1.5f, 4.0f});
    still_water.fire_spear({0.0f, -5.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 26.0f, 10.0f, SpearFlight{0.0f, 0.0f});
    for (ReefSim* sim : {&plain, &heavy, &still_water}) run(*sim, 0.5f, far_diver());
    const Spear& p = plain.spears()[0];
    const Spear& h = heavy.spears()[0];
    const Spear& w = still_water.spears()[0];
    EXPECT_LT(h.position.y, p.position.y);
    EXPECT_LT(h.position.z, p.position.z);
    EXPECT_FLOAT_EQ(w.position.y, -5.0f) << "no drop: the spear keeps its line";
    EXPECT_NEAR(length(w.velocity), 26.0f, 1e-3f) << "no drag: nor its speed";
}

TEST(ReefSim, ANetSpreadsOnTheFirstFishItMeetsAndHoldsEveryFishUnderIt) {
    ReefSim sim = reef();
    const Vec3 at{0.0f, -6.0f, 5.0f};
    sim.add_fish(kind_of("napolean"), at, 90.0f, 0, at, 4.0f);                           // in its path
    sim.add_fish(kind_of("napolean"), at + Vec3{1.2f, 0.0f, 0.0f}, 90.0f, 0, at, 4.0f);  // beside it
    sim.add_fish(kind_of("napolean"), at + Vec3{7.0f, 0.0f, 0.0f}, 90.0f, 1, at, 4.0f);  // well clear
    const NetRules rules;
    ASSERT_TRUE(sim.throw_net({0.0f, -6.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, rules));
    // The fish is 5 m from the thrower, and 0.6 s is time enough for the net to reach it and
    // spread. The third fish, 7 m to the side, shows that the net's width has a limit.
    run(sim, 0.6f, far_diver());
    ASSERT_TRUE(sim.nets()[0].live);
    EXPECT_TRUE(sim.nets()[0].spread()) << "it met the first fish before its time in flight ran out";
    EXPECT_EQ(sim.fish()[0].mode, FishMode::netted);
    EXPECT_EQ(sim.fish()[1].mode, FishMode::netted);
    EXPECT_NE(sim.fish()[2].mode, FishMode::netted);
    // Held: a diver right beside them does not make them bolt, and a spear that wounds stays them.
    const Vec3 held = sim.fish()[0].position;
    // The diver is 2 m away for two seconds. Staying netted and within a metre shows that the hold
    // overrules the urge to flee.
    run(sim, 2.0f, diver_at(held + Vec3{0.0f, 0.0f, -2.0f}));
    EXPECT_EQ(sim.fish()[0].mode, FishMode::netted);
    EXPECT_LT(length(sim.fish()[0].position - held), 1.0f);
    // Free again once the hold is over, off at speed; the net is gone with them.
    run(sim, rules.holdSeconds, diver_at(held + Vec3{0.0f, 0.0f, -2.0f}));
    EXPECT_EQ(sim.fish()[0].mode, FishMode::flee);
    EXPECT_FALSE(sim.nets()[0].live);
}

TEST(ReefSim, ANetCaughtSharkNeitherBitesNorBreaksOffWhenSpeared) {
    ReefSim sim = reef();
    sim.sharks.attacks = true;
    const Vec3 diver{0.0f, -6.0f, 0.0f};
    sim.add_fish(kind_of("shark"), {0.0f, -6.0f, 9.0f}, 180.0f, 0, {0.0f, -6.0f, 9.0f}, 8.0f);
    // Put straight into the rush, so the test need not wait for the first attack and its
    // telegraph. It faces the diver from 9 m, with more time on its timer than the three seconds
    // watched.
    sim.fish()[0].mode = FishMode::attack;
    sim.fish()[0].timer = 5.0f;
    ASSERT_TRUE(sim.throw_net(diver, {0.0f, 0.0f, 1.0f}, NetRules{}));
    float bitten = 0.0f;
    for (int i = 0; i < static_cast<int>(3.0f / kStep); ++i) {
        sim.step(kStep, diver_at(diver));
        bitten += sim.bite_damage();
    }
    EXPECT_EQ(sim.fish()[0].mode, FishMode::netted);
    EXPECT_EQ(bitten, 0.0f);
    // One point of damage wounds without killing. The lowered hit points below prove that the
    // spear struck; without that, still being netted would say nothing about being speared.
    sim.fire_spear(diver, sim.fish()[0].position - diver, 26.0f, 1.0f);
    run(sim, 0.3f, diver_at(diver));
    EXPECT_LT(sim.fish()[0].hitPoints, sim.traits_of(kind_of("shark")).hitPoints);
    EXPECT_EQ(sim.fish()[0].mode, FishMode::netted);
}

TEST(ReefSim, ANetThatMeetsARockOrTheSandDrapesOutsideIt) {
    ReefSim sim = reef();
    const Vec3 rock{0.0f, -6.0f, 4.0f};
    // Added to the simulation's own arena after the reset and before the throw. The rock's near
    // face is 2.5 m from the thrower.
    sim.arena.rocks.push_back({rock, 1.5f});
    const NetRules rules;
    ASSERT_TRUE(sim.throw_net({0.0f, -6.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, rules));
    ASSERT_TRUE(sim.throw_net({5.0f, -12.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, rules));  // down into the sand
    run(sim, 1.0f, far_diver());
    ASSERT_TRUE(sim.nets()[0].spread() && sim.nets()[1].spread());
    // The net's centre must keep the rock's radius plus 30% of its own radius away from the rock's
    // centre. The last term forgives rounding.
    EXPECT_GE(length(sim.nets()[0].position - rock), 1.5f + rules.radius * 0.3f - 1e-3f);
    EXPECT_GE(sim.nets()[1].position.y, sim.arena.bounds.floor());
}

TEST(ReefSim, AFishFreedFromANetGoesAsAScaredFishOfItsKindDoes) {
    const struct {
        const char* kind;
        FishMode freed;
    } cases[] = {{"bluetang", FishMode::flee},
                 {"stonefish", FishMode::disturbed},
                 {"eel", FishMode::disturbed},
                 {"shark", FishMode::retreat}};
    for (const auto& c : cases) {
        ReefSim sim = reef();
        const Vec3 at{0.0f, -6.0f, 10.0f};
        sim.add_fish(kind_of(c.kind), at, 0.0f, 0, at, 4.0f);
        // A fish is held by its own mode and timer, so no net has to be thrown. With 0.05 s left
        // the hold ends on the third of the five steps, and the far diver ensures that the new
        // mode comes from the kind and not from a scare.
        sim.fish()[0].mode = FishMode::netted;
        sim.fish()[0].timer = 0.05f;
        run(sim, 0.1f, far_diver());
        EXPECT_EQ(sim.fish()[0].mode, c.freed) << c.kind;
    }
}

TEST(ReefSim, NetsRunOutAndAThrowThatIsNoThrowIsRefused) {
    ReefSim sim = reef();
    const NetRules rules;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Three throws are refused: a position that is not a number, a direction of zero length, and
    // rules whose first value is zero. They must take up no place either, since the loop below
    // still fits kMaxNets nets before the next one is turned away.
    EXPECT_FALSE(sim.throw_net({nan, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, rules));
    EXPECT_FALSE(sim.throw_net({}, {}, rules));
    EXPECT_FALSE(sim.throw_net({}, {0.0f, 0.0f, 1.0f}, NetRules{0.0f}));
    for (std::size_t i = 0; i < ReefSim::kMaxNets; ++i) EXPECT_TRUE(sim.throw_net({0, -6, 0}, {0, 0, 1}, rules));
    EXPECT_FALSE(sim.throw_net({0, -6, 0}, {0, 0, 1}, rules));
    // Into open water it spreads when its time in flight is up, and no fish is the worse for it.
    run(sim, rules.openAfter + 0.05f, far_diver());
    for (const Net& n : sim.nets()) EXPECT_TRUE(n.live && n.spread() && is_finite(n.position));
}

TEST(ReefSim, TheKnifeReachesCloseFishAndBackstabsFromBehind) {
    struct Case {
        const char* name;
        float distance;
        // Facing along +z, away from the diver, turns the fish's back to him. The third case does
        // so too but lies 3 m off with a reach of 1.7 m, so a turned back alone is not enough.
        Vec3 fish_heading;
        bool backstab, strikes;
    } const cases[] = {
        {"back turned, in reach", 1.2f, {0, 0, 1}, true, true},
        {"facing the diver", 1.2f, {0, 0, -1}, false, true},
        {"out of reach", 3.0f, {0, 0, 1}, false, false},
    };
    for (const Case& c : cases) {
        ReefSim sim = reef();
        const Vec3 eye{0.0f, -5.0f, 0.0f};
        sim.add_fish(kind_of("napolean"), eye + Vec3{0.0f, 0.0f, c.distance}, 0.0f, 0, eye, 4.0f);
        sim.fish()[0].forward = c.fish_heading;
        // Asked before the blow, while the fish still has the heading the case gave it. The answer
        // is an index, negative when there is no target.
        EXPECT_EQ(sim.backstab_target(eye, {0, 0, 1}, 1.7f) >= 0, c.backstab) << c.name;
        const FishHit hit = sim.melee(eye, {0, 0, 1}, 1.7f, 45.0f, 4.0f);
        EXPECT_EQ(hit.fish >= 0, c.strikes) << c.name;
        if (c.strikes) {
            // A backstab multiplies the knife's 45 by 4 to give 180; any other strike deals the
            // plain 45.
            EXPECT_FLOAT_EQ(hit.damage, c.backstab ? 180.0f : 45.0f) << c.name;
        }
    }
}

TEST(ReefSim, SpawnsOutsideRocksAndNoNanFromStackedFish) {
    ReefArena arena;
    arena.rocks.push_back({{0.0f, -8.0f, 10.0f}, 2.0f});
    ReefSim sim;
    sim.reset(3, arena, 8);
    // Placed exactly at the rock's centre, where the offset from the centre has no direction to
    // push along. It still has to come out at least the rock's 2 m radius away.
    sim.add_fish(kind_of("sunfish"), {0.0f, -8.0f, 10.0f}, 0.0f, 0, {0.0f, -8.0f, 10.0f}, 3.0f);
    EXPECT_GE(length(sim.fish()[0].position - arena.rocks[0].center), 2.0f);
    // Three fish on one spot, with no velocity: separation has no direction to push.
    for (int i = 0; i < 3; ++i)
        sim.add_fish(kind_of("bluetang"), {5.0f, -6.0f, 5.0f}, 0.0f, 1, {5.0f, -6.0f, 5.0f}, 3.0f);
    for (FishBody& f : sim.fish()) f.velocity = {};
    run(sim, 5.0f, far_diver());
    for (const FishBody& f : sim.fish()) {
        // Normalising a zero vector divides by zero, and the resulting NaN would spread through
        // position and heading, so both are checked after five seconds of crowding.
        EXPECT_TRUE(is_finite(f.position) && is_finite(f.forward));
        EXPECT_GE(length(f.position - arena.rocks[0].center), 2.0f - 1e-3f);
        EXPECT_GE(f.position.y, arena.bounds.floor());
    }
}

TEST(ReefSim, TheSameSeedSwimsTheSameWay) {
    auto track = [](std::uint64_t seed) {
        ReefSim sim = reef(seed);
        sim.sharks.attacks = true;
        for (int i = 0; i < 30; ++i) {
            const Vec3 p{static_cast<float>(i % 6) * 2.0f, -6.0f, 15.0f + static_cast<float>(i / 6)};
            // Thirty fish in five schools of six, cycling through kind indices 0 to 8, so the
            // table must hold at least nine kinds. The mix brings many behaviours into one run.
            sim.add_fish(i % 9, p, static_cast<float>(i) * 40.0f, i / 6, p, 5.0f);
        }
        run(sim, 20.0f, diver_at({0.0f, -5.0f, 5.0f}));
        return sim.fish()[17].position;
    };
    // Compared without tolerance: a thousand steps of neighbours and sharks acting on each other
    // would make any unseeded randomness show in the position.
    EXPECT_EQ(track(11), track(11));
}

// A fish that lives through a spear thrashes where it was struck before it flees; the
// hit says where it went in and which way.
TEST(ReefSim, AStruckFishThrashesWhereItWasHitThenFlees) {
    ReefSim sim = reef();
    const Vec3 home{0.0f, -6.0f, 20.0f};
    sim.add_fish(kind_of("sunfish"), home, 90.0f, 0, home, 4.0f);  // heading +x, side-on to a spear from -z
    run(sim, 0.5f, far_diver());
    const Vec3 struck_at = sim.fish()[0].position;
    // At 25 m/s the spear moves at most half a metre a step, so it arrives after about six steps,
    // well within the 20 allowed. Its 10 points must leave the fish alive for the thrashing to be
    // seen.
    ASSERT_TRUE(sim.fire_spear(struck_at + Vec3{0.0f, 0.0f, -3.0f}, {0.0f, 0.0f, 1.0f}, 25.0f, 10.0f));
    bool hit = false;
    for (int i = 0; i < 20 && !hit; ++i) {
        sim.step(kStep, far_diver());
        for (const FishHit& h : sim.hits()) {
            hit = true;
            EXPECT_FALSE(h.killed);
            EXPECT_TRUE(h.spear);
            EXPECT_NEAR(h.direction.z, 1.0f, 0.02f);
            EXPECT_LT(length(h.at - sim.fish()[0].position), 0.6f) << "it went in at the fish";
        }
    }
    ASSERT_TRUE(hit);
    // The loop stops on the step that reported the hit, so this is where the thrashing begins.
    const Vec3 thrashing_at = sim.fish()[0].position;
    EXPECT_GT(sim.fish()[0].struggle, 0.0f);
    // Ends at nine tenths of the struggle, while the fish should still be held. The next run goes
    // well past its end.
    run(sim, ReefSim::kStruggleSeconds * 0.9f, far_diver());
    EXPECT_LT(length(sim.fish()[0].position - thrashing_at), 0.5f) << "held in place while it thrashes";
    run(sim, 1.5f, far_diver());
    // An exact comparison: the countdown has to stop at zero and not run below it.
    EXPECT_EQ(sim.fish()[0].struggle, 0.0f);
    EXPECT_GT(length(sim.fish()[0].position - thrashing_at), 1.0f) << "then off";
}

// A bite names the shark that bit, so the diver can be shown which way it came from.
TEST(ReefSim, ABiteNamesTheSharkThatBit) {
    ReefSim sim = reef();
    sim.sharks.attacks = true;
    const Vec3 diver{0.0f, -6.0f, 0.0f};
    // Added first so that the shark does not have index 0. A bite that always named the first fish
    // would fail.
    sim.add_fish(kind_of("bluetang"), {10, -6, 10}, 0.0f, 0, {10, -6, 10}, 4.0f);
    const std::int32_t shark = sim.add_fish(kind_of("shark"), {-6, -6, 0}, 90.0f, 1, {-6, -6, 0}, 8.0f);
    FishBody& s = sim.fish()[static_cast<std::size_t>(shark)];
    s.mode = FishMode::attack;
    s.timer = 5.0f;
    std::int32_t bitten_by = -1;
    // 200 steps are four seconds, less than the five on the attack's timer, and the shark has 6 m
    // to cover.
    for (int i = 0; i < 200 && bitten_by < 0; ++i) {
        sim.step(kStep, diver_at(diver));
        for (const SharkBite& b : sim.bites()) bitten_by = b.fish;
        if (!sim.bites().empty()) {
            // With one shark about, the step's total damage is that single bite's damage.
            EXPECT_FLOAT_EQ(sim.bite_damage(), sim.bites()[0].damage);
        }
    }
    EXPECT_EQ(bitten_by, shark);
}

}  // namespace
}  // namespace rh
