#include "calendar/lunar_year_table.h"

#include <array>
#include <bit>
#include <cstdint>

namespace morvane {
namespace {

constexpr int kTableYears = kLastTableYear - kFirstTableYear + 1;
constexpr int kShortMonth = 29;

// A year's months in calendar order, its leap month directly after the month of the same
// number, take bits 15, 14, 13, ... of its word: a set bit is a month of 30 days, a clear bit
// one of 29. The leap month of the year 1901 + 2k is the high nibble of byte k, that of
// 1902 + 2k the low nibble; 0 means the year has none.
struct LunarYearTable {
    std::array<std::uint16_t, kTableYears> monthLengthWords;
    std::array<std::uint8_t, (kTableYears + 1) / 2> leapMonthNibbles;
};

constexpr LunarYearTable kTable = {
    {
        0x4AE0, 0xA570, 0x5268, 0xD260, 0xD950, 0x6AA8, 0x56A0, 0x9AD0, 0x4AE8, 0x4AE0,  // 1901
        0xA4D8, 0xA4D0, 0xD250, 0xD548, 0xB540, 0xD6A0, 0x96D0, 0x95B0, 0x49B8, 0x4970,  // 1911
        0xA4B0, 0xB258, 0x6A50, 0x6D40, 0xADA8, 0x2B60, 0x9570, 0x4978, 0x4970, 0x64B0,  // 1921
        0xD4A0, 0xEA50, 0x6D48, 0x5AD0, 0x2B60, 0x9370, 0x92E0, 0xC968, 0xC950, 0xD4A0,  // 1931
        0xDA50, 0xB550, 0x56A0, 0xAAD8, 0x25D0, 0x92D0, 0xC958, 0xA950, 0xB4A8, 0x6CA0,  // 1941
        0xB550, 0x55A8, 0x4DA0, 0xA5B0, 0x52B8, 0x52B0, 0xA950, 0xE950, 0x6AA0, 0xAD50,  // 1951
        0xAB50, 0x4B60, 0xA570, 0xA570, 0x5260, 0xE930, 0xD950, 0x5AA8, 0x56A0, 0x96D0,  // 1961
        0x4AE8, 0x4AD0, 0xA4D0, 0xD268, 0xD250, 0xD528, 0xB540, 0xB6A0, 0x96D0, 0x95B0,  // 1971
        0x49B0, 0xA4B8, 0xA4B0, 0xB258, 0x6A50, 0x6D40, 0xADA0, 0xAB60, 0x9570, 0x4978,  // 1981
        0x4970, 0x64B0, 0x6A50, 0xEA50, 0x6B28, 0x5AC0, 0xAB60, 0x9368, 0x92E0, 0xC960,  // 1991
        0xD4A8, 0xD4A0, 0xDA50, 0x5AA8, 0x56A0, 0xAAD8, 0x25D0, 0x92D0, 0xC958, 0xA950,  // 2001
        0xB4A0, 0xB550, 0xAD50, 0x55A8, 0x4BA0, 0xA5B0, 0x52B8, 0x52B0, 0xA930, 0x74A8,  // 2011
        0x6AA0, 0xAD50, 0x4DA8, 0x4B60, 0xA570, 0xA4E0, 0xD260, 0xE930, 0xD530, 0x5AA0,  // 2021
        0x6B50, 0x96D0, 0x4AE8, 0x4AD0, 0xA4D0, 0xD258, 0xD250, 0xD520, 0xDAA0, 0xB5A0,  // 2031
        0x56D0, 0x4AD8, 0x49B0, 0xA4B8, 0xA4B0, 0xAA50, 0xB528, 0x6D20, 0xADA0,          // 2041
    },
    {
        0x00, 0x50, 0x04, 0x00, 0x20, 0x60, 0x05, 0x00, 0x20, 0x70,  // 1901-1920
        0x05, 0x00, 0x40, 0x02, 0x06, 0x00, 0x50, 0x03, 0x07, 0x00,  // 1921-1940
        0x60, 0x04, 0x00, 0x20, 0x70, 0x05, 0x00, 0x30, 0x80, 0x06,  // 1941-1960
        0x00, 0x40, 0x03, 0x07, 0x00, 0x50, 0x04, 0x08, 0x00, 0x60,  // 1961-1980
        0x04, 0x0A, 0x00, 0x60, 0x05, 0x00, 0x30, 0x80, 0x05, 0x00,  // 1981-2000
        0x40, 0x02, 0x07, 0x00, 0x50, 0x04, 0x09, 0x00, 0x60, 0x04,  // 2001-2020
        0x00, 0x20, 0x60, 0x05, 0x00, 0x30, 0xB0, 0x06, 0x00, 0x50,  // 2021-2040
        0x02, 0x07, 0x00, 0x50, 0x00,                                // 2041-2049
    },
};

constexpr bool IsTableYear(int year) {
    return year >= kFirstTableYear && year <= kLastTableYear;
}

constexpr int LeapMonthAt(int index) {
    const std::uint8_t pair = kTable.leapMonthNibbles[index / 2];
    return index % 2 == 0 ? pair >> 4 : pair & 0x0F;
}

// Worked out once, at compile time, because a conversion walks through up to 148 years.
// Every month has at least 29 days and each 30-day month adds its one set bit; the bits below
// a year's last month are always clear.
constexpr std::array<int, kTableYears> kYearLengths = [] {
    std::array<int, kTableYears> lengths{};
    for (int index = 0; index < kTableYears; ++index) {
        const int months = LeapMonthAt(index) == 0 ? 12 : 13;
        lengths[index] = months * kShortMonth + std::popcount(kTable.monthLengthWords[index]);
    }
    return lengths;
}();

int MonthLength(std::uint16_t word, int bit) {
    return (word >> bit & 1) != 0 ? kShortMonth + 1 : kShortMonth;
}

}  // namespace

int LeapMonthOf(int year) {
    return IsTableYear(year) ? LeapMonthAt(year - kFirstTableYear) : 0;
}

MonthLengths LunarMonthLengths(int year, int month) {
    if (!IsTableYear(year) || month < 1 || month > 12) {
        return {};
    }
    const std::uint16_t word = kTable.monthLengthWords[year - kFirstTableYear];
    const int leapMonth = LeapMonthOf(year);
    // Months after the leap month sit one bit further down.
    const int ordinaryBit = leapMonth == 0 || month <= leapMonth ? 16 - month : 15 - month;
    return {MonthLength(word, ordinaryBit),
            month == leapMonth ? MonthLength(word, 15 - leapMonth) : 0};
}

int LunarYearLength(int year) {
    return IsTableYear(year) ? kYearLengths[year - kFirstTableYear] : 0;
}

}  // namespace morvane
