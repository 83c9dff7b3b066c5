// Any bytes, taken as GBK and as UTF-8 text: decoding never fails and gives well-formed
// UTF-8, what the encoder takes decodes back to the same text, and GBK that decodes without a
// replacement encodes back to the same bytes.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/text/gbk.h"
#include "runtime/text/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace morvane;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::string decoded = GbkToUtf8(bytes);
    if (!IsValidUtf8(decoded)) {
        std::abort();
    }
    if (decoded.find("\xEF\xBF\xBD") == std::string::npos && Utf8ToGbk(decoded) != bytes) {
        std::abort();
    }

    if (const auto encoded = Utf8ToGbk(bytes)) {
        if (!IsValidUtf8(bytes) || GbkToUtf8(*encoded) != bytes) {
            std::abort();
        }
    }
    return 0;
}
