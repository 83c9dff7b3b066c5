#pragma once

#include <optional>
#include <string>

namespace morvane {

struct LunarDate {
    int year, month, day;  // year: the Gregorian year in which the lunar year begins
    bool isLeapMonth;      // a leap month carries the number of the month it follows
};

// Days from 1901-01-01 (day 0) to a Gregorian date, negative before it.
int DaysSince1901(int year, int month, int day);

// The lunar date of a date-time from 1901-02-19 (lunar 1901, month 1, day 1) to 2048-12-31;
// the time of day counts only in that the value is first rounded to the nearest second.
std::optional<LunarDate> ToLunarDate(double dateTime);

// The lunar date of the day after the one given, within the lunar table (lunar 1901 to 2049):
// what ToLunarDate gives for the next day, without counting from the table's start.
LunarDate NextLunarDate(const LunarDate& date);

// As ToLunarDate; on failure the outputs keep their values.
bool SolarToLunar(double dateTime, int& year, int& month, int& day, bool& isLeapMonth);

// The year's zodiac animal, one character; the animal's number (1 = 鼠 .. 12 = 猪) goes to
// animalNumber when given. Any year gives one of the twelve.
std::string ZodiacOfYear(int year, int* animalNumber = nullptr);

}  // namespace morvane
