#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/ole_date.h"
#include "calendar/solar_term_table.h"
#include "calendar/solar_terms.h"

namespace morvane {

// The moments that astronomia computes (tests/calendar/astronomia_4.2.0_terms.tsv), built in.
std::span<const unsigned char> AstronomiaTermsReference();

namespace {

constexpr double kSecondsPerDay = 86400;
constexpr double kSecondsPerMinute = 60;
// The two ephemerides part by up to 8 s, at the start of the century: astronomia refers
// VSOP87 to the equinox of date with the IAU 1976 precession, 0.3" a century off today's.
constexpr double kEphemerisSpread = 10;

int Number(std::string_view text, std::size_t at, std::size_t length) {
    return std::stoi(std::string(text.substr(at, length)));
}

// Seconds since 1899-12-30 of a line's "YYYY-MM-DD<TAB>HH:MM:SS.s".
double ReferenceInstant(std::string_view line) {
    const long long day = OleDayNumber(Number(line, 0, 4), Number(line, 5, 2), Number(line, 8, 2));
    const double seconds = Number(line, 11, 2) * 3600 + Number(line, 14, 2) * 60 +
                           std::stod(std::string(line.substr(17, 4)));
    return static_cast<double>(day) * kSecondsPerDay + seconds;
}

std::vector<std::string_view> ReferenceLines() {
    const std::span<const unsigned char> bytes = AstronomiaTermsReference();
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::string_view line = text.substr(0, text.find('\n'));
        text.remove_prefix(std::min(text.size(), line.size() + 1));
        if (!line.empty() && line[0] != '#') {
            lines.push_back(line);
        }
    }
    return lines;
}

// The table's minute is the reference's moment rounded, wherever the two ephemerides cannot
// tell which way it rounds: the moment lies within half a minute of the table's minute, and
// the spread. A term in the last half-minute of a day keeps 23:59 on its day.
TEST(SolarTermMoments, AreTheIndependentEphemerisMomentsToTheMinute) {
    const std::vector<std::string_view> lines = ReferenceLines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kSolarTermYears * kSolarTermsPerYear));
    std::size_t next = 0;
    for (int year = kFirstAlmanacYear; year <= kLastAlmanacYear; ++year) {
        for (int term = 0; term < kSolarTermsPerYear; ++term) {
            const std::string_view line = lines[next++];
            const SolarTermDay begins = SolarTermOfYear(year, term).value();
            const double tableMinute =
                static_cast<double>(OleDayNumber(year, begins.month, begins.day)) * kSecondsPerDay +
                begins.minute * kSecondsPerMinute;
            const bool lastMinute = begins.minute == 23 * 60 + 59;
            const double offset = ReferenceInstant(line) - tableMinute;
            EXPECT_GE(offset, -kSecondsPerMinute / 2 - kEphemerisSpread) << line;
            EXPECT_LE(offset,
                      (lastMinute ? kSecondsPerMinute : kSecondsPerMinute / 2) + kEphemerisSpread)
                << line;
            EXPECT_NE(line.find(SolarTermName(term)), std::string_view::npos) << line;
        }
    }
}

}  // namespace
}  // namespace morvane
