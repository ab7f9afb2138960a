/*
 * Copies text byte by byte, spelling control characters out and letting the rest through, UTF-8
 * sequences for ordinary letters included.
 */
#include "engine/Printable.hpp"

#include <cstdio>

namespace rh {

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        char code[8];
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            std::snprintf(code, sizeof code, "\\u00%02x", static_cast<unsigned char>(text[++i]));
            out += code;
            continue;
        }
        if (c >= 0x20 && c != 0x7F) {
            out += static_cast<char>(c);
            continue;
        }
        switch (c) {
            case 0x00: out += "<NUL>"; break;
            case 0x07: out += "<BEL>"; break;
            case 0x1B: out += "<ESC>"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: std::snprintf(code, sizeof code, "\\x%02x", c); out += code;
        }
    }
    return out;
}

}  // namespace rh
