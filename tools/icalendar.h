#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace morvane {

// One all-day event of an iCalendar file.
struct AllDayEvent {
    long long oleDay;         // whole days since 1899-12-30
    std::string uid;          // the same event gets the same one in every file, so imports merge
    std::string summary;      // UTF-8, as shown
    std::string description;  // empty for none
    std::vector<std::string_view> categories;
};

// An iCalendar (RFC 5545) file is its start, its events and its end, appended in turn so that
// a long file can be written out as it is made: CRLF line ends, lines folded at 75 octets
// without splitting a character, texts escaped, dates as VALUE=DATE with the exclusive end on
// the next day. stampUtc is the DTSTAMP of every event, YYYYMMDDTHHMMSSZ.
void AppendCalendarStart(std::string& out);
void AppendEvent(std::string& out, const AllDayEvent& event, std::string_view stampUtc);
void AppendCalendarEnd(std::string& out);

}  // namespace morvane
