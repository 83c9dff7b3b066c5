#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvane {

// GBK (code page 936) is set.ini's encoding on disk; inside the program text is UTF-8.

// Nothing comes back when the text is not valid UTF-8 or holds a character GBK lacks.
std::optional<std::string> Utf8ToGbk(std::string_view utf8);

// Bytes that are not GBK decode to U+FFFD, one replacement for each such byte.
std::string GbkToUtf8(std::string_view gbk);

}  // namespace morvane
