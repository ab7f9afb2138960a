// Any text fitted to any box: the result never holds more lines than the box, no line is
// wider than the box (an ellipsis aside), a UTF-8 character is never split, and the work
// is bounded by the box, not by the text. The first two bytes choose the box.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/TextFit.hpp"

namespace {

bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Every lead byte followed by as many continuation bytes as it announces.
bool well_formed(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        if (c >= 0x80) {
            if ((c & 0xE0) == 0xC0)
                extra = 1;
            else if ((c & 0xF0) == 0xE0)
                extra = 2;
            else if ((c & 0xF8) == 0xF0)
                extra = 3;
            else
                return false;
        }
        if (extra > s.size() - i - 1) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            if (!continuation(s[i + k])) return false;
        }
        i += extra + 1;
    }
    return true;
}

std::size_t characters(std::string_view s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return !continuation(c); }));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int lines = data[0] % 40;  // 0 too: a box shows one line at least
    const std::size_t columns = data[1] % 90;
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    const rh::TextBox box{lines, 4 * columns + 4};
    std::size_t measured = 0;
    const rh::FitsWidth fits = [&](std::string_view line) {
        measured += line.size();
        std::size_t bytes = 0, chars = 0;
        while (bytes < line.size() && chars < columns) {
            ++bytes;
            while (bytes < line.size() && continuation(line[bytes])) ++bytes;
            ++chars;
        }
        return bytes;
    };
    const std::string shown = rh::fit_text(text, box, fits);
    const std::size_t shown_lines = 1 + static_cast<std::size_t>(std::count(shown.begin(), shown.end(), '\n'));
    if (!shown.empty() && shown_lines > static_cast<std::size_t>(std::max(lines, 1))) std::abort();
    std::size_t start = 0;
    while (start <= shown.size()) {
        const std::size_t end = std::min(shown.find('\n', start), shown.size());
        const std::string_view line = std::string_view(shown).substr(start, end - start);
        const bool cut = line.ends_with(rh::kEllipsis);
        // A line is as wide as the box, or one character (a word broken in a box of none).
        if (characters(line) - (cut ? 1 : 0) > std::max<std::size_t>(columns, 1)) std::abort();
        start = end + 1;
    }
    if (well_formed(text) && !well_formed(shown)) std::abort();  // a character was split
    if (measured > (static_cast<std::size_t>(std::max(lines, 1)) + 9) * (box.line_bytes + rh::kEllipsis.size())) {
        std::abort();
    }
    return 0;
}
