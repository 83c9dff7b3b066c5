#include "config/holiday_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calendar/ole_date.h"
#include "tests/support/temporary_directory.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;
using enum WorkdayMark;

long long Day(int year, int month, int day) {
    return OleDayNumber(year, month, day);
}

TEST(HolidayFile, ReadsOneDayALineWhateverTheLineEndsAndComments) {
    const HolidayFile file = ParseHolidayFile(
        "\xEF\xBB\xBF# 国务院办公厅关于2027年部分节假日安排的通知\r\n"
        "2027-02-06 休 春节\r\n"
        "\r\n"
        "2027-02-07\t班\t春节   # a Sunday worked\r\n"
        "\xE3\x80\x80"
        "2027-10-01　休　国庆节、中秋节\n"  // ideographic spaces, as typed
        "2027-10-02 休 国庆节、中秋节");    // no line end at the end
    EXPECT_TRUE(file.problems.empty()) << file.problems.front();
    const std::vector<ScheduledDay> expected = {
        {Day(2027, 2, 6), kDayOff, "春节"},
        {Day(2027, 2, 7), kMakeUpWorkday, "春节"},
        {Day(2027, 10, 1), kDayOff, "国庆节、中秋节"},
        {Day(2027, 10, 2), kDayOff, "国庆节、中秋节"},
    };
    ASSERT_EQ(file.years.size(), 1u);
    EXPECT_EQ(file.years.at(2027), expected);
}

// 元旦's days off may begin in the December before: they belong to the next year's notice, so
// that such a line does not put the year it is dated in in place of the program's.
TEST(HolidayFile, FilesADecemberDayOfYuandanUnderTheNextYear) {
    const HolidayFile file = ParseHolidayFile(
        "2027-12-31 休 元旦\n2027-12-26 班 元旦\n"
        "2027-12-25 休 圣诞\n");
    EXPECT_EQ(file.years.at(2028).size(), 2u);
    EXPECT_EQ(file.years.at(2027).size(), 1u);
}

TEST(HolidayFile, ReportsEachLineItCannotReadByNumberAndReadsTheRest) {
    const HolidayFile file = ParseHolidayFile(
        "2027-02-06 休 春节\n"
        "2027-02-30 休 春节\n"
        "2027/02/07 休 春节\n"
        "2027-02-08 放 春节\n"
        "2027-02-09 休\n"
        "2027-02-10 休 春\x01节\n"
        "2027-02-06 班 春节\n"
        "2027-02-11 休 春节\n");
    const std::vector<std::string> expected = {
        "holidays.txt:2: \"2027-02-30\" is not a date YYYY-MM-DD",
        "holidays.txt:3: \"2027/02/07\" is not a date YYYY-MM-DD",
        "holidays.txt:4: the date must be followed by 休 or 班",
        "holidays.txt:5: the holiday's name is missing after 休",
        "holidays.txt:6: the holiday's name must be UTF-8 text without control characters",
        "holidays.txt:7: the day is given already on line 1",
    };
    EXPECT_EQ(file.problems, expected);
    ASSERT_EQ(file.years.at(2027).size(), 2u);
    EXPECT_EQ(file.years.at(2027)[1].oleDay, Day(2027, 2, 11));
}

TEST(HolidayFile, AFileOfCommentsAloneNamesNoYear) {
    EXPECT_TRUE(ParseHolidayFile("# nothing yet\n\n   \n").years.empty());
    EXPECT_TRUE(ParseHolidayFile("").years.empty());
}

// Each test gets a holidays.txt of its own: on Windows beside the test executable, removed
// before and after; elsewhere in a fresh $XDG_CONFIG_HOME.
class HolidayFileBesideTheColours : public ::testing::Test {
  protected:
    void SetUp() override {
#ifndef _WIN32
        setenv("XDG_CONFIG_HOME", configHome_.path().string().c_str(), 1);
#endif
        path_ = PathFromUtf8(HolidayFilePath());
        fs::remove_all(path_);
        reported_.clear();
    }

