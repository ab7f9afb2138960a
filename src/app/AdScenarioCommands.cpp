#include "app/AdScenarioCommands.hpp"

#include <string>
#include <vector>

#include "app/Game.hpp"
#include "app/ScenarioExtensions.hpp"
#include "app/ScenarioRunner.hpp"
#include "services/LocalServices.hpp"

namespace rh {

namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

std::string joined(const std::vector<int>& values) {
    if (values.empty()) return "none";
    std::string out;
    for (int v : values) out += (out.empty() ? "" : " ") + std::to_string(v);
    return out;
}

Check equal(const std::string& expected, const std::string& got) {
    return expected == got ? Check::ok() : Check::fail(expected, got);
}

Check shown_hidden(const std::string& expected, bool shown) { return equal(expected, shown ? "shown" : "hidden"); }

// A whole number as written in the script ("3", "3.0" and "+3" all mean 3).
std::string whole(const std::string& token) {
    if (const auto n = parse_number(token)) return std::to_string(static_cast<long long>(*n));
    return token;
}

LocalServices& local(ScenarioRunner& r) { return r.game().local_services(); }

// Taps the close button where it is, as a player would.
Check close_full_screen_ad(ScenarioRunner& r) {
    SimulatedAdMediation& ads = local(r).ads();
    const auto point = ads.close_point();
    if (!ads.full_screen_showing() || !point) return Check::fail("a full-screen ad", "none");
    r.tap_at(*point);
    if (ads.full_screen_showing()) return Check::fail("the ad closed by its close button", "still showing");
    return Check::ok();
}

Check ad_command(ScenarioRunner& r, const ScenarioCommand& c) {
    SimulatedAdMediation& ads = local(r).ads();
    const std::string& what = c.args[0];
    if (what == "close") return close_full_screen_ad(r);
    const std::string& how = c.args[1];
    if (what == "rewarded" && how == "finish") {
        if (!ads.rewarded_showing()) return Check::fail("a rewarded video showing", "none");
        ads.finish_rewarded();
        r.run_frames(1);
        return close_full_screen_ad(r);
    }
    if (what == "interstitial") {
        ads.set_interstitial_fill(how == "ready");
    } else {
        ads.set_rewarded_fill(how == "ready");
    }
    return Check::ok();
}

Check expect_interstitials(ScenarioRunner& r, const std::vector<std::string>& body) {
    std::string expected;
    for (const std::string& token : body) expected += (expected.empty() ? "" : " ") + whole(token);
    return equal(expected, joined(local(r).ads().record().interstitials));
}

Check expect_bigbanner(ScenarioRunner& r, const std::vector<std::string>& body) {
    const auto views = local(r).banners().live_views();
    if (views.size() > 1) return Check::fail("one big banner", std::to_string(views.size()) + " big banners");
    const std::string got = views.empty() ? "none"
                                          : std::to_string(views[0].width) + " " + std::to_string(views[0].height) +
                                                " " + std::to_string(views[0].x) + " " + std::to_string(views[0].y);
    std::string expected;
    for (const std::string& token : body) expected += (expected.empty() ? "" : " ") + whole(token);
    return equal(expected, got);
}

Check expect_event(ScenarioRunner& r, const std::vector<std::string>& body) {
    const int n = local(r).analytics().count(body[0]);
    if (body.size() > 1) return equal(whole(body[1]) + " " + quoted(body[0]) + " events",
                                      std::to_string(n) + " " + quoted(body[0]) + " events");
    return n > 0 ? Check::ok() : Check::fail("an event " + quoted(body[0]), "none");
}

}  // namespace

void register_ad_scenario_commands() {
    ScenarioExtensions& x = ScenarioExtensions::instance();
    x.add_command("ad", ad_command);
    x.add_expectation("interstitials", expect_interstitials);
    x.add_expectation("bigbanner", expect_bigbanner);
    x.add_expectation("event", expect_event);
    x.add_expectation("interstitial-count", [](ScenarioRunner& r, const std::vector<std::string>& body) {
        return equal(whole(body[0]), std::to_string(local(r).ads().record().interstitials.size()));
    });
    x.add_expectation("rewarded", [](ScenarioRunner& r, const std::vector<std::string>& body) {
        return equal(whole(body[0]), std::to_string(local(r).ads().record().rewarded_shown));
    });
    x.add_expectation("banner", [](ScenarioRunner& r, const std::vector<std::string>& body) {
        return shown_hidden(body[0], local(r).ads().record().banner_shown);
    });
    x.add_expectation("exit-dialog", [](ScenarioRunner& r, const std::vector<std::string>& body) {
        return shown_hidden(body[0], local(r).native().exit_dialog_showing());
    });
    x.add_expectation("no-event", [](ScenarioRunner& r, const std::vector<std::string>& body) {
        const int n = local(r).analytics().count(body[0]);
        return n == 0 ? Check::ok() : Check::fail("no " + quoted(body[0]) + " event", std::to_string(n));
    });
    x.add_expectation("toast", [](ScenarioRunner& r, const std::vector<std::string>& body) {
        const LocalNativeUtils& native = local(r).native();
        return equal(quoted(body[0]), native.toast_count() > 0 ? quoted(native.last_toast()) : "none");
    });
    x.add_expectation("url", [](ScenarioRunner& r, const std::vector<std::string>& body) {
        const LocalUrlOpener& urls = local(r).urls();
        return equal(quoted(body[0]), urls.urls().empty() ? "none" : quoted(urls.last_url()));
    });
}

}  // namespace rh
