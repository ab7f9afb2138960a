// Where each level is dived: the layout of its biome's props, its water in the scene, and an
// older level file, which names no place, diving the reef it always did.
#include <gtest/gtest.h>

#include <set>

#include "app/DataDir.hpp"
#include "content/LevelData.hpp"
#include "kit/CreatureDamage.hpp"
#include "kit/CreatureSwarm.hpp"
#include "kit/PlayerMotor.hpp"
#include "platform/Render.hpp"
#include "platform/Scene.hpp"
#include "scenes/ReefLayout.hpp"
#include "support/BinaryRun.hpp"
#include "support/LevelFixture.hpp"

namespace rh {
namespace {

// The shipped levels as they stood before levels chose their places.
std::string before_places() { return find_data_dir() + "/../tests/data/levels_before_places.toml"; }

// Props, water and depth stay at the defaults of PlaceData, so two places made here differ only by
// biome and seed. Seed 7 is the one the layout tests share; seed 8 is passed where a second layout
// is wanted.
PlaceData place_of(Biome biome, std::uint32_t seed = 7) {
    PlaceData p;
    p.biome = biome;
    p.seed = seed;
    return p;
}

// Compares props in order, by mesh and exact position only; solids and other prop fields are not
// looked at. The counts must match before the loop, which indexes b by the length of a.
bool same(const ReefLayout& a, const ReefLayout& b) {
    if (a.props.size() != b.props.size()) return false;
    for (std::size_t i = 0; i < a.props.size(); ++i) {
        if (a.props[i].mesh != b.props[i].mesh || a.props[i].position != b.props[i].position) return false;
    }
    return true;
}

// Lays out each biome three times: twice with seed 7, which must agree prop for prop, and once
// with seed 8, which must differ in at least one mesh, position or the count. The index doubles as
// the enum value, so kBiomeNames has to stay in the order of Biome.
TEST(ReefLayout, EveryBiomeLaysOutItsOwnPropsTheSameWayForTheSameSeed) {
    const Vec3 start{0.0f, -6.0f, 0.0f};
    for (std::size_t b = 0; b < kBiomeNames.size(); ++b) {
        const auto biome = static_cast<Biome>(b);
        SCOPED_TRACE(kBiomeNames[b]);
        const ReefLayout layout = lay_out_reef(place_of(biome), ReefBounds{}, start);
        EXPECT_GE(layout.props.size(), 5u);
        EXPECT_LE(layout.props.size(), kMaxReefProps) << "what a level draws at the renderer's speed";
        EXPECT_TRUE(same(layout, lay_out_reef(place_of(biome), ReefBounds{}, start))) << "a seed is a layout";
        EXPECT_FALSE(same(layout, lay_out_reef(place_of(biome, 8), ReefBounds{}, start))) << "another seed, another";
        if (biome == Biome::reef) continue;  // as it always stood
        for (const ReefProp& p : layout.props) {
            // Distance is measured across the water plane, x and z alone, so a prop far below the
            // diver's start still counts as too near when it stands under it.
            EXPECT_GE(length(Vec2{p.position.x - start.x, p.position.z - start.z}), kStartClearance) << p.mesh;
        }
    }
}

// The listed meshes are the least a biome must show: others may appear beside them without
// failing. The solid flag is checked both ways, so a biome marked false fails as soon as its
// layout has a single solid.
TEST(ReefLayout, EachBiomeHasWhatMakesItThatPlace) {
    struct Case {
        Biome biome;
        std::vector<std::string_view> meshes;
        bool solid;  // props the diver and the fish swim round
    } const cases[] = {
        {Biome::reef, {"rock", "kelp", "coral"}, false},
        {Biome::sand_flats, {"seagrass", "starfish"}, false},
        {Biome::lagoon, {"bommie", "brain_coral", "table_coral", "seagrass"}, false},
        {Biome::open_blue, {"pinnacle"}, false},
        {Biome::kelp_forest, {"kelp", "urchins"}, false},
        {Biome::reef_wall, {"reef_wall", "sea_fan", "sponge"}, false},
        {Biome::wreck, {"wreck_hull", "wreck_ribs", "mast"}, true},
        {Biome::cave, {"rock_arch", "boulder", "urchins"}, true},
        {Biome::dusk, {"sea_fan_gold", "sponge"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(biome_name(c.biome));
        const ReefLayout layout = lay_out_reef(place_of(c.biome), ReefBounds{}, {0.0f, -6.0f, 0.0f});
        // A set, since a layout may repeat a mesh many times and the test asks only whether it
        // occurs at all.
        std::set<std::string_view> meshes;
        for (const ReefProp& p : layout.props) meshes.insert(p.mesh);
        for (std::string_view m : c.meshes) EXPECT_EQ(meshes.count(m), 1u) << m;
        EXPECT_EQ(!layout.solids.empty(), c.solid);
    }
}

// First checks the data file, then builds each level and compares the running scene with that
// data. Biomes go into a set, so its size equals the number of levels only if no two share one;
// the plain reef must not be among them.
TEST(Places, EachShippedLevelIsAPlaceOfItsOwn) {
    const auto levels = load_levels(find_data_dir() + "/levels.toml");
    std::set<Biome> biomes;
    for (const LevelData& l : levels) biomes.insert(l.place.biome);
    EXPECT_EQ(biomes.size(), levels.size()) << "eight dives, eight places";
    EXPECT_EQ(biomes.count(Biome::reef), 0u);
    for (int n = 1; n <= static_cast<int>(levels.size()); ++n) {
        SCOPED_TRACE(n);
        // Levels are numbered from 1 and the vector from 0, so level 1 is entry 0.
        const LevelData& data = levels[static_cast<std::size_t>(n - 1)];
        test::LevelFixture f(n);
        EXPECT_EQ(f.level().biome, biome_name(data.place.biome));
        const WaterLook* water = find_component<WaterLook>();
        ASSERT_NE(water, nullptr);
        EXPECT_EQ(water->visibility, data.place.water.visibility);
        EXPECT_EQ(water->water.g, data.place.water.colour.y);
        // The floor is a height below the surface and depth is a positive distance: a floor at y =
        // -20 must give a depth of 20.
        EXPECT_FLOAT_EQ(water->depth, -data.bounds.floor());
        // The place's solids are the played level's fish's and the diver's to swim round.
        const ReefLayout layout = lay_out_reef(data.place, data.bounds, data.player.position);
        const auto* swarm = f.level().enemies->get_component<CreatureSwarm>();
        // Rocks written in the level file and solids from the biome's layout end up in one list.
        // With 3 rocks and 2 solids, both the swarm and the diver must hold 5.
        EXPECT_EQ(swarm->rocks.size(), data.rocks.size() + layout.solids.size());
        EXPECT_EQ(find_component<PlayerMotor>()->rocks.size(), data.rocks.size() + layout.solids.size());
    }
}

TEST(Places, ASchoolsFishDifferInSizeAndABiggerOneTakesMoreSpearing) {
    test::LevelFixture f(1);  // its schools spread their sizes
    f.start_hunting();
    const CreatureSwarm& swarm = *f.level().enemies->get_component<CreatureSwarm>();
    // The start values lie outside the expected range, so the first fish replaces both. They also
    // make an empty swarm fail: smallest would stay 10 and miss the limit of 0.95.
    float smallest = 10.0f, largest = 0.0f;
    for (std::size_t i = 0; i < swarm.sim().fish().size(); ++i) {
        const FishBody& body = swarm.sim().fish()[i];
        // Body and creature with the same index are the same fish, once in the simulation and once
        // in the scene; the two must agree on size.
        const CreatureDamage* fish = swarm.creature(i);
        ASSERT_NE(fish, nullptr);
        EXPECT_FLOAT_EQ(body.size, fish->size);
        // Hit points scale with size: a kind with 2 hit points gives 2.5 to a fish of size 1.25.
        EXPECT_FLOAT_EQ(body.hitPoints, swarm.sim().traits_of(body.kind).hitPoints * fish->size);
        smallest = std::min(smallest, fish->size);
        largest = std::max(largest, fish->size);
    }
    EXPECT_LT(smallest, 0.95f);
    EXPECT_GT(largest, 1.1f);
}

// Two halves: the loaded data of each old level must equal the defaults, then level 4 is built
// from that file to see that those defaults still give the old scene.
TEST(Places, ALevelFileFromBeforePlacesDivesTheReefItAlwaysDid) {
    const auto levels = load_levels(before_places());
    for (const LevelData& l : levels) {
        EXPECT_EQ(l.place.biome, Biome::reef);
        // The seed an old file gets by default. Changing that default would move the props of
        // levels that name no place.
        EXPECT_EQ(l.place.seed, 2024u);
        EXPECT_FALSE(l.place.depth.has_value());
        EXPECT_EQ(l.place.water, WaterData{});
        EXPECT_EQ(l.stars, StarRules{});
        EXPECT_EQ(l.bounds.min, ReefBounds{}.min);
        for (const SchoolData& s : l.schools) EXPECT_TRUE(s.smallest == 1.0f && s.largest == 1.0f);
    }
    test::LevelFixture f(4, before_places());
    // The reef as it was built before: the floor and its 145 rocks, kelp and corals, nothing solid.
    const GameObject* reef = find_object("Reef");
    ASSERT_NE(reef, nullptr);
    EXPECT_EQ(reef->child_count(), 146u);
    // Level 4 is entry 3. The sum has no layout part here, because the reef adds no solids and
    // only the file's own rocks remain.
    EXPECT_EQ(f.level().enemies->get_component<CreatureSwarm>()->rocks.size(), levels[3].rocks.size());
    for (const CreatureDamage* fish : test::LevelFixture::all_fish())
        EXPECT_EQ(fish->size, 1.0f) << "hit as they always were";
    const WaterLook* water = find_component<WaterLook>();
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->visibility, WaterLook{}.visibility);
    EXPECT_EQ(water->light, 1.0f);
}

// Runs the real binary with its saved data in a temporary directory, so no earlier progress plays
// a part. Both the exit status and the printed total are checked, with the program's output shown
// on failure.
TEST(Places, ALevelFileFromBeforePlacesIsPlayedThroughByTheBot) {
    test::TempDir dir;
    const test::BinaryRun r =
        test::run_binary("--headless --autoplay --levels " + before_places() + " --data-dir " + dir.path().string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("autoplay: total: 8 of 8 won"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace rh
