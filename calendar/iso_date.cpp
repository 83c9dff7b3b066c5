#include "calendar/iso_date.h"

#include <array>

namespace morvane {
namespace {

constexpr std::string_view kPattern = "DDDD-DD-DD";

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int DigitsAt(std::string_view text, std::size_t position, std::size_t count) {
    int value = 0;
    for (char digit : text.substr(position, count)) {
        value = value * 10 + (digit - '0');
    }
    return value;
}

}  // namespace

bool IsWrittenAsIsoDate(std::string_view text) {
    if (text.size() != kPattern.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool matches =
            kPattern[i] == 'D' ? text[i] >= '0' && text[i] <= '9' : text[i] == kPattern[i];
        if (!matches) {
            return false;
        }
    }
    return true;
}

std::optional<IsoDate> ParseIsoDate(std::string_view text) {
    if (!IsWrittenAsIsoDate(text)) {
        return std::nullopt;
    }
    const IsoDate date{DigitsAt(text, 0, 4), DigitsAt(text, 5, 2), DigitsAt(text, 8, 2)};
    if (date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > DaysInMonth(date.year, date.month)) {
        return std::nullopt;
    }
    return date;
}

}  // namespace morvane
