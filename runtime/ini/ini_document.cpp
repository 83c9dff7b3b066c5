#include "runtime/ini/ini_document.h"

#include <algorithm>
#include <optional>

#include "runtime/text/utf8.h"

namespace morvane {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

// Every blank is below 0x40, so it is never the second byte of a GBK character, and trimming
// may look at single bytes from either end.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n' || c == '\x1A';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// In GBK, two bytes for a lead byte followed by a trail byte, else one. Line breaks, blanks,
// '=', ';' and quotes lie below the trail range, so they always stand for themselves; in UTF-8
// every byte of a longer character is above ASCII.
std::size_t CharacterLength(std::string_view text, std::size_t at, IniEncoding encoding) {
    if (encoding == IniEncoding::kUtf8) {
        return Utf8CharacterLength(text, at);
    }
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x81 || lead > 0xFE || at + 1 >= text.size()) {
        return 1;
    }
    const auto trail = static_cast<unsigned char>(text[at + 1]);
    return trail >= 0x40 && trail <= 0xFE && trail != 0x7F ? 2 : 1;
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool NamesMatch(std::string_view a, std::string_view b, IniEncoding encoding) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t at = 0; at < a.size();) {
        const std::size_t length = CharacterLength(a, at, encoding);
        if (CharacterLength(b, at, encoding) != length) {
            return false;
        }
        const bool same = length == 1 ? AsciiLower(a[at]) == AsciiLower(b[at])
                                      : a.substr(at, length) == b.substr(at, length);
        if (!same) {
            return false;
        }
        at += length;
    }
    return true;
}

// The last `wanted` that is a character of its own, not the second byte of another.
std::size_t FindLastCharacter(std::string_view text, char wanted, IniEncoding encoding) {
    std::size_t found = kNone;
    for (std::size_t at = 0; at < text.size(); at += CharacterLength(text, at, encoding)) {
        if (text[at] == wanted) {
            found = at;
        }
    }
    return found;
}

std::string_view WithoutQuotes(std::string_view text) {
    const bool quoted = text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
                        text.back() == text.front();
    return quoted ? text.substr(1, text.size() - 2) : text;
}

std::string_view CutToValueLimit(std::string_view value, IniEncoding encoding) {
    if (value.size() <= kIniValueLimit) {
        return value;
    }
    std::size_t end = 0;
    while (end + CharacterLength(value, end, encoding) <= kIniValueLimit) {
        end += CharacterLength(value, end, encoding);
    }
    return value.substr(0, end);
}

enum class LineKind { kBlank, kComment, kSection, kKey };

struct IniLine {
    std::size_t end = 0;   // end of the line's text, before its line ending
    std::size_t next = 0;  // start of the next line
    LineKind kind = LineKind::kBlank;
    std::string_view name;           // of the section or key, trimmed
    std::size_t valueStart = kNone;  // just after the '=' of a key line that has one
};

IniLine ParseLine(std::string_view document, std::size_t start, std::size_t end,
                  IniEncoding encoding) {
    IniLine line;
    line.end = end;
    line.next = end;
    const std::string_view text = TrimBlanks(document.substr(start, end - start));
    if (text.empty()) {
        return line;
    }
    if (text.front() == ';') {
        line.kind = LineKind::kComment;
        return line;
    }
    if (text.front() == '[') {
        const std::size_t close = FindLastCharacter(text, ']', encoding);
        if (close != kNone) {
            line.kind = LineKind::kSection;
            line.name = TrimBlanks(text.substr(1, close - 1));
            return line;
        }
    }
    line.kind = LineKind::kKey;
    const std::size_t equals = text.find('=');
    line.name = TrimBlanks(text.substr(0, equals));
    if (equals != kNone) {
        line.valueStart = static_cast<std::size_t>(text.data() - document.data()) + equals + 1;
    }
    return line;
}

IniLine LineAt(std::string_view document, std::size_t start, IniEncoding encoding) {
    const std::size_t end = std::min(document.find_first_of("\r\n", start), document.size());
    IniLine line = ParseLine(document, start, end, encoding);
    if (end < document.size()) {
        line.next += document.substr(end, 2) == "\r\n" ? 2 : 1;
    }
    return line;
}

// Where a key is, or would go: one pass that stops at the key or at the end of the first
// section of that name.
struct Location {
    bool sectionFound = false;
    std::optional<IniLine> key;
    IniLine anchor;  // the section's last non-blank line: its header when it has no other
};

Location Locate(std::string_view document, std::string_view section, std::string_view key,
                IniEncoding encoding) {
    Location location;
    bool inSection = section.empty();  // the unnamed section above the first header
    location.sectionFound = inSection;
    for (std::size_t start = 0; start < document.size();) {
        const IniLine line = LineAt(document, start, encoding);
        start = line.next;
        if (line.kind == LineKind::kSection) {
            if (inSection) {
                break;
            }
            inSection = NamesMatch(line.name, section, encoding);
            location.sectionFound = inSection;
        } else if (inSection && line.kind == LineKind::kKey &&
                   NamesMatch(line.name, key, encoding)) {
            location.key = line;
            break;
        }
        if (inSection && line.kind != LineKind::kBlank) {
            location.anchor = line;
        }
    }
    return location;
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != kNone;
}

bool ReadsBackAs(std::string_view lineText, LineKind kind, std::string_view name,
                 IniEncoding encoding) {
    const IniLine line = ParseLine(lineText, 0, lineText.size(), encoding);
    return line.kind == kind && line.name == name;
}

