// From a path to a parsed TOML document, refusing what the parser must not see.
#include <algorithm>
#include <cctype>

#include "engine/BoundedFile.hpp"
#include "content/DataFile.hpp"

namespace rh {

namespace {

// Each line is measured without its newline, though a carriage return counts. For an empty text,
// or one ending in a newline, the loop runs once more on a last line of zero bytes, which passes.
void check_line_lengths(std::string_view text, const std::string& path) {
    long line = 1;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (end - start > kMaxDataLineBytes) {
            throw DataError(path, line, "line is longer than " + std::to_string(kMaxDataLineBytes) + " bytes");
        }
        start = end + 1;
        ++line;
    }
}

// The cast matters: isalnum is undefined for a negative char, which a UTF-8 byte can be.
bool bare_key_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-'; }

// Counts the dotted segments of every key-like run outside strings and comments:
// a bare word or a quoted string, then ".", then another, and so on. Values never
// chain that far (a float has one dot), so only keys and table headers can trip it.
class KeyDepthScan {
public:
    KeyDepthScan(std::string_view text, const std::string& path) : text_(text), path_(path) {}

    void run() {
        while (i_ < text_.size()) {
            const char c = text_[i_];
            if (c == '\n') {
                ++line_, ++i_, reset();
            } else if (c == ' ' || c == '\t' || c == '\r') {
                // Blanks keep the count, since TOML allows them around a dot: a . b is two
                // segments, like a.b.
                ++i_;
            } else if (c == '#') {
                while (i_ < text_.size() && text_[i_] != '\n') ++i_;
            } else if (c == '"' || c == '\'') {
                quoted(c);
            } else if (bare_key_char(c)) {
                const long at = line_;
                while (i_ < text_.size() && bare_key_char(text_[i_])) ++i_;
                segment(at);
            } else if (c == '.') {
                ++i_;
                // A dot joins only when it follows a segment. In a..b the second dot finds
                // after_dot_ already set, so the count is dropped and b starts again at 1.
                after_dot_ = segments_ > 0 && !after_dot_;
                if (!after_dot_) reset();
            } else {
                ++i_, reset();
            }
        }
    }

private:
    void reset() { segments_ = 0, after_dot_ = false; }

    void segment(long at) {
        // Without a dot before it a segment starts a new key: a.b.c counts 1, 2, 3, but in a b the
        // second word is 1 again.
        segments_ = after_dot_ ? segments_ + 1 : 1;
        after_dot_ = false;
        if (segments_ > kMaxKeySegments) {
            throw DataError(path_, at, "key has more than " + std::to_string(kMaxKeySegments) + " dotted parts");
        }
    }

    // A string: one segment of a key when on one line, a plain value when multi-line.
    void quoted(char quote) {
        const long at = line_;
        const bool escapes = quote == '"';
        const std::string triple(3, quote);
        if (text_.compare(i_, 3, triple) == 0) {
            i_ += 3;
            while (i_ < text_.size() && text_.compare(i_, 3, triple) != 0) {
                // Steps over the backslash so that an escaped quote cannot close the string; an
                // escaped newline still reaches the line count below.
                if (escapes && text_[i_] == '\\') ++i_;
                if (i_ < text_.size() && text_[i_] == '\n') ++line_;
                ++i_;
            }
            // When the string is never closed there are no three quotes to skip, so the position
            // is held at the end of the text.
            i_ = std::min(i_ + 3, text_.size());
            reset();
            return;
        }
        ++i_;
        // Stops at a newline without consuming it, so an unclosed string ends there and run()
        // counts the line.
        while (i_ < text_.size() && text_[i_] != quote && text_[i_] != '\n') {
            if (escapes && text_[i_] == '\\' && i_ + 1 < text_.size() && text_[i_ + 1] != '\n') ++i_;
            ++i_;
        }
        if (i_ < text_.size() && text_[i_] == quote) ++i_;
        segment(at);
    }

    std::string_view text_;
    const std::string& path_;
    std::size_t i_ = 0;
    long line_ = 1;
    int segments_ = 0;
    bool after_dot_ = false;
};

// Optimal string alignment distance, ignoring case.
std::size_t edit_distance(std::string_view a, std::string_view b) {
    auto low = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    // Three rows are enough: before belongs to i - 2, row to i - 1, and now is being filled.
    std::vector<std::size_t> before(b.size() + 1), row(b.size() + 1), now(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        now[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = low(a[i - 1]) == low(b[j - 1]) ? 0 : 1;
            now[j] = std::min({row[j] + 1, now[j - 1] + 1, row[j - 1] + cost});
            // Two neighbours swapped cost one step, not two: tpyo is at distance 1 from typo.
            if (i > 1 && j > 1 && low(a[i - 1]) == low(b[j - 2]) && low(a[i - 2]) == low(b[j - 1])) {
                now[j] = std::min(now[j], before[j - 2] + 1);
            }
        }
        // Rotates the rows without copying. The finished one ends up in row, so the result is read
        // from there.
        before.swap(row);
        row.swap(now);
    }
    return row[b.size()];
}

}  // namespace

// A name of 8 characters allows distance 2, one of 3 characters still 1. An exact match is
// skipped, but a candidate differing only in case has distance 0. On a tie the earlier candidate
// stays.
std::string_view nearest_name(std::string_view name, const std::vector<std::string_view>& candidates) {
    // One slip in a short name, up to three in a long one.
    const std::size_t allowed = std::clamp<std::size_t>(name.size() / 4, 1, 3);
    std::string_view best;
    std::size_t best_distance = allowed + 1;
    for (std::string_view c : candidates) {
        // The sizes are unsigned, so the smaller is taken from the larger. The distance is never
        // less than this gap, so a candidate beyond the limit can be skipped unmeasured.
        const std::size_t gap = c.size() > name.size() ? c.size() - name.size() : name.size() - c.size();
        if (c == name || gap > allowed) continue;
        const std::size_t d = edit_distance(name, c);
        if (d < best_distance) best = c, best_distance = d;
    }
    return best;
}

std::string did_you_mean(std::string_view name, const std::vector<std::string_view>& candidates) {
    const std::string_view hint = nearest_name(name, candidates);
    return hint.empty() ? std::string() : " (did you mean " + std::string(hint) + "?)";
}

toml::table parse_data_text(std::string_view text, const std::string& path) {
    // Both checks must come before toml::parse, whose recursion on dotted keys they bound.
    check_line_lengths(text, path);
    KeyDepthScan(text, path).run();
    try {
        return toml::parse(text, path);
    } catch (const toml::parse_error& err) {
        throw DataError(path, static_cast<long>(err.source().begin.line), std::string(err.description()));
    }
}

toml::table parse_data_file(const std::string& path) {
    const BoundedFile file = read_bounded_file(path, kMaxInputFileBytes);
    if (!file.ok()) throw DataError(path, file.error);
    return parse_data_text(file.text, path);
}

}  // namespace rh
