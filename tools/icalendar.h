#pragma once

#include <string>
#include <vector>

namespace morvane {

// One all-day event of an iCalendar file.
struct AllDayEvent {
    long long oleDay;     // whole days since 1899-12-30
    std::string uid;      // the same event gets the same one in every file, so imports merge
    std::string summary;  // UTF-8, as shown
    std::string category;
};

// The events as an iCalendar (RFC 5545) file: CRLF line ends, lines folded at 75 octets
// without splitting a character, texts escaped, dates as VALUE=DATE with the exclusive end on
// the next day. stampUtc is the DTSTAMP of every event, YYYYMMDDTHHMMSSZ.
std::string ICalendarFile(const std::vector<AllDayEvent>& events, const std::string& stampUtc);

}  // namespace morvane
