#include "tools/icalendar.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "calendar/ole_date.h"
#include "runtime/text/utf8.h"

namespace morvane {
namespace {

std::vector<std::string> Lines(const std::string& file) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(file.substr(start, end - start));
    }
    EXPECT_EQ(start, file.size()) << "text after the last CRLF";
    return lines;
}

std::string Unfolded(const std::vector<std::string>& lines, const std::string& name) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].starts_with(name + ":")) {
            std::string value = lines[i].substr(name.size() + 1);
            for (std::size_t j = i + 1; j < lines.size() && lines[j].starts_with(" "); ++j) {
                value += lines[j].substr(1);
            }
            return value;
        }
    }
    return "";
}

std::string FileOf(const AllDayEvent& event) {
    std::string file;
    AppendCalendarStart(file);
    AppendEvent(file, event, "20240101T000000Z");
    AppendCalendarEnd(file);
    return file;
}

// Three-byte characters from the start of the value: the 75th octet falls inside one.
TEST(ICalendarFile, FoldsLongLinesAtSeventyFiveOctetsBetweenCharacters) {
    std::string summary;
    for (int i = 0; i < 60; ++i) {
        summary += "节";
    }
    const std::string file =
        FileOf({OleDayNumber(2024, 12, 21), "uid-1", summary, "", {"festival"}});
    const std::vector<std::string> lines = Lines(file);
    for (const std::string& line : lines) {
        EXPECT_LE(line.size(), 75u) << line;
        EXPECT_TRUE(IsValidUtf8(line)) << "a character split at the fold: " << line;
        EXPECT_EQ(line.find('\n'), std::string::npos);
    }
    EXPECT_EQ(Unfolded(lines, "SUMMARY"), summary);
}

TEST(ICalendarFile, EscapesTextAndWritesAllDayDates) {
    const std::string file = FileOf({OleDayNumber(2024, 12, 31),
                                     "day;one",
                                     "a,b;c\\d\ne",
                                     "交节时刻 10:46, 1;2",
                                     {"festival", "solar,term"}});
    const std::vector<std::string> lines = Lines(file);
    EXPECT_EQ(Unfolded(lines, "SUMMARY"), "a\\,b\\;c\\\\d\\ne");
    EXPECT_EQ(Unfolded(lines, "DESCRIPTION"), "交节时刻 10:46\\, 1\\;2");
    // A list of categories: each value escaped, the values parted by bare commas.
    EXPECT_EQ(Unfolded(lines, "CATEGORIES"), "festival,solar\\,term");
    EXPECT_EQ(Unfolded(lines, "UID"), "day\\;one");
    EXPECT_EQ(Unfolded(lines, "DTSTART;VALUE=DATE"), "20241231");
    EXPECT_EQ(Unfolded(lines, "DTEND;VALUE=DATE"), "20250101");
    EXPECT_EQ(Unfolded(lines, "DTSTAMP"), "20240101T000000Z");
    EXPECT_EQ(lines.front(), "BEGIN:VCALENDAR");
    EXPECT_EQ(lines.back(), "END:VCALENDAR");
}

TEST(ICalendarFile, WritesNoDescriptionWhereAnEventHasNone) {
    const std::string file = FileOf({OleDayNumber(2024, 1, 1), "uid", "元旦", "", {"festival"}});
    EXPECT_EQ(file.find("DESCRIPTION"), std::string::npos);
}

}  // namespace
}  // namespace morvane
