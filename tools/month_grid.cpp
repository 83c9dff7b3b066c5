#include "tools/month_grid.h"

#include <cstddef>
#include <string_view>
#include <vector>

#include "calendar/day_note.h"
#include "calendar/month_weeks.h"
#include "calendar/schedule_texts.h"
#include "tools/text_append.h"

namespace morvane {
namespace {

constexpr int kCellWidth = 6;
constexpr int kGridWidth = kDaysPerWeek * kCellWidth + kDaysPerWeek - 1;

constexpr std::string_view kTodayColour = "\x1b[7m";
constexpr std::string_view kFestivalColour = "\x1b[31m";
constexpr std::string_view kTermColour = "\x1b[32m";
constexpr std::string_view kWorkdayColour = "\x1b[34m";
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

// A cell's text on its right edge, its mark, if any, just before the text: 休16, so that
// the mark cannot be read as the day's on its left.
struct Cell {
    std::string text;
    std::string_view colour;  // empty: none
    std::string_view mark;
    std::string_view markColour;
};

void AppendColoured(std::string& line, std::string_view text, std::string_view colour) {
    if (!colour.empty() && !text.empty()) {
        line += colour;
        line += text;
        line += kNoColour;
    } else {
        line += text;
    }
}

void AppendCell(std::string& line, const Cell& cell, bool first) {
    if (!first) {
        line += ' ';
    }
    line.append(
        static_cast<std::size_t>(kCellWidth - DisplayWidth(cell.mark) - DisplayWidth(cell.text)),
        ' ');
    AppendColoured(line, cell.mark, cell.markColour);
    AppendColoured(line, cell.text, cell.colour);
}

void AppendLine(std::string& out, std::string line) {
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    out += '\n';
}

void AppendCentredLine(std::string& out, const std::string& text) {
    AppendLine(
        out,
        std::string(static_cast<std::size_t>(kGridWidth - DisplayWidth(text)) / 2, ' ') + text);
}

}  // namespace

std::string MonthGrid(int year, int month, const HolidaySchedule& schedule,
                      const MonthGridStyle& style) {
    std::string out;
    std::string title;
    AppendNumber(title, year);
    title += "年";
    AppendNumber(title, month);
    title += "月";
    AppendCentredLine(out, title);
    std::string header;
    for (int weekday = 0; weekday < kDaysPerWeek; ++weekday) {
        Cell heading;
        heading.text = kWeekdayHeadings[weekday];
        AppendCell(header, heading, weekday == 0);
    }
    AppendLine(out, header);

    const MonthWeeks weeks = WeeksOfMonth(year, month);
    const std::vector<DayRecord> records =
        DayRecords(weeks.firstDay, weeks.nextDay - 1, schedule, style.xiaonian);
    for (int week = 0; week < weeks.weeks; ++week) {
        const long long weekStart = weeks.gridDay + static_cast<long long>(week) * kDaysPerWeek;
        std::string days;
        std::string lunarDays;
        for (int column = 0; column < kDaysPerWeek; ++column) {
            const long long day = weekStart + column;
            Cell dayCell;
            Cell lunarCell;
            if (weeks.Contains(day)) {
                const DayRecord& record = records[static_cast<std::size_t>(day - weeks.firstDay)];
                const DayNote note = DayNoteOf(record);
                dayCell.text = std::to_string(record.date.day);
                dayCell.mark = WorkdayMarkText(record.mark);
                lunarCell.text = note.text;
                if (style.colour) {
                    lunarCell.colour = note.kind == DayNoteKind::kFestival ? kFestivalColour
                                       : note.kind == DayNoteKind::kTerm   ? kTermColour
                                                                           : std::string_view();
                    dayCell.markColour =
                        record.mark == WorkdayMark::kDayOff ? kFestivalColour : kWorkdayColour;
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
    if (!schedule.KnowsYear(year)) {
        AppendCentredLine(out, UnknownScheduleText(year));
    }
    return out;
}

}  // namespace morvane
