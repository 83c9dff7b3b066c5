#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

// The byte length of the UTF-8 character at `at`: 2 to 4 for a well-formed sequence (no
// overlong forms, surrogates or code points past U+10FFFF), otherwise 1.
std::size_t Utf8CharacterLength(std::string_view text, std::size_t at);

bool IsValidUtf8(std::string_view text);

// The text with each byte that belongs to no well-formed character replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

// The text as a message may show it on a terminal: each byte that belongs to no well-formed
// character written \xNN, and so are the C0 controls and DEL; the C1 controls (U+0080 to
// U+009F, the 8-bit CSI among them) written \u0080 to \u009F. A message naming any text
// then stays one line, and nothing in it steers the terminal.
std::string EscapedForMessage(std::string_view text);

// The text's characters, each as its bytes; a byte of no well-formed character stands alone.
std::vector<std::string_view> Utf8Characters(std::string_view text);

}  // namespace morvane
