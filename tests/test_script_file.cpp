/*
 * Checks what read_script_file gives for a path and a cap: the text and an empty error, or no text
 * and a message that starts with the path. A table covers files made in a temporary directory, a
 * directory, a device and a FIFO, and a second test reads from /proc.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

#include "app/ScriptFile.hpp"
#include "support/TestSupport.hpp"

namespace rh {
namespace {

TEST(ScriptFile, ReadsOnlyRegularFilesWithinTheCap) {
    test::TempDir dir;
    const std::string base = dir.path().string();
    std::ofstream(base + "/ok.scn") << "wait 1\n";
    std::ofstream(base + "/empty.scn");
    std::ofstream(base + "/big.scn") << std::string(65, 'x');
    // Nothing writes to this FIFO, so a plain blocking open for reading would hang the test.
    ASSERT_EQ(::mkfifo((base + "/fifo").c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::size_t cap;
        std::optional<std::string> text;
        std::string error;
    };
    // The cap itself is allowed: the 65 bytes of big.scn pass at 65 and fail at 64. An empty file
    // gives empty text, not an error.
    const Case cases[] = {
        {base + "/ok.scn", kMaxScriptBytes, "wait 1\n", ""},
        {base + "/empty.scn", kMaxScriptBytes, "", ""},
        {base + "/big.scn", 65, std::string(65, 'x'), ""},
        {base + "/big.scn", 64, std::nullopt, base + "/big.scn: is larger than 64 bytes, too large for a script"},
        {base, kMaxScriptBytes, std::nullopt, base + ": is a directory, not a script"},
        {"/dev/zero", kMaxScriptBytes, std::nullopt, "/dev/zero: is not a regular file"},
        {base + "/fifo", kMaxScriptBytes, std::nullopt, base + "/fifo: is not a regular file"},
        {base + "/missing.scn", kMaxScriptBytes, std::nullopt,
         base + "/missing.scn: cannot open the script: No such file or directory"},
    };
    for (const Case& c : cases) {
        const ScriptText got = read_script_file(c.path, c.cap);
        EXPECT_EQ(got.text, c.text) << c.path;
        EXPECT_EQ(got.error, c.error) << c.path;
    }
}

// /proc files report size 0 and still have content: read until the end, not the stated size.
TEST(ScriptFile, ReadsFilesThatUnderstateTheirSize) {
    const ScriptText got = read_script_file("/proc/self/status");
    ASSERT_TRUE(got.text) << got.error;
    EXPECT_NE(got.text->find("Name:"), std::string::npos);
    // A stated size of 0 would pass the cap, so the bytes read have to be counted.
    EXPECT_FALSE(read_script_file("/proc/self/status", 8).text);
}

}  // namespace
}  // namespace rh
