// The shipped bindings against what the game reads and what devices can press.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "app/DataDir.hpp"
#include "engine/InputNames.hpp"
#include "player/InputControl.hpp"
#include "content/PlayerData.hpp"

namespace rh {
namespace {

InputBindings shipped() { return load_input_bindings(find_data_dir() + "/input.toml"); }

TEST(InputBindings, EveryNameTheMappingReadsIsBoundExactlyWhenItActs) {
    const InputBindings b = shipped();
    const std::vector<std::string_view> idle = InputControl::idle_button_names();
    for (std::string_view name : InputControl::button_names()) {
        const auto it = std::find_if(b.buttons.begin(), b.buttons.end(), [&](const auto& x) { return x.name == name; });
        const bool bound = it != b.buttons.end() && !it->keys.empty();
        const bool acts = std::find(idle.begin(), idle.end(), name) == idle.end();
        EXPECT_EQ(bound, acts) << name << (acts ? " acts but has no [[button]]" : " does nothing but is bound");
    }
    const std::vector<std::string_view> read = InputControl::button_names();
    for (std::string_view name : idle) EXPECT_NE(std::find(read.begin(), read.end(), name), read.end()) << name;
    for (std::string_view name : InputControl::axis_names()) {
        const bool pair = std::any_of(b.axes.begin(), b.axes.end(), [&](const auto& x) { return x.name == name; });
        const bool analog =
            std::any_of(b.analog.begin(), b.analog.end(), [&](const auto& x) { return x.axis == name; });
        EXPECT_TRUE(pair || analog) << "no [[axis]] or [[analog]] for " << name;
    }
}

TEST(InputBindings, NoKeyDoesTwoThings) {
    // The d-pad is the one exception: its sides pick weapon slots and also read as the d-pad axes.
    std::map<std::string, std::string> owner;
    for (const auto& button : shipped().buttons) {
        for (const std::string& key : button.keys) {
            const auto [it, fresh] = owner.emplace(key, button.name);
            EXPECT_TRUE(fresh) << key << " is bound to " << it->second << " and " << button.name;
        }
    }
    for (const char* back : {"escape", "back", "pad_back"}) {
        EXPECT_EQ(owner.count(back), 0u) << back << " is the back key already";
    }
}

TEST(InputBindings, TheControllerKeepsToTheButtonsEveryPadHas) {
    // The share button (misc1) is an extra where a pad has one: the objective it shows is also a key away.
    const std::set<std::string> every_pad = {
        "pad_a",         "pad_b",          "pad_x",    "pad_y",      "pad_leftshoulder", "pad_rightshoulder",
        "pad_leftstick", "pad_rightstick", "pad_dpup", "pad_dpdown", "pad_dpleft",       "pad_dpright",
        "pad_start",     "pad_misc1"};
    std::set<std::string> used;
    for (const auto& button : shipped().buttons) {
        for (const std::string& key : button.keys) {
            if (!key.starts_with("pad_")) continue;
            EXPECT_TRUE(every_pad.count(key) == 1) << button.name << " is on " << key << ", which most pads lack";
            used.insert(key);
        }
    }
    for (const char* key : {"pad_x", "pad_leftshoulder"}) {
        EXPECT_EQ(used.count(key), 1u) << key << " is on every pad: it should do something";
    }
}

TEST(InputBindings, EachDeviceNameMapsToOneBindingName) {
    // The windowed backend looks names up by the device's own name; two entries for one
    // device name would make a key press ambiguous.
    std::set<std::string_view> names;
    std::set<std::pair<InputNameKind, std::string_view>> device;
    for (const InputName& n : input_names()) {
        EXPECT_TRUE(names.insert(n.name).second) << n.name;
        for (std::string_view d : {n.device, n.device_alt}) {
            if (!d.empty()) {
                EXPECT_TRUE(device.insert({n.kind, d}).second) << d;
            }
        }
        if (n.kind == InputNameKind::MouseButton) {
            EXPECT_GT(n.mouse_button, 0) << n.name;
        }
    }
    EXPECT_EQ(find_input_name("f11"), nullptr) << "the window keeps F11 for fullscreen";
}

}  // namespace
}  // namespace rh
