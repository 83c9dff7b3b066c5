#include "tools/icalendar.h"

#include <cstddef>
#include <string_view>

#include "tools/text_append.h"

namespace morvane {
namespace {

constexpr std::size_t kMaximumLineOctets = 75;
constexpr std::string_view kLineEnd = "\r\n";

bool StartsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// Folds a content line: each continuation starts with a space, and no line, the space
// included, is longer than 75 octets.
void AppendContentLine(std::string& out, std::string_view line) {
    std::size_t room = kMaximumLineOctets;
    while (line.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && !StartsCharacter(line[cut])) {
            --cut;
        }
        out.append(line.substr(0, cut));
        out += kLineEnd;
        out += ' ';
        line.remove_prefix(cut);
        room = kMaximumLineOctets - 1;
    }
    out.append(line);
    out += kLineEnd;
}

// TEXT values escape the backslash, the semicolon, the comma and line breaks.
std::string EscapedText(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '\\' || c == ';' || c == ',') {
            escaped += '\\';
            escaped += c;
        } else if (c == '\n') {
            escaped += "\\n";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::string DateValue(long long oleDay) {
    std::string value;
    AppendIsoDate(value, oleDay, true);
    return value;
}

// CATEGORIES is a list: its values are escaped one by one and joined by bare commas.
std::string CategoryList(const std::vector<std::string_view>& categories) {
    std::string list;
    for (const std::string_view category : categories) {
        if (!list.empty()) {
            list += ',';
        }
        list += EscapedText(category);
    }
    return list;
}

}  // namespace

void AppendCalendarStart(std::string& out) {
    for (const std::string_view line :
         {"BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Morvane//morvane-lunar//ZH",
          "CALSCALE:GREGORIAN"}) {
        AppendContentLine(out, line);
    }
}

void AppendEvent(std::string& out, const AllDayEvent& event, std::string_view stampUtc) {
    AppendContentLine(out, "BEGIN:VEVENT");
    AppendContentLine(out, "UID:" + EscapedText(event.uid));
    AppendContentLine(out, "DTSTAMP:" + std::string(stampUtc));
    AppendContentLine(out, "DTSTART;VALUE=DATE:" + DateValue(event.oleDay));
    AppendContentLine(out, "DTEND;VALUE=DATE:" + DateValue(event.oleDay + 1));
    AppendContentLine(out, "SUMMARY:" + EscapedText(event.summary));
    if (!event.description.empty()) {
        AppendContentLine(out, "DESCRIPTION:" + EscapedText(event.description));
    }
    AppendContentLine(out, "CATEGORIES:" + CategoryList(event.categories));
    AppendContentLine(out, "TRANSP:TRANSPARENT");
    AppendContentLine(out, "END:VEVENT");
}

void AppendCalendarEnd(std::string& out) {
    AppendContentLine(out, "END:VCALENDAR");
}

}  // namespace morvane
