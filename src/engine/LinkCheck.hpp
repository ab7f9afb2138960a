#pragma once
// The one test every link of the game passes before it is stored or opened: the
// links in the data files when they load, and every URL the opener is handed; and
// the same characters made harmless in stored text shown on a terminal.
#include <optional>
#include <string>
#include <string_view>

namespace rh {

enum class LinkKind {
    web,   // http:// or https:// with a host
    mail,  // mailto: with an address and at most subject and body
    any,   // either of the two
};

// Why url may not be opened as a link of the given kind; nullopt when it may.
// Schemes are matched without regard to case. Refused everywhere: control
// characters, spaces, malformed UTF-8 and the invisible bidirectional controls
// that make a link read differently from where it goes.
std::optional<std::string> link_problem(std::string_view url, LinkKind kind = LinkKind::any);

// text for a terminal or a log: control characters, malformed UTF-8 and the same invisible
// controls each become '?', so stored text cannot move the cursor or reorder what is shown.
std::string shown_safely(std::string_view text);

inline bool is_openable_link(std::string_view url, LinkKind kind = LinkKind::any) {
    return !link_problem(url, kind).has_value();
}

}  // namespace rh
