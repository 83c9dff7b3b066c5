#include "tools/almanac_schedule.h"

#include "config/holiday_file.h"
#include "runtime/console/console.h"
#include "runtime/text/utf8.h"
#include "tools/outcome.h"

namespace morvane {
namespace {

void ReportHolidayProblem(std::string_view message) {
    WriteStandardError(std::string(kProgram) + std::string(message) + "\n");
}

}  // namespace

HolidaySchedule ReadHolidaySchedule() {
    return LoadHolidaySchedule(ReportHolidayProblem).schedule;
}

std::string UnknownYearsProblem(const HolidaySchedule& schedule, int first, int last,
                                std::string_view consequence) {
    std::string years;
    for (int year = first; year <= last; ++year) {
        if (schedule.KnowsYear(year)) {
            continue;
        }
        int runEnd = year;
        while (runEnd < last && !schedule.KnowsYear(runEnd + 1)) {
            ++runEnd;
        }
        years += (years.empty() ? "" : ", ") + std::to_string(year);
        if (runEnd > year) {
            years += " to " + std::to_string(runEnd);
        }
        year = runEnd;
    }
    if (years.empty()) {
        return "";
    }
    return "the holidays of " + years + " are not known" + std::string(consequence) +
           ": add them to " + EscapedForMessage(HolidayFilePath()) + " (see the manual)";
}

}  // namespace morvane
