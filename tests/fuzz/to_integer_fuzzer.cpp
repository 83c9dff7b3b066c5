// Any bytes: the text-to-number conversions never crash, and ToInteger agrees with the C
// library's reading of the same folded text, clamped to 32 bits.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "runtime/text/text.h"

namespace {

std::int32_t ReferenceToInteger(std::string_view text) {
    const std::string folded = morvane::FoldFullWidth(text);
    const long long value = std::strtoll(folded.c_str(), nullptr, 10);
    return static_cast<std::int32_t>(std::clamp<long long>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (morvane::ToInteger(text) != ReferenceToInteger(text)) {
        std::abort();
    }
    morvane::ToNumber(text);
    return 0;
}
