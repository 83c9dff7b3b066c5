#include "calendar/month_weeks.h"

#include "calendar/ole_date.h"

namespace morvane {

MonthWeeks WeeksOfMonth(int year, int month) {
    const long long first = OleDayNumber(year, month, 1);
    const long long next =
        month == 12 ? OleDayNumber(year + 1, 1, 1) : OleDayNumber(year, month + 1, 1);
    // Days since the Monday before; OLE day 0 was a Saturday.
    const int lead = static_cast<int>((first % kDaysPerWeek + kDaysPerWeek + 5) % kDaysPerWeek);
    const long long days = next - first + lead;
    return {first, next, first - lead, static_cast<int>((days + kDaysPerWeek - 1) / kDaysPerWeek)};
}

}  // namespace morvane
