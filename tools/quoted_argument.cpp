#include "tools/quoted_argument.h"

#include <cstdio>

#include "runtime/utf8.h"

namespace morvane {
namespace {

constexpr std::size_t kEchoedCharacters = 64;

}  // namespace

std::string QuotedArgument(std::string_view argument) {
    std::size_t end = 0;
    for (std::size_t characters = 0; end < argument.size() && characters < kEchoedCharacters;
         ++characters) {
        end += Utf8CharacterLength(argument, end);
    }
    std::string quoted = "\"";
    for (const char c : argument.substr(0, end)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    quoted += end < argument.size() ? "…\"" : "\"";
    return quoted;
}

}  // namespace morvane
