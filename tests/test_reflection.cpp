// Every component the game's scenes hold lists each of its fields under one name
// of its own, its copies list the same fields with the same values, and a
// scenario can read each listed value by that name. Scenes, scenario scripts,
// data files and template copies all reach the fields this way.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/ScenarioNames.hpp"
#include "engine/World.hpp"
#include "state/PrefKeys.hpp"
#include "support/TestGame.hpp"

namespace rh {
namespace {

// What a component lists: each name, where its field lives (none for a handler or
// an enum), and the field's value as text (Refs by their handles).
struct Listed {
    std::string name;
    const void* at = nullptr;
    std::string value;
    bool readable = false;  // a value a scenario can read (numbers, flags, text, vectors)
};

constexpr std::uintptr_t kNearStack = 4096;

class Lister final : public FieldVisitor {
public:
    std::vector<Listed> listed;

    void visit(std::string_view n, int& v) override {
        // An enum is seen through a copy of its number on the visitor's stack: no place to check.
        const auto here = reinterpret_cast<std::uintptr_t>(&n);
        const auto at = reinterpret_cast<std::uintptr_t>(&v);
        const bool enum_copy = (at > here ? at - here : here - at) < kNearStack;
        add(n, enum_copy ? nullptr : &v, std::to_string(v), true);
    }
    void visit(std::string_view n, float& v) override { add(n, &v, bits(v), true); }
    void visit(std::string_view n, bool& v) override { add(n, &v, v ? "true" : "false", true); }
    void visit(std::string_view n, std::string& v) override { add(n, &v, v, true); }
    void visit(std::string_view n, std::vector<std::string>& v) override {
        std::string all;
        for (const std::string& s : v) all += s + '\n';
        add(n, &v, all, false);
    }
    void visit(std::string_view n, Vec2& v) override { add(n, &v, bits(v.x) + "," + bits(v.y), true); }
    void visit(std::string_view n, Vec3& v) override {
        add(n, &v, bits(v.x) + "," + bits(v.y) + "," + bits(v.z), true);
    }
    void visit(std::string_view n, Ref<GameObject>& v) override { add(n, &v, handle(v.handle()), false); }
    void visit(std::string_view n, std::vector<Ref<GameObject>>& v) override {
        std::string all;
        for (const Ref<GameObject>& r : v) all += handle(r.handle()) + ' ';
        add(n, &v, all, false);
    }
    void visit_component(std::string_view n, ComponentRefView v) override {
        add(n, v.handle, handle(*v.handle), false);
    }
    void visit_handler(std::string_view n, HandlerFn, HandlerArg) override { add(n, nullptr, {}, false); }

private:
    void add(std::string_view n, const void* at, std::string value, bool readable) {
        listed.push_back({std::string(n), at, std::move(value), readable});
    }
    static std::string bits(float f) {
        std::uint32_t b = 0;
        std::memcpy(&b, &f, sizeof b);
        return std::to_string(b);
    }
    static std::string handle(Handle h) { return std::to_string(h.index) + ":" + std::to_string(h.generation); }
};

std::vector<Listed> listed_by(Component& c) {
    Lister l;
    c.reflect(l);
    return l.listed;
}

// A listed field is a member: it lies inside the component, not in a static or elsewhere.
constexpr std::size_t kLargestComponent = 16 * 1024;

// Every component of every scene, once with each level selected (the levels hold
// different parts: the cage, the nets, the sharks); fn sees each with its world.
template <class Fn>
void for_every_component(Fn fn) {
    for (int level = 1; level <= 8; ++level) {
        test::TempDir dir;
        auto game = test::make_test_game(dir);
        game->prefs().set_int(PrefKeys::Selected_level.name, level);
        World& world = game->world();
        for (int scene = 0; scene < world.scene_count(); ++scene) {
            world.load_now(scene);
            game->frame();  // the scene's Start
            for (const auto& object : world.objects()) {
                for (const auto& c : object->components()) fn(world, *c);
            }
        }
    }
}

TEST(Reflection, EachListedFieldHasOneNameAndIsAMemberOfItsOwn) {
    std::set<std::string> types;
    for_every_component([&](World&, Component& c) {
        types.insert(std::string(c.type_name()));
        std::set<std::string> names;
        std::set<const void*> places;
        const auto* begin = reinterpret_cast<const char*>(&c);
        for (const Listed& l : listed_by(c)) {
            EXPECT_TRUE(names.insert(l.name).second) << c.type_name() << " lists " << l.name << " twice";
            if (l.at == nullptr) continue;
            EXPECT_TRUE(places.insert(l.at).second) << c.type_name() << "." << l.name << " shares its field";
            const auto* at = static_cast<const char*>(l.at);
            EXPECT_TRUE(at >= begin && at < begin + kLargestComponent)
                << c.type_name() << "." << l.name << " is no member of the component";
        }
    });
    // The walk reached the game's components, not just a few.
    EXPECT_GT(types.size(), 50u);
}

TEST(Reflection, ACopyListsTheSameFieldsWithTheSameValues) {
    for_every_component([&](World&, Component& c) {
        const std::unique_ptr<Component> copy = c.clone();
        const std::vector<Listed> original = listed_by(c);
        const std::vector<Listed> copied = listed_by(*copy);
        ASSERT_EQ(original.size(), copied.size()) << c.type_name();
        for (std::size_t i = 0; i < original.size(); ++i) {
            EXPECT_EQ(original[i].name, copied[i].name) << c.type_name();
            EXPECT_EQ(original[i].value, copied[i].value) << c.type_name() << "." << original[i].name;
        }
    });
}

TEST(Reflection, AScenarioReadsEachListedValueByName) {
    std::set<std::string> checked;
    for_every_component([&](World& world, Component& c) {
        // A scenario names a type and reaches the scene's first component of it.
        if (world.find_component(c.type_name()) != &c) return;
        for (const Listed& l : listed_by(c)) {
            if (!l.readable) continue;
            const std::string name = std::string(c.type_name()) + "." + l.name;
            if (!checked.insert(name).second) continue;
            const ValueLookup v = read_field_value(world, name);
            EXPECT_TRUE(v.value.has_value()) << name << ": " << v.problem;
        }
    });
    EXPECT_GT(checked.size(), 400u);
}

// The fields named by the design alone, those of a base, and the ones a class
// lists by hand are listed like any other.
TEST(Reflection, DesignNamedInheritedAndHandListedFieldsAreListed) {
    const std::set<std::string> expected = {
        "TimeScript.temp",               // named by the design alone
        "InputControl.firePress",        // named by the design alone
        "Ironsights.reloading",          // the kit's weapon view
        "Ironsights.zoomMode",           // an enum, seen as its number
        "GunSway.localSide",             // the kit's weapon sway
        "HeadBobVertical.stepRate",      // the shared step bob
        "PlayerMotor.boundsMin",         // a corner of the water's box
        "NetThrower.holdSeconds",        // the net's rules
        "LevelModels.level_Initialize",  // a button handler
    };
    std::set<std::string> seen;
    for_every_component([&](World&, Component& c) {
        for (const Listed& l : listed_by(c)) {
            const std::string name = std::string(c.type_name()) + "." + l.name;
            if (expected.contains(name)) seen.insert(name);
        }
    });
    EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace rh
