#pragma once

#include <string>
#include <string_view>

namespace morvane {

// The SHA-256 digest (FIPS 180-4) of the bytes, as 64 lowercase hexadecimal figures.
std::string Sha256Hex(std::string_view bytes);

}  // namespace morvane
