#include "card/card_texts.h"

#include <array>
#include <string_view>

#include "calendar/lunar_text.h"
#include "runtime/text/text.h"
#include "runtime/time/datetime.h"

namespace morvane {
namespace {

constexpr std::array<std::string_view, 7> kWeekdayNames = {"日", "一", "二", "三",
                                                           "四", "五", "六"};

// One-digit numbers get one padding character in front.
std::string Padded(int value, char padding) {
    return std::string(value < 10 ? 1 : 0, padding) + ToText(value);
}

std::string TwoDigits(int value) {
    return Padded(value, '0');
}

}  // namespace

CardTexts ComposeCardTexts(double dateTime) {
    // The clock gives whole seconds within the years 100..9999, so the parts always exist.
    const CivilDateTime now = DateTimeParts(dateTime).value_or(CivilDateTime{});
    return {
        ToText(now.year) + "年  " + Padded(now.month, ' ') + "月",
        FormatLunarDate(dateTime),
        TwoDigits(now.day),
        std::string(kWeekdayNames[(now.weekday + 6) % 7]),
        TwoDigits(now.hour) + ":" + TwoDigits(now.minute) + ":" + TwoDigits(now.second),
    };
}

}  // namespace morvane
