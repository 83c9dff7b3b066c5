#include "runtime/text/gbk.h"

#include <windows.h>

#include "runtime/windows/wide.h"

namespace morvane {
namespace {

constexpr UINT kGbk = 936;

std::optional<std::wstring> StrictWide(UINT codePage, std::string_view bytes) {
    if (bytes.empty()) {
        return std::wstring{};
    }
    const int size = static_cast<int>(bytes.size());
    const int length =
        MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (length == 0) {
        return std::nullopt;
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), length);
    return wide;
}

// Nothing when a character has no GBK form.
std::optional<std::string> EncodeGbk(std::wstring_view wide) {
    const int size = static_cast<int>(wide.size());
    BOOL lossy = FALSE;
    const int length = WideCharToMultiByte(kGbk, 0, wide.data(), size, nullptr, 0, nullptr, &lossy);
    if (lossy) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(kGbk, 0, wide.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

// GBK has one or two bytes a character: a lead byte 0x81..0xFE takes a trail byte with it.
std::size_t GbkCharacterLength(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    return lead >= 0x81 && lead <= 0xFE && bytes.size() > 1 ? 2 : 1;
}

}  // namespace

std::optional<std::string> Utf8ToGbk(std::string_view utf8) {
    const auto wide = StrictWide(CP_UTF8, utf8);
    return wide ? EncodeGbk(*wide) : std::nullopt;
}

std::string GbkToUtf8(std::string_view gbk) {
    if (const auto wide = StrictWide(kGbk, gbk)) {
        return NarrowFromWide(*wide);
    }
    // Some bytes are not GBK: decode character by character so that each bad byte becomes
    // one replacement character and the rest survives.
    std::string utf8;
    while (!gbk.empty()) {
        const std::size_t length = GbkCharacterLength(gbk);
        const auto wide = StrictWide(kGbk, gbk.substr(0, length));
        const std::size_t used = wide ? length : 1;
        utf8 += wide ? NarrowFromWide(*wide) : "\xEF\xBF\xBD";
        gbk.remove_prefix(used);
    }
    return utf8;
}

}  // namespace morvane
