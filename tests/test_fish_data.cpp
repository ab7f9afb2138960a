// data/fish.toml: optional per-kind sizes, speeds and hit points, read strictly.
#include <gtest/gtest.h>

#include <fstream>

#include "app/DataDir.hpp"
#include "content/DataFile.hpp"
#include "content/FishData.hpp"
#include "support/TestSupport.hpp"

namespace rh {
namespace {

// The stream is a temporary, so the text is flushed and the file closed before the path is
// returned. The name is fixed: a second call in the same directory replaces the earlier file, and
// nothing of the first text reaches the second load.
std::string write(const test::TempDir& dir, const std::string& text) {
    const std::string path = dir.path().string() + "/fish.toml";
    std::ofstream(path) << text;
    return path;
}

TEST(FishData, TheShippedFileHoldsTheDefaultsAndTablesTuneTheirKind) {
    EXPECT_EQ(load_fish_traits(find_data_dir() + "/fish.toml")[0].hitPoints, default_fish_traits()[0].hitPoints);
    test::TempDir dir;
    const FishTraitTable t = load_fish_traits(write(dir, "[eel]\nhitPoints = 90\nfleeSpeed = 8\n"));
    // A kind's name, as used for its table in the file, gives its index in the trait table. The
    // lookup is dereferenced unchecked, so the name must be a known kind.
    const auto eel = static_cast<std::size_t>(*fish_kind_named("eel"));
    EXPECT_FLOAT_EQ(t[eel].hitPoints, 90.0f);
    EXPECT_FLOAT_EQ(t[eel].fleeSpeed, 8.0f);
    EXPECT_FLOAT_EQ(t[eel].length, default_fish_traits()[eel].length) << "left out: the default";
    // A missing file is no fault: the load gives the defaults instead of throwing.
    EXPECT_FLOAT_EQ(load_fish_traits(dir.path().string() + "/absent.toml")[eel].hitPoints,
                    default_fish_traits()[eel].hitPoints);
}

TEST(FishData, BehaviourValuesAreOptionalAndTuneTheirKind) {
    const FishTraitTable d = default_fish_traits();
    const auto shark = static_cast<std::size_t>(*fish_kind_named("shark"));
    const auto tuna = static_cast<std::size_t>(*fish_kind_named("tunafish"));
    const auto tang = static_cast<std::size_t>(*fish_kind_named("bluetang"));
    const FishTraitTable shipped = load_fish_traits(find_data_dir() + "/fish.toml");
    // The shipped file says what the game would do without it, to the last bit.
    using F = float FishTraits::*;
    // Pointers to members let one loop compare twenty fields for each kind. A trait that is not
    // listed here is not compared, so a new one has to be added to be covered.
    for (const F field : {&FishTraits::fleeDistance, &FishTraits::cohesion,          &FishTraits::biteDamage,
                          &FishTraits::wander,       &FishTraits::homePull,          &FishTraits::fleePush,
                          &FishTraits::fleeLeash,    &FishTraits::leashPull,         &FishTraits::arcPull,
                          &FishTraits::rise,         &FishTraits::riseRate,          &FishTraits::depthPull,
                          &FishTraits::stirredDive,  &FishTraits::stirredSpeed,      &FishTraits::holeHeight,
                          &FishTraits::ringPull,     &FishTraits::firstAttackChance, &FishTraits::attackIntervalChance,
                          &FishTraits::chargeTurn,   &FishTraits::retreatSpeed}) {
        // EXPECT_EQ compares exactly, where EXPECT_FLOAT_EQ would let neighbouring floats pass.
        // Changing a default in the code without the shipped file, or the other way round, fails
        // here with the kind's name.
        for (std::size_t i = 0; i < kFishKindCount; ++i)
            EXPECT_EQ(shipped[i].*field, d[i].*field) << kFishKinds[i].name;
    }
    EXPECT_LT(d[tuna].fleeDistance, d[tang].fleeDistance) << "cruisers let a diver nearer than reef fish";
    test::TempDir dir;
    // Two tables in one file, each touching its own kind. Keys left out of a table fall back one
    // by one, so shark keeps its default telegraphSeconds although biteDamage beside it is tuned.
    const FishTraitTable t = load_fish_traits(
        write(dir, "[shark]\nbiteDamage = 50\ncircleRadius = 12\n[tunafish]\nfleeDistance = 8\ncohesion = 2\n"));
    EXPECT_FLOAT_EQ(t[shark].biteDamage, 50.0f);
    EXPECT_FLOAT_EQ(t[shark].circleRadius, 12.0f);
    EXPECT_FLOAT_EQ(t[shark].telegraphSeconds, d[shark].telegraphSeconds) << "left out: the default";
    EXPECT_FLOAT_EQ(t[tuna].fleeDistance, 8.0f);
    EXPECT_FLOAT_EQ(t[tuna].cohesion, 2.0f);
    EXPECT_FLOAT_EQ(t[tuna].spacing, d[tuna].spacing);
    const auto manta = static_cast<std::size_t>(*fish_kind_named("mantaray"));
    const auto eel = static_cast<std::size_t>(*fish_kind_named("eel"));
    // Replaces the file written above and loads a fresh table, so the defaults in d, not the
    // values in t, are the base for what is left out.
    const FishTraitTable urges = load_fish_traits(write(dir,
                                                        "[shark]\nringPull = 0.5\nretreatSpeed = 0.9\n"
                                                        "[mantaray]\nfleePush = 4\nrise = 1\n"
                                                        "[eel]\nholeHeight = 1\n[bluetang]\nfleeLeash = 3\n"));
    EXPECT_FLOAT_EQ(urges[shark].ringPull, 0.5f);
    EXPECT_FLOAT_EQ(urges[shark].retreatSpeed, 0.9f);
    EXPECT_FLOAT_EQ(urges[shark].chargeTurn, d[shark].chargeTurn);
    EXPECT_FLOAT_EQ(urges[manta].fleePush, 4.0f);
    EXPECT_FLOAT_EQ(urges[manta].rise, 1.0f);
    EXPECT_FLOAT_EQ(urges[eel].holeHeight, 1.0f);
    EXPECT_FLOAT_EQ(urges[tang].fleeLeash, 3.0f);
    // Read from the defaults, which the override to 4 just loaded has left alone.
    EXPECT_FLOAT_EQ(d[manta].fleePush, 2.0f) << "a manta ray turns aside more gently than a school bolts";
}

TEST(FishData, FaultsAreReportedAtTheirLine) {
    struct Case {
        const char* text;
        const char* message;
    } const cases[] = {
        {"[eel]\nhitPoints = 0\n", ":2: \"hitPoints\" must be above 0"},
        {"[eel]\nradius = 2\n", ":2: \"radius\" must be at most half the \"length\""},
        {"[shark]\ncruiseSpeed = 9\n", ":2: \"fleeSpeed\" must be at least \"cruiseSpeed\""},
        {"[eel]\nspeed = 3\n", "speed"},
        {"[whale]\nlength = 20\n", "whale"},
        // Behaviour values: ranged, misspelt ones named at their line with the key meant.
        {"[bluetang]\nlength = 0.5\nfleeDistance = -1\n", ":3: \"fleeDistance\" must not be negative"},
        {"[bluetang]\ncohesion = 101\n", ":2: \"cohesion\" must be at most 100"},
        {"[baracuda]\nviewDistance = 0\n", ":2: \"viewDistance\" must be at least 0.1"},
        {"[shark]\ntelegraphSpeed = 1.5\n", ":2: \"telegraphSpeed\" must be at most 1"},
        {"[shark]\nbiteDamage = \"lots\"\n", ":2: \"biteDamage\""},
        {"[shark]\nattackInterval = 0.1\n", ":2: \"attackInterval\" must be at least 0.5"},
        {"[eel]\nlungeSeconds = 1e9\n", ":2: \"lungeSeconds\" must be at most 600"},
        {"[sunfish]\nturnRate = 0\n", ":2: \"turnRate\" must be at least 0.01"},
        {"[shark]\nbiteDamag = 40\n", ":2: unknown key \"biteDamag\" (did you mean biteDamage?)"},
        {"[eel]\nlungedistance = 3\n", ":2: unknown key \"lungedistance\" (did you mean lungeDistance?)"},
        {"[napolean]\nfleeDistanse = 3\n", "did you mean fleeDistance?"},
        // A key of another way of swimming is not this kind's: a stonefish does not school.
        {"[stonefish]\nhitPoints = 20\ncohesion = 1\n", ":3: unknown key \"cohesion\""},
        {"[mantaray]\nbiteDamage = 10\n", ":2: unknown key \"biteDamage\""},
        {"[bluetang]\nfleeLeash = 0.5\n", ":2: \"fleeLeash\" must be at least 1"},
        {"[shark]\nretreatSpeed = 2\n", ":2: \"retreatSpeed\" must be at most 1"},
        {"[eel]\nstirredSpeed = -0.1\n", ":2: \"stirredSpeed\" must not be negative"},
        {"[mantaray]\nriseRate = 11\n", ":2: \"riseRate\" must be at most 10"},
        {"[shark]\nchargeTurn = 0\n", ":2: \"chargeTurn\" must be at least 0.1"},
        {"[sunfish]\nringPull = 1\n", ":2: unknown key \"ringPull\""},
        {"[eel]\nwander = 1\n", ":2: unknown key \"wander\""},
    };
    for (const Case& c : cases) {
        // A new directory for each case, removed before the next one starts.
        test::TempDir dir;
        try {
            load_fish_traits(write(dir, c.text));
            // Reached only when the faulty text loads without an exception. Without this line such
            // a case would pass unnoticed.
            ADD_FAILURE() << c.text << " loaded";
        } catch (const DataError& e) {
            // Looks for a fragment, since the full message also carries text that varies, such as
            // the temporary path. Only DataError is caught: an exception of another type ends the
            // test as a failure and leaves the remaining cases untried.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace rh
