// The scenario lines of the simulated ad, analytics, native and link services:
// `ad …` commands and the expectations that read what those services recorded.
#include <cmath>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "app/ScenarioCommands.hpp"
#include "app/ScenarioRunner.hpp"
#include "services/LocalServices.hpp"

namespace rh {

namespace {

using namespace grammar;
using Body = std::vector<std::string>;

// Gives an empty list as the word "none", the same word a scenario line uses for it, so both sides
// compare as plain text. {2, 4} becomes "2 4".
std::string joined(const std::vector<int>& values) {
    if (values.empty()) return "none";
    std::string out;
    for (int v : values) out += (out.empty() ? "" : " ") + std::to_string(v);
    return out;
}

Check shown_hidden(const std::string& expected, bool shown) {
    return Check::equal(expected, shown ? "shown" : "hidden");
}

// A number as the services record it: "3", "3.0" and "+3" all mean 3. The
// grammar holds it to kMaxMagnitude, so it converts safely; a fraction stays
// as written and matches no whole number.
std::string whole_text(const std::string& token) {
    const auto n = parse_number(token);
    // A token that is no number, such as "none", also comes back unchanged, so callers can pass a
    // whole line through without sorting words from numbers.
    if (!n || *n != std::floor(*n)) return token;
    return std::to_string(static_cast<long long>(*n));
}

LocalServices& local(ScenarioRunner& r) { return r.game().local_services(); }

// Taps the close button where it is, as a player would.
Check close_full_screen_ad(ScenarioRunner& r) {
    SimulatedAdMediation& ads = local(r).ads();
    const auto point = ads.close_point();
    if (!ads.full_screen_showing() || !point) return Check::fail("a full-screen ad", "none");
    r.tap_at(*point);
    // The state is read again after the tap, so an ad that ignores its close button fails the line
    // instead of passing unnoticed.
    if (ads.full_screen_showing()) return Check::fail("the ad closed by its close button", "still showing");
    return Check::ok();
}

Check ad_command(ScenarioRunner& r, const ScenarioCommand& c) {
    SimulatedAdMediation& ads = local(r).ads();
    const std::string& what = c.args[0];
    // "close" is a line of one word, so it must be handled before args[1] is read.
    if (what == "close") return close_full_screen_ad(r);
    const std::string& how = c.args[1];
    if (what == "rewarded" && how == "finish") {
        if (!ads.rewarded_showing()) return Check::fail("a rewarded video showing", "none");
        ads.finish_rewarded();
        // A frame runs between the end of the video and the tap on its close button; the result of
        // the line is then that of the closing.
        r.run_frames(1);
        return close_full_screen_ad(r);
    }
    // By the forms registered below, only "ready" or "nofill" can reach this point, for either
    // kind of ad. "nofill" therefore simply sets the fill to false.
    if (what == "interstitial") {
        ads.set_interstitial_fill(how == "ready");
    } else {
        ads.set_rewarded_fill(how == "ready");
    }
    return Check::ok();
}

// Compares the whole recorded list in order, not just the latest entry: after placements 2 and 4,
// "2 4.0" passes, while "4 2" and "4" both fail.
Check expect_interstitials(ScenarioRunner& r, const std::vector<std::string>& body) {
    std::string expected;
    for (const std::string& token : body) expected += (expected.empty() ? "" : " ") + whole_text(token);
    return Check::equal(expected, joined(local(r).ads().record().interstitials));
}

Check expect_bigbanner(ScenarioRunner& r, const std::vector<std::string>& body) {
    const auto views = local(r).banners().live_views();
    // A second live banner fails the line even if the first one matches, and even when "none" was
    // expected.
    if (views.size() > 1) return Check::fail("one big banner", std::to_string(views.size()) + " big banners");
    // Width, height, x, y: the order must stay that of the registered form, since the two sides
    // are compared as one text.
    const std::string got = views.empty() ? "none"
                                          : std::to_string(views[0].width) + " " + std::to_string(views[0].height) +
                                                " " + std::to_string(views[0].x) + " " + std::to_string(views[0].y);
    std::string expected;
    for (const std::string& token : body) expected += (expected.empty() ? "" : " ") + whole_text(token);
    return Check::equal(expected, got);
}

Check expect_event(ScenarioRunner& r, const std::vector<std::string>& body) {
    const int n = local(r).analytics().count(body[0]);
    // With a count the match is exact, so a count of 0 demands that the event was not recorded.
    // Without one, a single occurrence or more will do.
    if (body.size() > 1)
        return Check::equal(whole_text(body[1]) + " " + Check::quoted(body[0]) + " events",
                            std::to_string(n) + " " + Check::quoted(body[0]) + " events");
    return n > 0 ? Check::ok() : Check::fail("an event " + Check::quoted(body[0]), "none");
}

}  // namespace

// The forms given here are what lets the handlers index their words without checking sizes.
// Changing a form means checking its handler too, above all where a word becomes optional.
void add_ad_scenario_lines(ScenarioVocabulary& v) {
    const Arg event = name("an event name");
    const Arg shown_or_hidden = words("shown|hidden");
    // Banner values may be negative, unlike the counts and placements below, which start at 0.
    const auto banner = [](std::string_view what) { return number(what, -kMaxMagnitude, kMaxMagnitude); };
    const auto add = [&v](std::string kind, std::vector<Form> forms, ScenarioExpectFn check) {
        v.add(ScenarioExpectation{std::move(kind), std::move(forms), std::move(check)});
    };
    v.add({"ad",
           {exactly({words("interstitial"), words("ready|nofill")}),
            exactly({words("rewarded"), words("ready|nofill|finish")}), exactly({words("close")})},
           ad_command});
    // A line needs at least one number or the word "none", so expecting no interstitials has to be
    // written out.
    add("interstitials", {one_or_more(whole("a placement number", 0, kMaxCount)), exactly({words("none")})},
        expect_interstitials);
    add("bigbanner",
        {exactly({words("none")}),
         exactly({banner("a banner width"), banner("a banner height"), banner("a banner x"), banner("a banner y")})},
        expect_bigbanner);
    // Only the event name is required; expect_event looks at the size of the body to see whether a
    // count followed.
    add("event", {at_least(1, {event, whole("an event count", 0, kMaxCount)})}, expect_event);
    // Checks only the length of the list that "interstitials" compares, for scenarios where the
    // placements don't matter.
    add("interstitial-count", {exactly({whole("a number of interstitials", 0, kMaxCount)})},
        [](ScenarioRunner& r, const Body& body) {
            return Check::equal(whole_text(body[0]), std::to_string(local(r).ads().record().interstitials.size()));
        });
    add("rewarded", {exactly({whole("a number of rewarded videos", 0, kMaxCount)})},
        [](ScenarioRunner& r, const Body& body) {
            return Check::equal(whole_text(body[0]), std::to_string(local(r).ads().record().rewarded_shown));
        });
    add("banner", {exactly({shown_or_hidden})}, [](ScenarioRunner& r, const Body& body) {
        return shown_hidden(body[0], local(r).ads().record().banner_shown);
    });
    add("exit-dialog", {exactly({shown_or_hidden})}, [](ScenarioRunner& r, const Body& body) {
        return shown_hidden(body[0], local(r).native().exit_dialog_showing());
    });
    add("no-event", {exactly({event})}, [](ScenarioRunner& r, const Body& body) {
        const int n = local(r).analytics().count(body[0]);
        return n == 0 ? Check::ok() : Check::fail("no " + Check::quoted(body[0]) + " event", std::to_string(n));
    });
    add("toast", {exactly({text("a quoted text")})}, [](ScenarioRunner& r, const Body& body) {
        const LocalNativeUtils& native = local(r).native();
        // The last toast is read only once there has been one. The bare none stays distinct from a
        // toast whose text is "none", because real texts are quoted on both sides.
        const std::string got = native.toast_count() > 0 ? Check::quoted(native.last_toast()) : "none";
        return Check::equal(Check::quoted(body[0]), got);
    });
    add("url", {exactly({text("a quoted URL")})}, [](ScenarioRunner& r, const Body& body) {
        const LocalUrlOpener& urls = local(r).urls();
        // Only the last opened address is compared, so earlier ones don't affect the result; an
        // empty list gives a bare none, as for toasts.
        return Check::equal(Check::quoted(body[0]), urls.urls().empty() ? "none" : Check::quoted(urls.last_url()));
    });
}

}  // namespace rh
