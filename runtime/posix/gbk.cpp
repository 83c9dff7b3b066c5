#include "runtime/text/gbk.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace morvane {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Converts with iconv. On a byte sequence the source encoding does not allow, `onInvalid`
// decides: give up (nothing comes back) or put a replacement and skip one byte.
enum class OnInvalid { Fail, Replace };

// iconv_open costs more than a whole conversion of a short name, and set.ini's names are
// converted on every read: each thread keeps one converter per direction.
class Converter {
  public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Converter() {
        if (valid()) {
            iconv_close(handle_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t handle() const { return handle_; }

  private:
    iconv_t handle_;
};

std::optional<std::string> Convert(const Converter& converter, std::string_view input,
                                   OnInvalid onInvalid) {
    if (!converter.valid()) {
        return std::nullopt;
    }
    iconv(converter.handle(), nullptr, nullptr, nullptr, nullptr);  // a fresh shift state
    std::string output;
    char buffer[256];
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    while (inLeft > 0) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = iconv(converter.handle(), &in, &inLeft, &out, &outLeft);
        output.append(buffer, static_cast<std::size_t>(out - buffer));
        if (result != static_cast<std::size_t>(-1) || errno == E2BIG) {
            continue;
        }
        if (onInvalid == OnInvalid::Fail) {
            return std::nullopt;
        }
        output += kReplacement;
        ++in;
        --inLeft;
    }
    return output;
}

// ASCII is the same in both encodings, and set.ini's values (the colours) are nothing else:
// the card reads them every second.
bool IsAscii(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::optional<std::string> Utf8ToGbk(std::string_view utf8) {
    if (IsAscii(utf8)) {
        return std::string(utf8);
    }
    thread_local const Converter toGbk("GBK", "UTF-8");
    return Convert(toGbk, utf8, OnInvalid::Fail);
}

std::string GbkToUtf8(std::string_view gbk) {
    if (IsAscii(gbk)) {
        return std::string(gbk);
    }
    thread_local const Converter fromGbk("UTF-8", "GBK");
    return Convert(fromGbk, gbk, OnInvalid::Replace).value_or(std::string{});
}

}  // namespace morvane
