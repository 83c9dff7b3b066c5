#include "runtime/console/quoted_argument.h"

#include "runtime/text/utf8.h"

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
    quoted += EscapedForMessage(argument.substr(0, end));
    quoted += end < argument.size() ? "…\"" : "\"";
    return quoted;
}

}  // namespace morvane
