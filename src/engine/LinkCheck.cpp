/*
 * Decides whether a web or mail link is acceptable and, if not, says why in a phrase without a
 * subject that a caller can put one in front of. link_problem checks length and scheme first, then
 * every character, and only then hands over to the web or mail rules, which rely on those earlier
 * checks. An empty optional means no problem was found. shown_safely uses the same decoder and
 * character classes, but replaces what it finds instead of refusing the text. No state is kept
 * between calls.
 */
#include "engine/LinkCheck.hpp"

#include <cctype>

namespace rh {

namespace {

// Far beyond any store or policy address; a link longer than this is not one a person wrote.
constexpr std::size_t kMaxLinkLength = 2048;

// Only the text is lowered, so the prefix must be given in lower case.
bool starts_with_nocase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Marks that change how text is shown without being seen: the bidirectional
// controls, and the zero-width characters that can hide inside a host name.
bool invisible(char32_t cp) {
    return cp == 0x061C || (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069) || cp == 0xFEFF;
}

// The code point of the UTF-8 sequence at text[i] and its length; length 0 when malformed.
struct CodePoint {
    char32_t cp = 0;
    std::size_t length = 0;
};

// Strict UTF-8 decoding; the caller must pass an index inside the text. The bytes E2 82 AC start
// with 2 from the lead byte, take six bits from each follower and give U+20AC with length 3.
CodePoint decode_at(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t cp = 0;
    unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte: no overlongs, no surrogates
    // C0 and C1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, cp = lead & 0x0Fu;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, cp = lead & 0x07u;
        if (lead == 0xF0) low = 0x90;
        // Keeps the result at or below U+10FFFF, the last code point.
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {};
    }
    // A sequence cut off by the end of the text is malformed; testing here keeps the loop below
    // from reading past the end.
    if (i + length > text.size()) return {};
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF)) return {};
        cp = (cp << 6) | (b & 0x3Fu);
    }
    return {cp, length};
}

bool control(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

std::optional<std::string> character_problem(std::string_view url) {
    std::size_t i = 0;
    while (i < url.size()) {
        const CodePoint c = decode_at(url, i);
        if (c.length == 0) return "must be valid UTF-8";
        if (control(c.cp) || c.cp == ' ') return "must not contain control characters or spaces";
        if (c.cp == '\\') return "must not contain a backslash";
        if (invisible(c.cp)) return "must not contain bidirectional or invisible formatting characters";
        i += c.length;
    }
    return std::nullopt;
}

bool host_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '.'; }

std::optional<std::string> web_problem(std::string_view url) {
    const std::size_t scheme = starts_with_nocase(url, "https://") ? 8 : 7;
    const std::string_view rest = url.substr(scheme);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // Text before an @ here is user information and could be mistaken for the host. An @ later, in
    // the path or query, is allowed.
    if (authority.find('@') != std::string_view::npos) return "must not carry a user name before the host";
    std::string_view host = authority;
    std::string_view port;
    // An IPv6 address contains colons itself, so the closing bracket marks the end of the host,
    // not the first colon.
    if (!host.empty() && host.front() == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos) return "must close the bracketed address of its host";
        port = host.substr(close + 1);
        host = host.substr(1, close - 1);
        for (char c : host) {
            if (std::isxdigit(static_cast<unsigned char>(c)) == 0 && c != ':' && c != '.') {
                return "must have a host of letters, digits, dots and dashes";
            }
        }
    } else {
        const std::size_t colon = host.find(':');
        // The port keeps its colon, so "host:8080" leaves ":8080". A lone ":" is then not empty
        // and is refused below for having no digits.
        if (colon != std::string_view::npos) port = host.substr(colon), host = host.substr(0, colon);
        for (char c : host) {
            if (!host_char(c)) return "must have a host of letters, digits, dots and dashes";
        }
    }
    if (host.empty()) return "must name a host after //";
    if (!port.empty()) {
        const std::string_view digits = port.substr(1);
        // At most five digits keeps the number at 99999 or less, so the sum below cannot overflow
        // an int. The colon test matters after a bracketed host, where any text may follow the
        // bracket.
        bool numeric = port.front() == ':' && !digits.empty() && digits.size() <= 5;
        for (char c : digits) numeric = numeric && std::isdigit(static_cast<unsigned char>(c)) != 0;
        if (!numeric) return "must have a port of digits after the host";
        int number = 0;
        for (char c : digits) number = number * 10 + (c - '0');
        if (number < 1 || number > 65535) return "must have a port from 1 to 65535";
    }
    return std::nullopt;
}

std::optional<std::string> mail_problem(std::string_view url) {
    const std::string_view rest = url.substr(7);
    if (rest.find('#') != std::string_view::npos) return "must not carry a #fragment";
    const std::size_t question = rest.find('?');
    const std::string_view to = rest.substr(0, question);
    const std::size_t at = to.find('@');
    // Refuses a missing @, an empty name before it and an empty host after it.
    if (at == std::string_view::npos || at == 0 || at + 1 == to.size())
        return "must name an address (mailto:name@host)";
    if (question == std::string_view::npos) return std::nullopt;
    std::string_view query = rest.substr(question + 1);
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view param = query.substr(0, amp);
        // Parameter names are compared in lower case, so "Subject=" passes, but the message quotes
        // the name as written.
        const std::string name = lowered(param.substr(0, param.find('=')));
        if (name != "subject" && name != "body") {
            return "may carry only subject and body parameters, not \"" +
                   std::string(param.substr(0, param.find('='))) + "\"";
        }
        if (amp == std::string_view::npos) break;
        query = query.substr(amp + 1);
        // A trailing & leaves an empty last parameter. The loop would simply end on it, so it has
        // to be refused here.
        if (query.empty()) return "may carry only subject and body parameters, not \"\"";
    }
    return std::nullopt;
}

}  // namespace

// Each hidden character becomes one question mark however many bytes it had: "a", U+200B, "b"
// comes out as "a?b". The result is never longer than the input.
std::string shown_safely(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const CodePoint c = decode_at(text, i);
        const bool hidden = c.length == 0 || control(c.cp) || invisible(c.cp);
        if (hidden) {
            out += '?';
        } else {
            out.append(text.substr(i, c.length));
        }
        // A malformed byte has length 0, so step over just that byte; otherwise the loop would
        // never move on.
        i += c.length == 0 ? 1 : c.length;
    }
    return out;
}

std::optional<std::string> link_problem(std::string_view url, LinkKind kind) {
    if (url.empty()) return "must not be empty";
    // The size is counted in bytes, so a character outside ASCII uses up more than one of the
    // 2048.
    if (url.size() > kMaxLinkLength) return "must not be longer than " + std::to_string(kMaxLinkLength) + " characters";
    const bool web = starts_with_nocase(url, "http://") || starts_with_nocase(url, "https://");
    const bool mail = starts_with_nocase(url, "mailto:");
    if (kind == LinkKind::web && !web) return "must be an http or https address";
    if (kind == LinkKind::mail && !mail) return "must be a mailto: link";
    if (!web && !mail) return "must be an http, https or mailto link";
    // Must come before the scheme's own rules: mail_problem quotes part of the link in its
    // message, and by then control and invisible characters have been ruled out.
    if (auto problem = character_problem(url)) return problem;
    return web ? web_problem(url) : mail_problem(url);
}

}  // namespace rh
