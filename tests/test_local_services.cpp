/*
 * Checks that analytics events become one JSON object per line of a file, and that the URL opener
 * judges, records and logs the links it is given. The escaping is tested on event_line, which
 * builds a line without a file; the other analytics tests write through a JsonlAnalytics sink into
 * a temporary directory, then read the file back or ask the sink for its counts. A failed write or
 * a refused link shows in the shared DebugLog, which a test clears before it searches it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/DebugLog.hpp"
#include "services/JsonlAnalytics.hpp"
#include "services/LocalUrlOpener.hpp"
#include "support/TestSupport.hpp"

namespace rh {
namespace {

// Returns the lines in file order without their line ends. A file that cannot be opened gives an
// empty list, so a missing file shows up as a failed comparison.
std::vector<std::string> lines_of(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(AnalyticsSink, QuotesEscapesAndKeepsOnlyValidUtf8InAnEventName) {
    struct Case {
        // A std::string because one name contains a zero byte. That row passes its length of 5,
        // since converting the bare literal would stop at the zero.
        std::string in;
        // The expected JSON string with its surrounding quotes.
        std::string quoted;
    };
    // A malformed byte becomes U+FFFD (EF BF BD), so the line stays valid JSON; a sequence
    // cut off by the end of the name is one malformed character.
    const std::vector<Case> cases = {
        {"levelstarted", "\"levelstarted\""},
        {"", "\"\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"a\nb\rc\td\be\ff", "\"a\\nb\\rc\\td\\be\\ff\""},
        {std::string("nul\0x", 5), "\"nul\\u0000x\""},
        {"\x1f\x7f", "\"\\u001f\x7f\""},
        {"caf\xc3\xa9 \xf0\x9f\x90\x9f", "\"caf\xc3\xa9 \xf0\x9f\x90\x9f\""},
        {"bad \xff byte", "\"bad \xef\xbf\xbd byte\""},
        {"cut \xe2\x82", "\"cut \xef\xbf\xbd\""},
        {"surrogate \xed\xa0\x80", "\"surrogate \xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
        {"overlong \xc0\xaf", "\"overlong \xef\xbf\xbd\xef\xbf\xbd\""},
    };
    for (const Case& c : cases) {
        // The whole line is compared, so the order of the keys and the three decimals of the time
        // are fixed as well. The level is null because none of these names holds a digit.
        EXPECT_EQ(JsonlAnalytics::event_line(c.in, "design", 0.0),
                  "{\"event\":" + c.quoted + ",\"kind\":\"design\",\"time\":0.000,\"level\":null}")
            << c.in;
    }
}

TEST(AnalyticsSink, AppendsOneJsonObjectPerEventAndCountsThem) {
    test::TempDir dir;
    const auto file = dir.path() / "analytics.jsonl";
    // A fixed clock makes the lines predictable. The fraction .25 is exact in binary, so it prints
    // as .250.
    JsonlAnalytics sink(file, [] { return 1700000000.25; });
    sink.log_design_event("levelstarted3");
    sink.log_design_event("UserRatedfrom_Gameplay");
    // The argument is only the level; the sink builds the name "level_failed_3" from it and writes
    // the level as a number. For a design event the level comes out of the name: "levelstarted3"
    // gives 3.
    sink.log_level_failed("3");
    sink.log_design_event("levelstarted3");
    sink.log_design_event("odd \"name\"\n");
    // The file is read while the sink still exists, so each event has to reach the file by the
    // time its call returns.
    EXPECT_EQ(lines_of(file),
              (std::vector<std::string>{
                  R"({"event":"levelstarted3","kind":"design","time":1700000000.250,"level":3})",
                  R"({"event":"UserRatedfrom_Gameplay","kind":"design","time":1700000000.250,"level":null})",
                  R"({"event":"level_failed_3","kind":"level_failed","time":1700000000.250,"level":3})",
                  R"({"event":"levelstarted3","kind":"design","time":1700000000.250,"level":3})",
                  R"({"event":"odd \"name\"\n","kind":"design","time":1700000000.250,"level":null})",
              }));
    EXPECT_EQ(sink.count("levelstarted3"), 2);
    // Counts go by the name as written to the file, not by the level that was passed in. A name
    // that was never logged counts as 0.
    EXPECT_EQ(sink.count("level_failed_3"), 1);
    EXPECT_EQ(sink.count("levelcompleted3"), 0);
}

TEST(AnalyticsSink, NamesEachLevelEventAfterItsKind) {
    test::TempDir dir;
    // No clock is passed here, so the times are not predictable and only the counts are checked.
    JsonlAnalytics sink(dir.path() / "a.jsonl");
    sink.log_level_started("7");
    sink.log_level_completed("7");
    sink.log_level_failed("8");
    for (const char* name : {"level_started_7", "level_completed_7", "level_failed_8"}) {
        EXPECT_EQ(sink.count(name), 1) << name;
    }
}

TEST(AnalyticsSink, AFileThatCannotBeWrittenCostsTheEventNotTheGame) {
    test::TempDir dir;
    DebugLog::instance().clear();
    // The directory "missing" is not created, so the file cannot be opened.
    JsonlAnalytics sink(dir.path() / "missing" / "analytics.jsonl");
    sink.log_design_event("levelcompleted1");
    // The event is counted although its line was lost, so counts can run ahead of the file.
    EXPECT_EQ(sink.count("levelcompleted1"), 1);
    EXPECT_TRUE(DebugLog::instance().contains("Analytics: Error in Analytics: cannot open"));
}

TEST(UrlOpener, OpensOnlyWebAndMailLinks) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"https://play.google.com/store/apps/details?id=x", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"mailto:help@reefhunt.example?subject=a%20b", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"httpx://example.com", false},
        {"https:/example.com", false},
        {"-https://example.com", false},
        {"", false},
        {"https://exa mple.com", false},
        {"https://example.com/\n--help", false},
    };
    for (const Case& c : cases) EXPECT_EQ(LocalUrlOpener::allowed(c.url), c.allowed) << c.url;
}

TEST(UrlOpener, RecordsEveryLinkAndRefusesOthersWithALogLine) {
    DebugLog::instance().clear();
    LocalUrlOpener opener(false);
    opener.open_url("https://example.com/a");
    opener.open_url("file:///etc/passwd");
    // Refused links are recorded too: urls() lists what was asked for, in order, not what was
    // accepted, and last_url() may be a refused one.
    EXPECT_EQ(opener.urls(), (std::vector<std::string>{"https://example.com/a", "file:///etc/passwd"}));
    EXPECT_EQ(opener.last_url(), "file:///etc/passwd");
    EXPECT_TRUE(
        DebugLog::instance().contains("URL refused (only http, https and mailto links open): file:///etc/passwd"));
    EXPECT_TRUE(DebugLog::instance().contains("URL recorded, not opened: https://example.com/a"));
}

}  // namespace
}  // namespace rh
