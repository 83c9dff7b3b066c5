#include "runtime/gbk.h"

#include <iconv.h>

#include <cerrno>

namespace morvane {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Converts with iconv. On a byte sequence the source encoding does not allow, `onInvalid`
// decides: give up (nothing comes back) or put a replacement and skip one byte.
enum class OnInvalid { Fail, Replace };

std::optional<std::string> Convert(const char* to, const char* from, std::string_view input,
                                   OnInvalid onInvalid) {
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    std::string output;
    char buffer[256];
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    bool failed = false;
    while (inLeft > 0 && !failed) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
        output.append(buffer, static_cast<std::size_t>(out - buffer));
        if (result != static_cast<std::size_t>(-1) || errno == E2BIG) {
            continue;
        }
        if (onInvalid == OnInvalid::Fail) {
            failed = true;
        } else {
            output += kReplacement;
            ++in;
            --inLeft;
        }
    }
    iconv_close(converter);
    if (failed) {
        return std::nullopt;
    }
    return output;
}

}  // namespace

std::optional<std::string> Utf8ToGbk(std::string_view utf8) {
    return Convert("GBK", "UTF-8", utf8, OnInvalid::Fail);
}

std::string GbkToUtf8(std::string_view gbk) {
    return Convert("UTF-8", "GBK", gbk, OnInvalid::Replace).value_or(std::string{});
}

}  // namespace morvane