    void TearDown() override {
        fs::remove_all(path_);
    }

    void Write(const std::string& bytes) {
        fs::create_directories(path_.parent_path());
        std::ofstream(path_, std::ios::binary) << bytes;
    }

    // Everything in the file's folder, to show that a load writes nothing there.
    std::vector<fs::path> FolderContents() const {
        std::vector<fs::path> contents;
        if (fs::exists(path_.parent_path())) {
            for (const auto& entry : fs::directory_iterator(path_.parent_path())) {
                contents.push_back(entry.path());
            }
        }
        std::ranges::sort(contents);
        return contents;
    }

    static std::vector<ScheduledDay> DaysOf(const HolidaySchedule& schedule, int year) {
        const std::span<const ScheduledDay> days = schedule.DaysOfYear(year);
        return {days.begin(), days.end()};
    }

    static LoadedSchedule Load() {
        return LoadHolidaySchedule(
            [](std::string_view message) { reported_.emplace_back(message); });
    }

    fs::path path_;
    static inline std::vector<std::string> reported_;
#ifndef _WIN32
    TemporaryDirectory configHome_{"morvane-holidays-"};
#endif
};

TEST_F(HolidayFileBesideTheColours, AddsAYearAndPutsTheYearsItNamesInPlaceOfTheProgramsOwn) {
    Write("2027-02-06 休 春节\n2026-05-01 休 劳动节\n");
    const std::vector<fs::path> before = FolderContents();
    const auto [schedule, problemLine] = Load();
    EXPECT_FALSE(problemLine);
    EXPECT_TRUE(schedule.KnowsYear(2027));
    EXPECT_EQ(schedule.DayOf(Day(2027, 2, 6))->holiday, "春节");
    ASSERT_EQ(schedule.DaysOfYear(2026).size(), 1u) << "2026 is the file's alone";
    EXPECT_FALSE(schedule.DayOf(Day(2026, 2, 16))) << "the program's 春节 of 2026 is replaced";
    EXPECT_EQ(DaysOf(schedule, 2025), DaysOf(HolidaySchedule::Official(), 2025));
    EXPECT_TRUE(reported_.empty());
    EXPECT_EQ(FolderContents(), before);
}

TEST_F(HolidayFileBesideTheColours, WithoutAFileTheScheduleIsTheProgramsAndNothingIsMade) {
    const auto [schedule, problemLine] = Load();
    EXPECT_FALSE(problemLine);
    EXPECT_FALSE(schedule.KnowsYear(2027));
    EXPECT_EQ(DaysOf(schedule, 2026), DaysOf(HolidaySchedule::Official(), 2026));
    EXPECT_TRUE(reported_.empty());
    EXPECT_FALSE(fs::exists(path_));
}

TEST_F(HolidayFileBesideTheColours, ReportsABadLineOnceHoweverOftenTheFileIsRead) {
    Write("2028-01-01 休 元旦\n2028-13-01 休 元旦\n");
    Load();
    const auto [again, problemLine] = Load();
    EXPECT_EQ(
        reported_,
        (std::vector<std::string>{"holidays.txt:2: \"2028-13-01\" is not a date YYYY-MM-DD"}));
    EXPECT_TRUE(again.KnowsYear(2028));
    EXPECT_EQ(problemLine, 2) << "for the window, at every read";
}

TEST_F(HolidayFileBesideTheColours, AFileThatCannotBeReadIsReportedAndAddsNothing) {
    fs::create_directories(path_);  // a folder in the file's place
    const auto [schedule, problemLine] = Load();
    EXPECT_EQ(problemLine, 0);
    EXPECT_FALSE(schedule.KnowsYear(2027));
    EXPECT_TRUE(schedule.KnowsYear(2026));
    ASSERT_EQ(reported_.size(), 1u);
    EXPECT_NE(reported_[0].find("cannot be read"), std::string::npos) << reported_[0];
}

}  // namespace
}  // namespace morvane
