// A label's text fitted to its box before anything is rendered: wrapped at spaces, cut with
// "…" where it does not fit, and never costing more than the box holds, however long the text.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <string>

#include "engine/TextFit.hpp"

namespace rh {
namespace {

// A fixed-width font of `columns` characters a line that counts what it is asked to measure.
struct Ruler {
    std::size_t columns;
    std::size_t measured = 0;
    FitsWidth fits() {
        return [this](std::string_view line) {
            measured += line.size();
            std::size_t bytes = 0, chars = 0;
            while (bytes < line.size() && chars < columns) {
                ++bytes;
                while (bytes < line.size() && (static_cast<unsigned char>(line[bytes]) & 0xC0) == 0x80) ++bytes;
                ++chars;
            }
            return bytes;
        };
    }
};

std::string ellipsis() { return std::string(kEllipsis); }

TEST(TextFit, WrapsAtSpacesAndCutsWhatDoesNotFit) {
    struct Case {
        const char* what;
        std::string text;
        int lines;
        std::size_t columns;
        std::string shown;
    };
    const Case cases[] = {
        {"fits as it is", "Spear three fish.", 3, 20, "Spear three fish."},
        {"wraps at the last space that fits", "Spear three fish now", 3, 11, "Spear three\nfish now"},
        {"a word wider than a line is broken", "abcdefghij", 3, 4, "abcd\nefgh\nij"},
        {"its own line breaks are kept", "one\ntwo", 3, 10, "one\ntwo"},
        {"cut with an ellipsis on the last line", "one two three four five six", 2, 9, "one two\nthree…"},
        {"blank lines take lines", "\n\n\nlast", 2, 10, "\n" + ellipsis()},
        {"one line at least, in any box", "one two", 0, 4, "one…"},
        {"a character is never split", "ééééé", 2, 2, "éé\né…"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ruler ruler{c.columns};
        EXPECT_EQ(fit_text(c.text, TextBox{c.lines, 64}, ruler.fits()), c.shown);
    }
}

TEST(TextFit, AHugeTextCostsWhatTheBoxHolds) {
    // The policy texts that once froze the consent screen: 13,000 lines, and one 65,000-character
    // line, both under the fetch's 64 KB cap. Ten lines of forty characters are measured, whatever
    // the text holds: the work is counted in bytes measured, not in time.
    std::string many_lines;
    for (int i = 0; i < 13000; ++i) many_lines += std::to_string(1000 + i % 9000) + "\n";
    const std::string one_line(65000, 'x');
    const TextBox box{10, 4 * 40};
    for (const std::string* text : {&std::as_const(many_lines), &one_line}) {
        Ruler ruler{40};
        const std::string shown = fit_text(*text, box, ruler.fits());
        EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 9);
        EXPECT_TRUE(shown.ends_with(ellipsis()));
        EXPECT_LE(ruler.measured, (box.lines + 8u) * (box.line_bytes + kEllipsis.size()))
            << "measured " << ruler.measured << " bytes of " << text->size();
    }
}

}  // namespace
}  // namespace rh
