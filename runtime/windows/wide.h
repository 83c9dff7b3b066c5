#pragma once

#include <string>
#include <string_view>

namespace morvane {

// UTF-8 inside the program, UTF-16 at the wide Win32 calls.
std::wstring WideFromUtf8(std::string_view utf8);
std::string NarrowFromWide(std::wstring_view wide);

}  // namespace morvane
