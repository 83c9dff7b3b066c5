#include "app/desktop_entry.h"

#include "runtime/text/utf8.h"

namespace morvane {

// Two layers of escaping: a quoted argument takes a backslash before ", `, $ and \, and the key
// file's own string escapes double every backslash again. A % has no safe form: inside quotes
// the %% that stands for it is undefined, and launchers differ on it (GLib looks for the
// program under the path with %% in it, then runs the one with %).
std::optional<std::string> DesktopEntryExec(std::string_view program) {
    if (!IsValidUtf8(program)) {
        return std::nullopt;
    }
    // Byte by byte: every byte of a character past ASCII is 0x80 or more, so none of them is
    // taken for one of the characters below.
    std::string exec = "\"";
    for (const char c : program) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '%') {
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
                exec += c;
        }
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
