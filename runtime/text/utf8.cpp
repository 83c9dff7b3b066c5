#include "runtime/text/utf8.h"

#include <cstdio>

namespace morvane {
namespace {

bool IsContinuation(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return byte >= low && byte <= high;
}

}  // namespace

std::size_t Utf8CharacterLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t offset) {
        return at + offset < text.size() ? static_cast<unsigned char>(text[at + offset]) : 0;
    };
    const unsigned char lead = byte(0);
    if (lead < 0xC2 || lead > 0xF4) {
        return 1;
    }
    if (lead < 0xE0) {
        return IsContinuation(byte(1)) ? 2 : 1;
    }
    // The second byte's range is what rules out overlong forms, surrogates and too-high code
    // points.
    const unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    const std::size_t length = lead < 0xF0 ? 3 : 4;
    if (!IsContinuation(byte(1), low, high)) {
        return 1;
    }
    for (std::size_t offset = 2; offset < length; ++offset) {
        if (!IsContinuation(byte(offset))) {
            return 1;
        }
    }
    return length;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8CharacterLength(text, at);
        if (length == 1 && static_cast<unsigned char>(text[at]) >= 0x80) {
            return false;
        }
        at += length;
    }
    return true;
}

std::string ValidUtf8(std::string_view text) {
    std::string valid;
    valid.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8CharacterLength(text, at);
        if (length == 1 && static_cast<unsigned char>(text[at]) >= 0x80) {
            valid += "\xEF\xBF\xBD";
        } else {
            valid.append(text.substr(at, length));
        }
        at += length;
    }
    return valid;
}

std::string EscapedForMessage(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8CharacterLength(text, at);
        const auto lead = static_cast<unsigned char>(text[at]);
        const auto second = length == 2 ? static_cast<unsigned char>(text[at + 1]) : 0;
        char escape[7];
        if (length == 1 && (lead < 0x20 || lead >= 0x7F)) {
            std::snprintf(escape, sizeof escape, "\\x%02X", lead);
            shown += escape;
        } else if (lead == 0xC2 && second < 0xA0) {
            std::snprintf(escape, sizeof escape, "\\u%04X", second);
            shown += escape;
        } else {
            shown.append(text.substr(at, length));
        }
        at += length;
    }
    return shown;
}

std::vector<std::string_view> Utf8Characters(std::string_view text) {
    std::vector<std::string_view> characters;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8CharacterLength(text, at);
        characters.push_back(text.substr(at, length));
        at += length;
    }
    return characters;
}

}  // namespace morvane
