// Input: section NUL key NUL value NUL, then probe section NUL probe key NUL pairs up to an
// empty field, then the document. After a write the key reads back as written, every probed
// key that is another one reads as before, and plain names with a plain value are never
// refused where no encoding can change: in a text document (no UTF-16 mark, no NUL) that is
// ASCII alone or UTF-8.

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "runtime/ini/ini_document.h"
#include "runtime/text/utf8.h"
#include "tests/fuzz/fuzz_fields.h"

namespace {

bool IsBlank(char c) {
    return std::string_view(" \t\v\f\r\n\x1A").find(c) != std::string_view::npos;
}

bool IsAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

// The document's encoding by the rules the engine documents, worked out here: UTF-8 after its
// mark, or valid UTF-8 beyond ASCII; anything else GBK.
bool IsUtf8Document(std::string_view document) {
    return document.starts_with("\xEF\xBB\xBF") ||
           (!IsAscii(document) && morvane::IsValidUtf8(document));
}

bool IsText(std::string_view document) {
    return !document.starts_with("\xFF\xFE") && !document.starts_with("\xFE\xFF") &&
           document.find('\0') == std::string_view::npos;
}

// The name as the profile format compares it, worked out independently of the engine: blanks
// trimmed, ASCII letters folded, but in a GBK document never the second byte of a character.
std::string Normalised(std::string_view name, bool utf8) {
    while (!name.empty() && IsBlank(name.front())) {
        name.remove_prefix(1);
    }
    while (!name.empty() && IsBlank(name.back())) {
        name.remove_suffix(1);
    }
    std::string folded(name);
    for (std::size_t at = 0; at < folded.size(); ++at) {
        const auto byte = static_cast<unsigned char>(folded[at]);
        const bool lead = !utf8 && byte >= 0x81 && byte <= 0xFE && at + 1 < folded.size();
        const auto next = lead ? static_cast<unsigned char>(folded[at + 1]) : 0;
        if (lead && next >= 0x40 && next <= 0xFE && next != 0x7F) {
            ++at;
        } else if (byte >= 'A' && byte <= 'Z') {
            folded[at] = static_cast<char>(byte - 'A' + 'a');
        }
    }
    return folded;
}

bool IsPlainName(std::string_view name) {
    if (Normalised(name, false).empty()) {
        return false;
    }
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == ' ' || c == '_' || c == '-';
        if (!plain) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace morvane;
    FuzzFields fields(data, size);
    const std::string_view section = fields.Next();
    const std::string_view key = fields.Next();
    const std::string_view value = fields.Next();
    std::vector<std::pair<std::string_view, std::string_view>> probes;
    for (std::string_view probe = fields.Next(); !probe.empty(); probe = fields.Next()) {
        probes.emplace_back(probe, fields.Next());
    }
    const std::string_view document = fields.Rest();

    const std::optional<std::string> written = SetIniValue(document, section, key, value);
    const bool utf8 = IsUtf8Document(document);
    if (!written) {
        const bool plainValue =
            IsAscii(value) && value.find_first_of("\r\n") == std::string_view::npos;
        const bool fixedEncoding = IsAscii(document) || utf8;
        if (IsPlainName(section) && IsPlainName(key) && plainValue && IsText(document) &&
            fixedEncoding) {
            std::abort();
        }
        return 0;
    }
    // A write never changes the encoding, but text in ASCII alone is either.
    if (IsUtf8Document(*written) != utf8 && !IsAscii(*written)) {
        std::abort();
    }

    const std::optional<std::string> readBack = FindIniValue(*written, section, key);
    const bool whole = value.size() <= kIniValueLimit;
    if (!readBack || !value.starts_with(*readBack) ||
        (whole ? readBack->size() != value.size() : readBack->size() + 1 < kIniValueLimit)) {
        std::abort();
    }
    const std::string writtenSection = Normalised(section, utf8);
    const std::string writtenKey = Normalised(key, utf8);
    for (const auto& [probeSection, probeKey] : probes) {
        const bool same = Normalised(probeSection, utf8) == writtenSection &&
                          Normalised(probeKey, utf8) == writtenKey;
        if (!same && FindIniValue(document, probeSection, probeKey) !=
                         FindIniValue(*written, probeSection, probeKey)) {
            std::abort();
        }
    }
    return 0;
}
