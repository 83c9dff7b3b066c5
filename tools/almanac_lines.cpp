#include "tools/almanac_lines.h"

#include <string_view>

#include "calendar/lunar_date.h"
#include "calendar/lunar_to_solar.h"
#include "calendar/schedule_texts.h"
#include "calendar/solar_terms.h"
#include "tools/text_append.h"

namespace morvane {
namespace {

void AppendDatedLine(std::string& out, long long oleDay, std::string_view text) {
    AppendIsoDate(out, oleDay);
    out += '\t';
    out += text;
    out += '\n';
}

}  // namespace

void AppendSolarTermLines(std::string& out, int year) {
    for (const DatedSolarTerm& term : SolarTermsOfYear(year)) {
        AppendDatedLine(out, term.oleDay,
                        std::string(term.name) + '\t' + ClockMinuteText(term.minute));
    }
}

void AppendFestivalLines(std::string& out, int year, XiaonianCustom xiaonian) {
    for (const Festival& festival : FestivalsOfYear(year, xiaonian)) {
        AppendDatedLine(out, festival.oleDay, festival.name);
    }
}

void AppendScheduleLines(std::string& out, std::span<const ScheduledDay> days) {
    for (const ScheduledDay& day : days) {
        AppendDatedLine(out, day.oleDay,
                        std::string(WorkdayMarkText(day.mark)) + '\t' + day.holiday);
    }
}

std::vector<LeftOutYear> AppendAnniversaryLines(std::string& out, int firstYear, int lastYear,
                                                const LunarMonthDay& date) {
    std::vector<LeftOutYear> leftOut;
    for (int year = firstYear; year <= lastYear; ++year) {
        const LunarDateDay day =
            DayOfLunarAnniversary(year, date.month, date.day, date.isLeapMonth);
        if (day.fault != LunarDateFault::kNone) {
            leftOut.push_back({year, day.fault});
            continue;
        }
        const LunarDate fell = ToLunarDate(static_cast<double>(day.oleDay)).value();
        AppendIsoDate(out, day.oleDay);
        out += '\t';
        AppendNumber(out, year);
        out += '\t';
        out += LunarMonthDayText({fell.month, fell.day, fell.isLeapMonth});
        out += '\n';
    }
    return leftOut;
}

}  // namespace morvane