// The rules in the header, checked by reading the new lines back: a section header whose name
// ends in a lead byte would swallow its ']', a key with '=' or a leading ';' would read as
// another key or a comment.
bool IsWritable(std::string_view document, std::string_view section, std::string_view key,
                std::string_view value, IniEncoding encoding) {
    const bool encodable = encoding == IniEncoding::kGbk ||
                           (IsValidUtf8(section) && IsValidUtf8(key) && IsValidUtf8(value));
    return IsIniText(document) && encodable && !section.empty() && !key.empty() &&
           !HasLineBreak(section) && !HasLineBreak(key) && !HasLineBreak(value) &&
           FindLastCharacter(section, ']', encoding) == kNone && key.front() != '[' &&
           ReadsBackAs("[" + std::string(section) + "]", LineKind::kSection, section, encoding) &&
           ReadsBackAs(std::string(key) + "=", LineKind::kKey, key, encoding);
}

std::string ValueAsWritten(std::string_view value) {
    const bool readsBack =
        TrimBlanks(value).size() == value.size() && WithoutQuotes(value).size() == value.size();
    if (readsBack) {
        return std::string(value);
    }
    std::string quoted(1, '"');
    return quoted.append(value).append(1, '"');
}

// The ending of the document's first line; CR LF for a document that has none.
std::string_view LineEndingOf(std::string_view document) {
    const std::size_t end = document.find_first_of("\r\n");
    if (end == kNone) {
        return "\r\n";
    }
    return document.substr(end, document.substr(end, 2) == "\r\n" ? 2 : 1);
}

bool EndsInLineEnding(std::string_view text) {
    return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

std::string Splice(std::string_view document, std::size_t from, std::size_t to,
                   std::string_view text) {
    std::string result;
    result.reserve(document.size() + text.size());
    result.append(document.substr(0, from)).append(text).append(document.substr(to));
    return result;
}

bool HasNonAscii(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

std::string_view MarkOf(std::string_view document) {
    return document.starts_with(kUtf8Mark) ? kUtf8Mark : std::string_view();
}

}  // namespace

IniEncoding IniEncodingOf(std::string_view document) {
    const bool utf8 =
        document.starts_with(kUtf8Mark) || (HasNonAscii(document) && IsValidUtf8(document));
    return utf8 ? IniEncoding::kUtf8 : IniEncoding::kGbk;
}

// UTF-16, with its mark or without it (then it holds NUL bytes), or no text at all: what GBK
// or UTF-8 lines would find in it is nonsense, and lines written into it would corrupt it.
bool IsIniText(std::string_view document) {
    return !document.starts_with("\xFF\xFE") && !document.starts_with("\xFE\xFF") &&
           document.find('\0') == kNone;
}

std::optional<std::string> FindIniValue(std::string_view document, std::string_view section,
                                        std::string_view key) {
    if (!IsIniText(document)) {
        return std::nullopt;
    }
    const IniEncoding encoding = IniEncodingOf(document);
    document.remove_prefix(MarkOf(document).size());
    const Location location = Locate(document, TrimBlanks(section), TrimBlanks(key), encoding);
    if (!location.key || location.key->valueStart == kNone) {
        return std::nullopt;
    }
    const IniLine& line = *location.key;
    const std::string_view value = document.substr(line.valueStart, line.end - line.valueStart);
    return std::string(CutToValueLimit(WithoutQuotes(TrimBlanks(value)), encoding));
}

std::string IniFallbackValue(std::string_view fallback) {
    while (!fallback.empty() && fallback.back() == ' ') {
        fallback.remove_suffix(1);
    }
    return std::string(CutToValueLimit(WithoutQuotes(fallback), IniEncoding::kGbk));
}

std::optional<std::string> SetIniValue(std::string_view document, std::string_view section,
                                       std::string_view key, std::string_view value) {
    const IniEncoding encoding = IniEncodingOf(document);
    const std::string_view mark = MarkOf(document);
    const std::string_view text = document.substr(mark.size());
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    if (!IsWritable(document, section, key, value, encoding)) {
        return std::nullopt;
    }
    const std::string lineEnding(LineEndingOf(text));
    const std::string written = ValueAsWritten(value);
    const std::string entry = std::string(key) + "=" + written + lineEnding;

    // Where the new text goes in the text after the mark, and what goes there.
    std::size_t from = text.size(), to = text.size();
    std::string inserted;
    const Location location = Locate(text, section, key, encoding);
    if (!location.sectionFound) {
        const bool ended = text.empty() || EndsInLineEnding(text);
        inserted =
            (ended ? "" : lineEnding) + "[" + std::string(section) + "]" + lineEnding + entry;
    } else if (location.key && location.key->valueStart == kNone) {
        from = to = location.key->end;
        inserted = "=" + written;
    } else if (location.key) {
        const IniLine& line = *location.key;
        from = line.valueStart;
        while (from < line.end && IsBlank(text[from])) {
            ++from;
        }
        to = line.end;
        inserted = written;
    } else {
        const IniLine& anchor = location.anchor;
        from = to = anchor.next;
        inserted = (anchor.next == anchor.end ? lineEnding : "") + entry;
    }
    std::string result = std::string(mark) + Splice(text, from, to, inserted);
    // Text in ASCII alone reads the same in either encoding.
    if (IniEncodingOf(result) != encoding && HasNonAscii(result)) {
        return std::nullopt;
    }
    return result;
}

}  // namespace morvane
