// Button handlers bound by name with what they take (nothing, a string, a bool),
// and the level's word lists seen as fields.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/World.hpp"
#include "level/LevelModels.hpp"
#include "platform/Scene.hpp"
#include "platform/Ui.hpp"
#include "presentation/ObjectiveDialougVideo.hpp"
#include "content/DataFile.hpp"
#include "content/FieldReader.hpp"
#include "support/LevelFixture.hpp"

namespace rh {
namespace {

// Binds component methods to names, invokes them with an optional string argument, and reads and
// sets a word list through field reflection. Handlers turns a call into a line of text in calls,
// so a test can tell which method ran and what value reached it. The names given to make_binding
// are those listed in reflect_handlers, with the method's parameter deciding how the string is
// read. WordLists is the field side of the same idea: it is handed to a component's reflect and
// keeps the string lists that it meets.
class Handlers : public Behaviour<Handlers> {
public:
    static constexpr std::string_view kTypeName = "Handlers";
    std::vector<std::string> calls;
    void tap() { calls.emplace_back("tap"); }
    void say(std::string word) { calls.push_back("say " + word); }
    void flag(bool on) { calls.push_back(on ? "flag on" : "flag off"); }
    void reflect_handlers(FieldVisitor& v) {
        v.handler<&Handlers::tap>("tap");
        v.handler<&Handlers::say>("say");
        v.handler<&Handlers::flag>("flag");
    }
};

TEST(HandlerBinding, EachHandlerTakesWhatItDeclares) {
    struct Case {
        const char* handler;
        // No argument is a case of its own: a string handler then receives an empty word, while a
        // bool handler is refused.
        std::optional<std::string> argument;
        const char* call;  // nullptr: the binding is refused
    };
    // clang-format off
    const Case cases[] = {
        {"tap", std::nullopt, "tap"},
        {"say", "Down", "say Down"},
        {"say", std::nullopt, "say "},
        {"flag", "true", "flag on"},
        {"flag", "false", "flag off"},
        {"flag", "yes", nullptr},
        {"flag", "True", nullptr},
        {"flag", std::nullopt, nullptr},
        {"missing", std::nullopt, nullptr},
    };
    // clang-format on
    World world;
    Handlers& h = create_object("handlers").add_component<Handlers>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.handler) + " " + c.argument.value_or("(none)"));
        // One component serves the whole table, so without this the size check of 1 would also
        // count earlier cases.
        h.calls.clear();
        const auto binding = make_binding(h, c.handler, c.argument);
        // Refusal shows when the binding is made, as an empty optional, before anything is
        // invoked. For a bool, "yes" and "True" are refused while "true" and "false" pass.
        ASSERT_EQ(binding.has_value(), c.call != nullptr);
        if (!binding) continue;
        binding->invoke();
        ASSERT_EQ(h.calls.size(), 1u);
        EXPECT_EQ(h.calls[0], c.call);
    }
}

TEST(HandlerBinding, TheKillFeedbackIsBindableFromTheScene) {
    test::LevelFixture f(1);
    f.start_hunting();
    ObjectiveDialougVideo& preview = *ObjectiveDialougVideo::_instance.get();
    const auto wrong = make_binding(preview, "show_Fish_Killed", "false");
    ASSERT_TRUE(wrong.has_value());
    wrong->invoke();
    EXPECT_TRUE(preview.wrong_Text->active_self());
    // Runs past the time the text stays up, so the "true" half starts with wrong_Text off.
    f.seconds(2.05);
    EXPECT_FALSE(preview.wrong_Text->active_self());

    const auto right = make_binding(preview, "show_Fish_Killed", "true");
    ASSERT_TRUE(right.has_value());
    right->invoke();
    EXPECT_FALSE(preview.wrong_Text->active_self());
    // Which praise comes up is left open, so one of the three being active is enough.
    EXPECT_TRUE(preview.kill_Text->active_self() || preview.niceshot_Text->active_self() ||
                preview.perfect_Text->active_self());
}

// Collects the word lists a component lists.
class WordLists final : public SkippingVisitor {
public:
    using SkippingVisitor::visit;
    // Name and list are copied, so the collected pairs stay valid after reflect returns and when
    // the component changes.
    void visit(std::string_view name, std::vector<std::string>& value) override {
        lists.emplace_back(std::string(name), value);
    }
    std::vector<std::pair<std::string, std::vector<std::string>>> lists;
};

TEST(HandlerBinding, TheCountedKillWordsAreAField) {
    World world;
    LevelModels& level = create_object("level").add_component<LevelModels>();
    WordLists seen;
    level.reflect(seen);
    // A second string list reflected by LevelModels would fail here and needs its own expectation.
    ASSERT_EQ(seen.lists.size(), 1u);
    EXPECT_EQ(seen.lists[0].first, "right_KilledTexts");
    EXPECT_EQ(seen.lists[0].second, (std::vector<std::string>{"Nice Shot", "Killed", "Perfect Shot", "Good"}));

    // Data can set it like any other field.
    const toml::table table = toml::parse("right_KilledTexts = [\"Bullseye\", \"Clean\"]\n");
    DataTable data(table, "words.toml");
    // Reading replaces the list and does not append to it: four words before, two after.
    read_fields(data, level);
    EXPECT_EQ(level.right_KilledTexts, (std::vector<std::string>{"Bullseye", "Clean"}));
}

}  // namespace
}  // namespace rh
