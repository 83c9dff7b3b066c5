#include "app/desktop_entry.h"

namespace morvane {
namespace {

// The length of the UTF-8 sequence that starts `text`, or 0 when it is not a well-formed one
// (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, codePoint = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07, smallest = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return codePoint < smallest || surrogate || codePoint > 0x10FFFF ? 0 : length;
}

}  // namespace

// Two layers of escaping: a quoted argument takes a backslash before ", `, $ and \, and the key
// file's own string escapes double every backslash again. A % has no safe form: inside quotes
// the %% that stands for it is undefined, and launchers differ on it (GLib looks for the
// program under the path with %% in it, then runs the one with %).
std::optional<std::string> DesktopEntryExec(std::string_view program) {
    std::string exec = "\"";
    while (!program.empty()) {
        const std::size_t length = Utf8SequenceLength(program);
        if (length == 0) {
            return std::nullopt;
        }
        const char c = program[0];
        if (length == 1 && (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '%')) {
            return std::nullopt;
        }
        switch (c) {
            case '"':
            case '`':
            case '$':
                exec += "\\\\";
                exec += c;
                break;
            case '\\':
                exec += "\\\\\\\\";
                break;
            default:
                exec += program.substr(0, length);
        }
        program.remove_prefix(length);
    }
    return exec + '"';
}

std::optional<std::string> EntryStarting(std::string_view entry, std::string_view program) {
    const std::optional<std::string> exec = DesktopEntryExec(program);
    if (!exec) {
        return std::nullopt;
    }
    // TryExec is a plain string: only the key file's escape of the backslash applies.
    std::string tryExec;
    for (const char c : program) {
        tryExec += c == '\\' ? std::string_view("\\\\") : std::string_view(&c, 1);
    }
    std::string result;
    while (!entry.empty()) {
        const std::size_t end = entry.find('\n');
        const std::string_view line = entry.substr(0, end);
        if (line.starts_with("Exec=")) {
            result += "TryExec=" + tryExec + "\nExec=" + *exec + "\n";
        } else if (!line.starts_with("TryExec=")) {
            result += line;
            result += '\n';
        }
        entry.remove_prefix(end == std::string_view::npos ? entry.size() : end + 1);
    }
    return result;
}

}  // namespace morvane
