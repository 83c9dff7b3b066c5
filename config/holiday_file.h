#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/holiday_schedule.h"

namespace morvane {

inline constexpr std::string_view kHolidayFileName = "holidays.txt";
// Far more than every notice there will be; a larger file is not a list of days.
inline constexpr std::size_t kHolidayFileLimit = 1 << 20;

// What a user's holidays.txt holds: one day a line, `2027-02-06 休 春节` (the date, 休 or 班,
// the holiday), blank lines and `#` comments, in UTF-8 with or without a byte-order mark and
// with LF or CRLF line ends. The days by the year of the schedule they belong to.
struct HolidayFile {
    std::map<int, std::vector<ScheduledDay>> years;
    // One message a line that was not read, "holidays.txt:3: ...", in the order of the lines.
    std::vector<std::string> problems;
    std::optional<int> firstProblemLine;
};

HolidayFile ParseHolidayFile(std::string_view text);

// holidays.txt beside set.ini.
std::string HolidayFilePath();

// The official schedule with each year of the user's file in place of the program's, and the
// first line of the file that was not read, 0 for a file that could not be read at all.
struct LoadedSchedule {
    HolidaySchedule schedule;
    std::optional<int> problemLine;
};

// Read at each call, never written. A missing file adds nothing; an unreadable one adds nothing
// and is reported. The problems go to `report`, each message once in a process however often
// the same file is read, so that a window that reads it at every draw does not repeat them.
LoadedSchedule LoadHolidaySchedule(void (*report)(std::string_view message));

}  // namespace morvane
