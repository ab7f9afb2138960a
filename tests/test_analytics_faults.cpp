// The analytics file after failed writes: every line is one whole event, whatever the disk did.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/DebugLog.hpp"
#include "services/JsonlAnalytics.hpp"
#include "support/StoreFiles.hpp"
#include "support/TestSupport.hpp"

namespace rh {
namespace {

namespace fs = std::filesystem;

// The sink's clock is fixed at this time, so a line built here and a line the sink writes for the
// same event are equal byte for byte.
constexpr double kTime = 1700000000.0;

using test::read_bytes;

// Uses the sink's own formatter, so these tests judge whether lines are whole and not how they are
// laid out.
std::string whole_line(std::string_view event) { return JsonlAnalytics::event_line(event, "design", kTime) + "\n"; }

using WriteFn = std::function<ssize_t(int, const void*, std::size_t)>;

// Writes the first `bytes` of the line for real, then fails with `error` (0: reports the short count).
WriteFn cut_after(std::size_t bytes, int error) {
    // Captures by value, since the returned function outlives this call. The bytes really reach
    // the file before the error is reported, which leaves a partial line for the sink to clear
    // away.
    return [bytes, error](int fd, const void* data, std::size_t size) -> ssize_t {
        const ssize_t done = ::write(fd, data, std::min(bytes, size));
        if (error == 0) return done;
        // Set after the real write, which may change errno itself.
        errno = error;
        return -1;
    };
}

struct WriteFault {
    const char* what;
    WriteFn write;
    // Text that must appear in the log. A short write sets no errno, yet it is expected to be
    // logged as a full disk.
    const char* logged;
};

TEST(AnalyticsFaults, AFailedOrShortWriteLeavesNoPartOfTheEvent) {
    // The last case cuts only the newline: the event's text is complete, but without its line end
    // the next event would run on in the same line. The short writes also show that the sink drops
    // the event instead of writing the remainder, which would leave levelfailed2 in the file.
    const std::vector<WriteFault> faults = {
        {"half a line, then the disk is full", cut_after(30, ENOSPC), "No space left on device"},
        {"one byte, then an I/O error", cut_after(1, EIO), "Input/output error"},
        {"nothing, and an error", cut_after(0, ENOSPC), "No space left on device"},
        {"a short write", cut_after(12, 0), "No space left on device"},
        {"all but the newline", cut_after(whole_line("levelfailed2").size() - 1, 0), "No space left on device"},
    };
    for (const WriteFault& f : faults) {
        SCOPED_TRACE(f.what);
        test::TempDir dir;
        const fs::path file = dir.path() / "analytics.jsonl";
        // The hook reads this flag by reference, so the fault can be switched on for one event
        // while the same sink stays open. Flag and hook are declared before the sink and so
        // outlive it.
        bool faulty = false;
        JsonlAnalytics::Hooks hooks;
        hooks.write = [&](int fd, const void* data, std::size_t size) {
            return faulty ? f.write(fd, data, size) : ::write(fd, data, size);
        };
        JsonlAnalytics sink(
            file, [] { return kTime; }, hooks);
        // The log is shared by the whole process; clearing it keeps an earlier case's message from
        // satisfying the checks below.
        DebugLog::instance().clear();
        sink.log_design_event("levelstarted2");
        faulty = true;
        sink.log_design_event("levelfailed2");
        faulty = false;
        // Read before another event is logged, so the partial line must be removed as part of the
        // failed write and not by the next one.
        EXPECT_EQ(read_bytes(file), whole_line("levelstarted2"));
        EXPECT_TRUE(DebugLog::instance().contains("Analytics: Error in Analytics: cannot write " + file.string()));
        EXPECT_TRUE(DebugLog::instance().contains(f.logged));
        sink.log_design_event("levelstarted2");
        // The event after the fault follows the first line directly, with no gap or fragment
        // between them.
        EXPECT_EQ(read_bytes(file), whole_line("levelstarted2") + whole_line("levelstarted2"));
        EXPECT_EQ(sink.count("levelfailed2"), 1) << "counted even though it could not be written";
    }
}

TEST(AnalyticsFaults, ALineCutByAnEarlierCrashIsRemovedBeforeTheNextEvent) {
    const std::string kept = whole_line("levelstarted1") + whole_line("levelcompleted1");
    // The last file's cut line is over 1500 bytes long, so finding where it begins means searching
    // back past a single small block.
    const std::vector<std::pair<const char*, std::string>> files = {
        {"cut after whole lines", kept + "{\"event\":\"levelsta"},
        {"nothing but a cut line", "{\"event\":\"levelsta"},
        {"a cut line longer than one read", kept + "{\"event\":\"" + std::string(1500, 'x')},
    };
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        test::TempDir dir;
        const fs::path file = dir.path() / "analytics.jsonl";
        std::ofstream(file, std::ios::binary) << bytes;
        // The sink is opened on a file that already ends in a cut line, as after a crash. The
        // check comes after the first event, so it does not matter whether the repair happens on
        // opening or on writing.
        JsonlAnalytics sink(file, [] { return kTime; });
        sink.log_design_event("levelstarted2");
        // With a newline in the file, everything up to the last one is kept; with none, the cut
        // line is all there was and the new event stands alone.
        const std::string before = bytes.find('\n') != std::string::npos ? kept : std::string();
        EXPECT_EQ(read_bytes(file), before + whole_line("levelstarted2"));
    }
}

}  // namespace
}  // namespace rh
