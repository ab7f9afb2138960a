// data/fish.toml: optional per-kind sizes, speeds and hit points, read strictly.
#include <gtest/gtest.h>

#include <fstream>

#include "app/DataDir.hpp"
#include "scenes/DataFile.hpp"
#include "scenes/FishData.hpp"
#include "support/TestSupport.hpp"

namespace rh {
namespace {

std::string write(const test::TempDir& dir, const std::string& text) {
    const std::string path = dir.path().string() + "/fish.toml";
    std::ofstream(path) << text;
    return path;
}

TEST(FishData, TheShippedFileHoldsTheDefaultsAndTablesTuneTheirKind) {
    EXPECT_EQ(load_fish_traits(find_data_dir() + "/fish.toml")[0].hitPoints, default_fish_traits()[0].hitPoints);
    test::TempDir dir;
    const FishTraitTable t = load_fish_traits(write(dir, "[eel]\nhitPoints = 90\nfleeSpeed = 8\n"));
    const auto eel = static_cast<std::size_t>(*fish_kind_named("eel"));
    EXPECT_FLOAT_EQ(t[eel].hitPoints, 90.0f);
    EXPECT_FLOAT_EQ(t[eel].fleeSpeed, 8.0f);
    EXPECT_FLOAT_EQ(t[eel].length, default_fish_traits()[eel].length) << "left out: the default";
    EXPECT_FLOAT_EQ(load_fish_traits(dir.path().string() + "/absent.toml")[eel].hitPoints,
                    default_fish_traits()[eel].hitPoints);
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
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        try {
            load_fish_traits(write(dir, c.text));
            ADD_FAILURE() << c.text << " loaded";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace rh
