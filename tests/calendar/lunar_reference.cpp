#include "tests/calendar/lunar_reference.h"

#include <sstream>
#include <stdexcept>

namespace morvane::lunar_reference {
namespace {

// Month-length words, ten years a row: a year's months in calendar order take bits 15, 14,
// ... in turn, a set bit being a month of 30 days and a clear one 29.
constexpr std::string_view kWordRows = R"(
1901-1910 4AE0 A570 5268 D260 D950 6AA8 56A0 9AD0 4AE8 4AE0
1911-1920 A4D8 A4D0 D250 D548 B540 D6A0 96D0 95B0 49B8 4970
1921-1930 A4B0 B258 6A50 6D40 ADA8 2B60 9570 4978 4970 64B0
1931-1940 D4A0 EA50 6D48 5AD0 2B60 9370 92E0 C968 C950 D4A0
1941-1950 DA50 B550 56A0 AAD8 25D0 92D0 C958 A950 B4A8 6CA0
1951-1960 B550 55A8 4DA0 A5B0 52B8 52B0 A950 E950 6AA0 AD50
1961-1970 AB50 4B60 A570 A570 5260 E930 D950 5AA8 56A0 96D0
1971-1980 4AE8 4AD0 A4D0 D268 D250 D528 B540 B6A0 96D0 95B0
1981-1990 49B0 A4B8 A4B0 B258 6A50 6D40 ADA0 AB60 9570 4978
1991-2000 4970 64B0 6A50 EA50 6B28 5AC0 AB60 9368 92E0 C960
2001-2010 D4A8 D4A0 DA50 5AA8 56A0 AAD8 25D0 92D0 C958 A950
2011-2020 B4A0 B550 AD50 55A8 4BA0 A5B0 52B8 52B0 A930 74A8
2021-2030 6AA0 AD50 4DA8 4B60 A570 A4E0 D260 E930 D530 5AA0
2031-2040 6B50 96D0 4AE8 4AD0 A4D0 D258 D250 D520 DAA0 B5A0
2041-2049 56D0 4AD8 49B0 A4B8 A4B0 AA50 B528 6D20 ADA0
)";

constexpr std::string_view kLeapMonthList =
    "1903: 5, 1906: 4, 1909: 2, 1911: 6, 1914: 5, 1917: 2, 1919: 7, 1922: 5, 1925: 4, "
    "1928: 2, 1930: 6, 1933: 5, 1936: 3, 1938: 7, 1941: 6, 1944: 4, 1947: 2, 1949: 7, "
    "1952: 5, 1955: 3, 1957: 8, 1960: 6, 1963: 4, 1966: 3, 1968: 7, 1971: 5, 1974: 4, "
    "1976: 8, 1979: 6, 1982: 4, 1984: 10, 1987: 6, 1990: 5, 1993: 3, 1995: 8, 1998: 5, "
    "2001: 4, 2004: 2, 2006: 7, 2009: 5, 2012: 4, 2014: 9, 2017: 6, 2020: 4, 2023: 2, "
    "2025: 6, 2028: 5, 2031: 3, 2033: 11, 2036: 6, 2039: 5, 2042: 2, 2044: 7, 2047: 5";

constexpr int kFirstYear = 1901;
constexpr int kLastYear = 2049;

void Require(bool condition, const char* what) {
    if (!condition) {
        throw std::logic_error(what);
    }
}

std::map<int, int> ReadLeapMonths() {
    std::map<int, int> leapMonths;
    std::istringstream list{std::string(kLeapMonthList)};
    int year = 0;
    int month = 0;
    char colon = 0;
    while (list >> year >> colon >> month) {
        Require(colon == ':' && month >= 1 && month <= 12, "malformed leap-month list");
        leapMonths.emplace(year, month);
        char comma = 0;
        list >> comma;
    }
    return leapMonths;
}

std::vector<Month> MonthsOfWord(unsigned word, int leapMonth) {
    std::vector<Month> months;
    int bit = 15;
    auto take = [&](int number, bool isLeap) {
        months.push_back({number, isLeap, (word >> bit & 1u) != 0 ? 30 : 29});
        --bit;
    };
    for (int number = 1; number <= 12; ++number) {
        take(number, false);
        if (number == leapMonth) {
            take(number, true);
        }
    }
    Require((word & ((1u << (bit + 1)) - 1)) == 0, "a word has bits past its last month");
    return months;
}

std::vector<Year> ReadYears() {
    std::vector<Year> years;
    std::istringstream rows{std::string(kWordRows)};
    std::string span;
    std::string word;
    while (rows >> span) {
        const int firstOfRow = std::stoi(span.substr(0, 4));
        const int lastOfRow = std::stoi(span.substr(5));
        Require(firstOfRow == kFirstYear + static_cast<int>(years.size()), "rows out of order");
        for (int year = firstOfRow; year <= lastOfRow; ++year) {
            rows >> word;
            const auto leap = LeapMonths().find(year);
            const int leapMonth = leap == LeapMonths().end() ? 0 : leap->second;
            years.push_back({year, MonthsOfWord(std::stoul(word, nullptr, 16), leapMonth)});
        }
    }
    Require(years.size() == kLastYear - kFirstYear + 1, "wrong number of years");
    return years;
}

int FloorModulo(int value, int divisor) {
    return (value % divisor + divisor) % divisor;
}

bool IsGregorianLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInGregorianMonth(int year, int month) {
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsGregorianLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

const std::map<int, int>& LeapMonths() {
    static const std::map<int, int> leapMonths = ReadLeapMonths();
    return leapMonths;
}

const std::vector<Year>& Years() {
    static const std::vector<Year> years = ReadYears();
    return years;
}

std::string Text(int year, int month, int day) {
    const int sinceCycleStart = year - kCycleStartYear;
    return std::string(kStemBranchNames[FloorModulo(sinceCycleStart, 60)]) + "(" +
           std::string(kAnimals[FloorModulo(sinceCycleStart, 12)]) + ")年" +
           std::string(kMonthNames[month - 1]) + "月" + std::string(kDayNames[day - 1]);
}

GregorianDay NextDay(GregorianDay day) {
    if (day.day < DaysInGregorianMonth(day.year, day.month)) {
        return {day.year, day.month, day.day + 1};
    }
    if (day.month < 12) {
        return {day.year, day.month + 1, 1};
    }
    return {day.year + 1, 1, 1};
}

}  // namespace morvane::lunar_reference
