#include "tools/almanac_calendar.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "calendar/day_record.h"
#include "calendar/lunar_to_solar.h"
#include "calendar/ole_date.h"
#include "calendar/schedule_texts.h"
#include "calendar/solar_terms.h"
#include "tools/sha256.h"
#include "tools/text_append.h"

namespace morvane {
namespace {

constexpr std::string_view kUidDomain = "@morvane-lunar";
constexpr std::string_view kBirthdaySuffix = "生日";
constexpr std::string_view kTermMomentPrefix = "交节时刻 ";
constexpr std::string_view kTermMomentSuffix = "（北京时间）";
// Names up to this long are written out in the UID, as every UID was before longer names were
// hashed, so that a calendar that imported an earlier file still finds its events again.
constexpr std::size_t kLongestNameWrittenOut = 32;
constexpr std::string_view kHashedName = "sha256-";

// The kinds in the order they come on one day.
enum class Kind { kFestival, kTerm, kDayOff, kWorkday, kBirthday };

constexpr std::array<std::string_view, 5> kKindNames = {"festival", "solar-term", "day-off",
                                                        "make-up-workday", "birthday"};

std::string_view KindName(Kind kind) {
    return kKindNames[static_cast<std::size_t>(kind)];
}

// The UID in ASCII and of bounded length whatever the name: a short name's bytes in
// hexadecimal, a longer one's SHA-256 digest.
std::string Uid(long long oleDay, Kind kind, std::string_view name) {
    std::string uid;
    AppendIsoDate(uid, oleDay, true);
    uid += '-';
    uid += KindName(kind);
    uid += '-';
    if (name.size() > kLongestNameWrittenOut) {
        uid += kHashedName;
        uid += Sha256Hex(name);
    } else {
        constexpr std::string_view kHex = "0123456789abcdef";
        for (const char byte : name) {
            const auto value = static_cast<unsigned char>(byte);
            uid += kHex[value >> 4];
            uid += kHex[value & 0xF];
        }
    }
    uid += kUidDomain;
    return uid;
}

struct DatedEvent {
    Kind kind;
    AllDayEvent event;
};

DatedEvent Event(long long oleDay, Kind kind, std::string_view name, std::string summary) {
    return {kind, {oleDay, Uid(oleDay, kind, name), std::move(summary), "", {KindName(kind)}}};
}

std::string TermMoment(int minute) {
    return std::string(kTermMomentPrefix) + ClockMinuteText(minute) +
           std::string(kTermMomentSuffix);
}

// The festivals and the term of a day; a term that shares its name with a festival is told
// in the festival's event, which keeps the UID it has always had.
void AddFestivalsAndTerm(std::vector<DatedEvent>& dated, const DayRecord& record) {
    std::optional<TermOfDay> term = record.term;
    for (const std::string_view festival : record.festivals) {
        DatedEvent event = Event(record.oleDay, Kind::kFestival, festival, std::string(festival));
        if (term && SolarTermName(term->term) == festival) {
            event.event.categories.push_back(KindName(Kind::kTerm));
            event.event.description = TermMoment(term->minute);
            term.reset();
        }
        dated.push_back(std::move(event));
    }
    if (term) {
        const std::string_view name = SolarTermName(term->term);
        DatedEvent event = Event(record.oleDay, Kind::kTerm, name, std::string(name));
        event.event.description = TermMoment(term->minute);
        dated.push_back(std::move(event));
    }
}

}  // namespace

std::vector<AllDayEvent> AlmanacEventsOfYear(int year, const std::vector<Birthday>& birthdays,
                                             const HolidaySchedule& daysOff,
                                             XiaonianCustom xiaonian) {
    const long long first = OleDayNumber(year, 1, 1);
    const long long last = OleDayNumber(year, 12, 31);
    std::vector<DatedEvent> dated;
    for (const DayRecord& record : DayRecords(first, last, daysOff, xiaonian)) {
        AddFestivalsAndTerm(dated, record);
        if (record.mark != WorkdayMark::kNone) {
            // 春节 休: the holiday first, as a calendar lists its days under it.
            dated.push_back(Event(
                record.oleDay, record.mark == WorkdayMark::kDayOff ? Kind::kDayOff : Kind::kWorkday,
                record.holiday, record.holiday + " " + std::string(WorkdayMarkText(record.mark))));
        }
    }
    // A birthday late in a lunar year falls early in the next Gregorian one.
    for (const int lunarYear : {year - 1, year}) {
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
    // One name's birthdays written two ways (闰4-1 and 4-1) meet on a day in the years without
    // the leap month: one event.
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
