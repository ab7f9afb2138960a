#pragma once
// Text from files and the network made safe to print on a terminal: control characters
// (escape sequences, bells, NUL, a C1 CSI) are shown, not sent.
#include <string>
#include <string_view>

namespace rh {

// text with every control character written out: NUL as "<NUL>", escape as "<ESC>", bell as
// "<BEL>", line ends and tabs as \n \r \t, the rest as \xNN (C0, DEL) or \u00NN (C1).
std::string printable(std::string_view text);

}  // namespace rh
