#include "calendar/iso_date.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(ParseIsoDate, ReadsRealGregorianDates) {
    struct Case {
        const char* text;
        int year, month, day;
    };
    const Case cases[] = {
        {"2024-02-29", 2024, 2, 29},  {"2000-02-29", 2000, 2, 29}, {"1901-02-19", 1901, 2, 19},
        {"2048-12-31", 2048, 12, 31}, {"2023-04-30", 2023, 4, 30}, {"0001-01-01", 1, 1, 1},
    };
    for (const Case& c : cases) {
        const auto date = ParseIsoDate(c.text);
        ASSERT_TRUE(date.has_value()) << c.text;
        EXPECT_EQ(date->year, c.year) << c.text;
        EXPECT_EQ(date->month, c.month) << c.text;
        EXPECT_EQ(date->day, c.day) << c.text;
    }
}

TEST(ParseIsoDate, RefusesDaysThatDoNotExistAndLooseWriting) {
    const char* const refused[] = {
        "2023-02-29", "1900-02-29",  "2100-02-29",  "2024-02-30",  "2024-04-31", "2024-13-01",
        "2024-00-10", "2024-01-00",  "2024-1-05",   "2024-01-5",   "24-01-05",   "2024/01/05",
        "20240105",   " 2024-01-05", "2024-01-05 ", "2024-01-05x", "+024-01-05", "2024-0a-05",
        "",           "2024-01-0５", "--help",
    };
    for (const char* text : refused) {
        EXPECT_FALSE(ParseIsoDate(text).has_value()) << '"' << text << '"';
    }
}

// Told apart so that a day that does not exist is not called badly written.
TEST(IsWrittenAsIsoDate, TakesTheFormWhateverTheDigitsSay) {
    for (const char* written :
         {"2024-02-30", "2023-02-29", "2024-13-01", "0000-00-00", "2024-02-10"}) {
        EXPECT_TRUE(IsWrittenAsIsoDate(written)) << written;
    }
    for (const char* loose : {"2024-1-05", "24-01-05", "2024/01/05", "20240105", " 2024-01-05",
                              "2024-01-05 ", "+024-01-05", "2024-0a-05", "", "2024-01-0５"}) {
        EXPECT_FALSE(IsWrittenAsIsoDate(loose)) << '"' << loose << '"';
    }
}

}  // namespace
}  // namespace morvane
