#include "engine/TextFit.hpp"

#include <algorithm>

namespace rh {

namespace {

bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The largest whole-character prefix of s of at most n bytes.
std::size_t char_floor(std::string_view s, std::size_t n) {
    n = std::min(n, s.size());
    while (n > 0 && n < s.size() && continuation(s[n])) --n;
    return n;
}

// The bytes of the first character of s (at least one).
std::size_t first_char(std::string_view s) {
    std::size_t n = 1;
    while (n < s.size() && continuation(s[n])) ++n;
    return n;
}

// The last line shown, shortened a character at a time (the ellipsis is about as wide as
// one or two) until "…" fits after it.
void end_with_ellipsis(std::string& out, std::size_t line_start, const FitsWidth& fits) {
    std::string_view line = std::string_view(out).substr(line_start);
    for (int tries = 0; tries < 8 && !line.empty(); ++tries) {
        const std::string candidate = std::string(line) + std::string(kEllipsis);
        if (fits(candidate) >= candidate.size()) break;
        line = line.substr(0, char_floor(line, line.size() - 1));
    }
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    out.resize(line_start + line.size());
    out += kEllipsis;
}

}  // namespace

std::string fit_text(std::string_view text, const TextBox& box, const FitsWidth& fits) {
    const int max_lines = std::max(box.lines, 1);
    const std::size_t line_bytes = std::max<std::size_t>(box.line_bytes, 4);
    std::string out;
    std::size_t pos = 0;
    std::size_t line_start = 0;
    int lines = 0;
    while (pos < text.size()) {
        if (lines == max_lines) {
            end_with_ellipsis(out, line_start, fits);
            return out;
        }
        if (lines > 0) out += '\n';
        line_start = out.size();
        const std::size_t para_end = std::min(text.find('\n', pos), text.size());
        const std::string_view para = text.substr(pos, para_end - pos);
        const std::string_view head = para.substr(0, char_floor(para, line_bytes));
        const std::size_t fit = char_floor(head, fits(head));
        ++lines;
        if (fit >= para.size()) {  // the whole paragraph on this line
            out += para;
            pos = para_end + 1;
            continue;
        }
        // Break after the last space that fits (a space just past the fit counts), else
        // inside the word, and always move on by at least one character.
        std::size_t cut = fit < head.size() && head[fit] == ' ' ? fit : head.rfind(' ', fit == 0 ? 0 : fit - 1);
        std::size_t next = 0;
        if (cut != std::string_view::npos && cut > 0) {
            next = cut + 1;
        } else {
            cut = fit > 0 ? fit : first_char(head);
            next = cut;
        }
        out += head.substr(0, cut);
        pos += next;
        if (pos >= para_end) pos = para_end + 1;  // the break fell on the paragraph's end
    }
    return out;
}

}  // namespace rh
