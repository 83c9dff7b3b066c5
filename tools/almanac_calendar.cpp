#include "tools/almanac_calendar.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <set>
#include <string_view>
#include <utility>

#include "calendar/day_record.h"
#include "calendar/lunar_to_solar.h"
#include "calendar/ole_date.h"
#include "calendar/schedule_texts.h"
#include "calendar/solar_terms.h"
#include "tools/text_append.h"

namespace morvane {
namespace {

constexpr std::string_view kUidDomain = "@morvane-lunar";
constexpr std::string_view kBirthdaySuffix = "生日";

// The kinds in the order they come on one day.
enum class Kind { kFestival, kTerm, kDayOff, kWorkday, kBirthday };

constexpr std::array<std::string_view, 5> kKindNames = {"festival", "solar-term", "day-off",
                                                        "make-up-workday", "birthday"};

std::string_view KindName(Kind kind) {
    return kKindNames[static_cast<std::size_t>(kind)];
}

// The UID in ASCII whatever the name: a name's bytes in hexadecimal.
std::string Uid(long long oleDay, Kind kind, std::string_view name) {
    constexpr std::string_view kHex = "0123456789abcdef";
    std::string uid;
    AppendIsoDate(uid, oleDay, true);
    uid += '-';
    uid += KindName(kind);
    uid += '-';
    for (const char byte : name) {
        const auto value = static_cast<unsigned char>(byte);
        uid += kHex[value >> 4];
        uid += kHex[value & 0xF];
    }
    uid += kUidDomain;
    return uid;
}

struct DatedEvent {
    Kind kind;
    AllDayEvent event;
};

DatedEvent Event(long long oleDay, Kind kind, std::string_view name, std::string summary) {
    return {kind,
            {oleDay, Uid(oleDay, kind, name), std::move(summary), std::string(KindName(kind))}};
}

}  // namespace

std::vector<AllDayEvent> AlmanacEvents(int firstYear, int lastYear,
                                       const std::vector<Birthday>& birthdays,
                                       const HolidaySchedule& daysOff, XiaonianCustom xiaonian) {
    const long long first = OleDayNumber(firstYear, 1, 1);
    const long long last = OleDayNumber(lastYear, 12, 31);
    std::vector<DatedEvent> dated;
    for (const DayRecord& record : DayRecords(first, last, daysOff, xiaonian)) {
        for (const std::string_view festival : record.festivals) {
            dated.push_back(Event(record.oleDay, Kind::kFestival, festival, std::string(festival)));
        }
        if (record.term) {
            const std::string_view term = SolarTermName(*record.term);
            dated.push_back(Event(record.oleDay, Kind::kTerm, term, std::string(term)));
        }
        if (record.mark != WorkdayMark::kNone) {
            // 春节 休: the holiday first, as a calendar lists its days under it.
            dated.push_back(Event(
                record.oleDay, record.mark == WorkdayMark::kDayOff ? Kind::kDayOff : Kind::kWorkday,
                record.holiday, record.holiday + " " + std::string(WorkdayMarkText(record.mark))));
        }
    }
    // A birthday late in a lunar year falls early in the next Gregorian one.
    for (int lunarYear = firstYear - 1; lunarYear <= lastYear; ++lunarYear) {
        for (const Birthday& birthday : birthdays) {
            const LunarDateDay day = DayOfLunarAnniversary(
                lunarYear, birthday.date.month, birthday.date.day, birthday.date.isLeapMonth);
            if (day.fault == LunarDateFault::kNone && day.oleDay >= first && day.oleDay <= last) {
                dated.push_back(Event(day.oleDay, Kind::kBirthday, birthday.name,
                                      birthday.name + std::string(kBirthdaySuffix)));
            }
        }
    }
    std::stable_sort(dated.begin(), dated.end(), [](const DatedEvent& a, const DatedEvent& b) {
        return a.event.oleDay != b.event.oleDay ? a.event.oleDay < b.event.oleDay : a.kind < b.kind;
    });
    // A birthday given twice is one event.
    std::set<std::string> uids;
    std::vector<AllDayEvent> events;
    for (DatedEvent& entry : dated) {
        if (uids.insert(entry.event.uid).second) {
            events.push_back(std::move(entry.event));
        }
    }
    return events;
}

}  // namespace morvane
