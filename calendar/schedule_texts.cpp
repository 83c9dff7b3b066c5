#include "calendar/schedule_texts.h"

namespace morvane {

std::string_view WorkdayMarkText(WorkdayMark mark) {
    switch (mark) {
        case WorkdayMark::kDayOff:
            return "休";
        case WorkdayMark::kMakeUpWorkday:
            return "班";
        case WorkdayMark::kNone:
            break;
    }
    return "";
}

std::string UnknownScheduleText(int year) {
    return std::to_string(year) + "年放假安排未收录";
}

}  // namespace morvane
