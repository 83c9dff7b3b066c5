#pragma once

#include <string>

#include "calendar/day_record.h"

namespace morvane {

enum class DayNoteKind {
    kNone,        // a day outside the lunar table
    kLunarDay,    // 初二 .. 三十
    kLunarMonth,  // 初一 gives the month's name: 正月, 闰二月
    kFestival,
    kTerm,
};

struct DayNote {
    std::string text;
    DayNoteKind kind = DayNoteKind::kNone;

    bool operator==(const DayNote&) const = default;
};

// What a month grid writes under a day: a festival where one falls (the first of the day's),
// else a solar term, else the lunar day, with the month's name on 初一.
DayNote DayNoteOf(const DayRecord& record);

}  // namespace morvane
