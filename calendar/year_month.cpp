#include "calendar/year_month.h"

#include <algorithm>
#include <optional>

#include "calendar/ole_date.h"

namespace morvane {
namespace {

constexpr int kMonthsPerYear = 12;

int MonthIndex(YearMonth month) {
    return month.year * kMonthsPerYear + month.month - 1;
}

}  // namespace

YearMonth StepMonth(YearMonth from, int months) {
    const int index = std::clamp(MonthIndex(from) + months, MonthIndex(kFirstAlmanacMonth),
                                 MonthIndex(kLastAlmanacMonth));
    return {index / kMonthsPerYear, index % kMonthsPerYear + 1};
}

YearMonth MonthOfDay(long long day) {
    const std::optional<CivilDateTime> civil = SplitOleDate(static_cast<double>(day) + 0.5);
    return civil ? YearMonth{civil->year, civil->month} : kFirstAlmanacMonth;
}

}  // namespace morvane
