#pragma once
// Fitting a text to the box a label draws it in, before any of it is rendered: lines are
// wrapped at spaces (a word wider than the box is broken) to the width a measure allows, at
// most so many lines are kept, and a text that does not fit all ends in "…" on its last line.
// Only the head of each line is ever measured, so the work is bounded by the box, never by the
// text: a 13,000-line policy or one 65,000-character line costs what a screenful does.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace rh {

// How many bytes from the start of `line` fit the width (whole UTF-8 characters; may be 0).
using FitsWidth = std::function<std::size_t(std::string_view line)>;

struct TextBox {
    int lines = 1;                  // at least one line is always shown
    std::size_t line_bytes = 1024;  // no line is measured past this many bytes
};

inline constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // "…"

// The text as it shows in box: explicit line breaks where it wraps, "…" where it is cut.
std::string fit_text(std::string_view text, const TextBox& box, const FitsWidth& fits);

}  // namespace rh
