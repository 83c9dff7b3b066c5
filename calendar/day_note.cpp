#include "calendar/day_note.h"

#include "calendar/lunar_text.h"
#include "calendar/solar_terms.h"

namespace morvane {

DayNote DayNoteOf(const DayRecord& record) {
    if (!record.festivals.empty()) {
        return {std::string(record.festivals.front()), DayNoteKind::kFestival};
    }
    if (record.term) {
        return {std::string(SolarTermName(record.term->term)), DayNoteKind::kTerm};
    }
    if (!record.lunar) {
        return {};
    }
    const LunarDate& lunar = *record.lunar;
    if (lunar.day == 1) {
        return {LunarMonthName(lunar.month, lunar.isLeapMonth), DayNoteKind::kLunarMonth};
    }
    return {LunarDayName(std::to_string(lunar.day)), DayNoteKind::kLunarDay};
}

}  // namespace morvane
