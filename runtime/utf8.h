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

// The text's characters, each as its bytes; a byte of no well-formed character stands alone.
std::vector<std::string_view> Utf8Characters(std::string_view text);

}  // namespace morvane
