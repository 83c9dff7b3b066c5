#include "calendar/day_note.h"

#include <algorithm>
#include <optional>

#include "calendar/lunar_date.h"
#include "calendar/lunar_text.h"
#include "calendar/ole_date.h"
#include "calendar/solar_terms.h"

namespace morvane {

DayNote DayNoteOf(long long oleDay, std::span<const Festival> festivals) {
    const auto festival = std::ranges::find(festivals, oleDay, &Festival::oleDay);
    if (festival != festivals.end()) {
        return {std::string(festival->name), DayNoteKind::kFestival};
    }
    const double noon = static_cast<double>(oleDay) + 0.5;
    if (const std::optional<CivilDateTime> civil = SplitOleDate(noon)) {
        if (const std::optional<int> term = SolarTermOn(civil->year, civil->month, civil->day)) {
            return {std::string(SolarTermName(*term)), DayNoteKind::kTerm};
        }
    }
    const std::optional<LunarDate> lunar = ToLunarDate(noon);
    if (!lunar) {
        return {};
    }
    if (lunar->day == 1) {
        return {LunarMonthName(lunar->month, lunar->isLeapMonth), DayNoteKind::kLunarMonth};
    }
    return {LunarDayName(std::to_string(lunar->day)), DayNoteKind::kLunarDay};
}

}  // namespace morvane
