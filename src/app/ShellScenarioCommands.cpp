// Scenario expectations of the app shell: the quality level and the reminder.
#include <cmath>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "app/ScenarioCommands.hpp"
#include "app/ScenarioGrammar.hpp"
#include "app/ScenarioRunner.hpp"
#include "platform/Quality.hpp"
#include "services/SqliteNotificationStore.hpp"

namespace rh {

namespace {

// Allowed on either side, since the clock moves on between placing a reminder and checking it: "in
// 24 h" accepts 86340 to 86460 seconds ahead.
constexpr double kDueTolerance = 60.0;  // seconds

Check expect_quality(ScenarioRunner&, const std::vector<std::string>& body) {
    const std::string got = std::to_string(QualitySettings::level());
    return got == std::to_string(*parse_integer(body[0])) ? Check::ok() : Check::fail(body[0], got);
}

Check expect_notification(ScenarioRunner& r, const std::vector<std::string>& body) {
    SqliteNotificationStore* store = r.game().notifications();
    if (store == nullptr) return Check::fail("a notification store", "none");
    const auto id = parse_integer(body[0]);
    if (!id) return Check::fail("a notification id", body[0]);
    const ScheduledNotification* found = nullptr;
    // Held in a local because found points into it until the function returns.
    const auto scheduled = store->scheduled();
    for (const ScheduledNotification& n : scheduled) {
        if (n.id == *id) found = &n;
    }
    // Tested before body[2] is touched, because the absent form has only two arguments.
    if (body[1] == "absent") return found == nullptr ? Check::ok() : Check::fail("absent", describe(*found));
    if (found == nullptr) return Check::fail("reminder " + body[0] + " in " + body[2] + " h", "none");
    const double hours = *parse_number(body[2]);
    // Negative once the reminder is overdue, so "in -1 h" matches one that was due an hour ago.
    const double ahead = static_cast<double>(found->due_at - store->now());
    if (std::fabs(ahead - hours * 3600.0) <= kDueTolerance) return Check::ok();
    char got[64];
    // Three decimals resolve 3.6 seconds, fine enough to show a miss just beyond the one-minute
    // tolerance.
    std::snprintf(got, sizeof got, "in %.3f h", ahead / 3600.0);
    return Check::fail("in " + body[2] + " h", got);
}

}  // namespace

void add_shell_scenario_lines(ScenarioVocabulary& v) {
    using namespace grammar;
    v.add(ScenarioExpectation{"quality", {exactly({whole("a quality level", 0, 100)})}, expect_quality});
    // The bounds are those of a signed 32-bit integer, so negative ids can be named too.
    const Arg id = whole("a notification id", -2147483648.0, 2147483647.0);
    v.add(ScenarioExpectation{
        "notification",
        {exactly({id, words("absent")}), exactly({id, words("in"), number("hours ahead", -kMaxSeconds, kMaxSeconds)})},
        expect_notification});
}

}  // namespace rh
