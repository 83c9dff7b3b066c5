#include "tools/month_grid.h"

#include <cstddef>
#include <string_view>
#include <vector>

#include "calendar/day_note.h"
#include "calendar/month_weeks.h"
#include "tools/text_append.h"

namespace morvane {
namespace {

constexpr int kCellWidth = 6;
constexpr int kGridWidth = kDaysPerWeek * kCellWidth + kDaysPerWeek - 1;

constexpr std::string_view kTodayColour = "\x1b[7m";
constexpr std::string_view kFestivalColour = "\x1b[31m";
constexpr std::string_view kTermColour = "\x1b[32m";
constexpr std::string_view kNoColour = "\x1b[0m";

// The cells a text takes in a terminal: two for each character of three or four UTF-8 bytes
// (the Chinese characters), one for each other character.
int DisplayWidth(std::string_view text) {
    int width = 0;
    for (const char byte : text) {
        const auto value = static_cast<unsigned char>(byte);
        if (value >= 0xE0) {
            width += 2;
        } else if (value < 0x80 || value >= 0xC0) {  // not a continuation byte
            ++width;
        }
    }
    return width;
}

struct Cell {
    std::string text;
    std::string_view colour;  // empty: none
};

void AppendCell(std::string& line, const Cell& cell, bool first) {
    if (!first) {
        line += ' ';
    }
    line.append(static_cast<std::size_t>(kCellWidth - DisplayWidth(cell.text)), ' ');
    if (!cell.colour.empty()) {
        line += cell.colour;
        line += cell.text;
        line += kNoColour;
    } else {
        line += cell.text;
    }
}

void AppendLine(std::string& out, std::string line) {
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    out += '\n';
}

}  // namespace

std::string MonthGrid(int year, int month, const MonthGridStyle& style) {
    std::string out;
    std::string title;
    AppendNumber(title, year);
    title += "年";
    AppendNumber(title, month);
    title += "月";
    AppendLine(
        out,
        std::string(static_cast<std::size_t>(kGridWidth - DisplayWidth(title)) / 2, ' ') + title);
    std::string header;
    for (int weekday = 0; weekday < kDaysPerWeek; ++weekday) {
        AppendCell(header, {std::string(kWeekdayHeadings[weekday]), {}}, weekday == 0);
    }
    AppendLine(out, header);

    const MonthWeeks weeks = WeeksOfMonth(year, month);
    const std::vector<DayRecord> records =
        DayRecords(weeks.firstDay, weeks.nextDay - 1, HolidaySchedule(), style.xiaonian);
    for (int week = 0; week < weeks.weeks; ++week) {
        const long long weekStart = weeks.gridDay + static_cast<long long>(week) * kDaysPerWeek;
        std::string days;
        std::string lunarDays;
        for (int column = 0; column < kDaysPerWeek; ++column) {
            const long long day = weekStart + column;
            Cell dayCell;
            Cell lunarCell;
            if (weeks.Contains(day)) {
                const DayNote note =
                    DayNoteOf(records[static_cast<std::size_t>(day - weeks.firstDay)]);
                dayCell.text = std::to_string(day - weeks.firstDay + 1);
                lunarCell.text = note.text;
                if (style.colour) {
                    lunarCell.colour = note.kind == DayNoteKind::kFestival ? kFestivalColour
                                       : note.kind == DayNoteKind::kTerm   ? kTermColour
                                                                           : std::string_view();
                    if (style.today == day) {
                        dayCell.colour = kTodayColour;
                        lunarCell.colour = kTodayColour;
                    }
                }
            }
            AppendCell(days, dayCell, column == 0);
            AppendCell(lunarDays, lunarCell, column == 0);
        }
        AppendLine(out, days);
        AppendLine(out, lunarDays);
    }
    return out;
}

}  // namespace morvane
