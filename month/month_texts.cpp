#include "month/month_texts.h"

#include <cmath>

#include "calendar/month_weeks.h"
#include "calendar/schedule_texts.h"
#include "month/month_window.h"
#include "runtime/text/utf8.h"

namespace morvane {
namespace {

constexpr int kTitlePoints = 16;
constexpr int kLunarTitlePoints = 12;
constexpr int kWeekdayPoints = 10;
constexpr int kDayPoints = 12;
constexpr int kNotePoints = 9;
constexpr int kFooterPoints = 9;
// The second line sums up a holiday period: 国庆节、中秋节 10月1日至8日放假，9月27日、10月10日上班
// is the longest of the notices', and fits whole in 8 points.
constexpr int kSummaryPoints = 8;
constexpr int kFooterMargin = 8;
// Small enough to leave a gap after a day of two digits, which ends 14 pixels from the right,
// and large enough that GDI's unsmoothed small text still draws 班 whole.
constexpr int kMarkPoints = 8;
constexpr int kMarkInset = 2;  // from the cell's top and right, where today's frame ends
constexpr std::string_view kEllipsis = "…";

// The text as far as it fits the width, cut after a whole character and ended with an
// ellipsis where it does not: a long holiday name from a user's file may be longer than a line.
std::string Fitted(std::string_view text, int points, int width) {
    if (MonthTextWidth(text, points) <= width) {
        return std::string(text);
    }
    std::string fitted;
    const int room = width - MonthTextWidth(kEllipsis, points);
    for (const std::string_view character : Utf8Characters(text)) {
        if (MonthTextWidth(fitted, points) + MonthTextWidth(character, points) > room) {
            break;
        }
        fitted += character;
    }
    return fitted + std::string(kEllipsis);
}

int PixelHeight(int points) {
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

// Top of a text of that size centred in a span.
int Centred(int start, int span, int size) {
    return start + (span - size) / 2;
}

Colour DayColour(const MonthCell& cell, const MonthColours& colours) {
    if (!cell.inMonth) {
        return colours.dimmedText;
    }
    return cell.isWeekend ? colours.weekendText : colours.gridText;
}

Colour NoteColour(const MonthCell& cell, const MonthColours& colours) {
    if (!cell.inMonth) {
        return colours.dimmedText;
    }
    switch (cell.note.kind) {
        case DayNoteKind::kFestival:
            return colours.festivalText;
        case DayNoteKind::kTerm:
            return colours.termText;
        default:
            return colours.gridText;
    }
}

}  // namespace

int MonthTextWidth(std::string_view text, int points) {
    const int height = PixelHeight(points);
    int width = 0;
    for (const std::string_view character : Utf8Characters(text)) {
        width += character.size() == 1 ? height / 2 : height;
    }
    return width;
}

Rect CellArea(int index) {
    return {index % kDaysPerWeek * kMonthCell,
            kWeekdayRowHeight + index / kDaysPerWeek * kMonthCell, kMonthCell, kMonthCell};
}

std::optional<int> CellAt(int x, int y) {
    const int row = (y - kWeekdayRowHeight) / kMonthCell;
    const int column = x / kMonthCell;
    if (x < 0 || y < kWeekdayRowHeight || column >= kDaysPerWeek || row >= kPageWeeks) {
        return std::nullopt;
    }
    return row * kDaysPerWeek + column;
}

std::vector<MonthText> MonthTexts(const MonthPage& page, const MonthColours& colours) {
    std::vector<MonthText> texts;
    const auto add = [&](std::string_view panel, int points, Colour colour, int x, int y,
                         std::string text) {
        texts.push_back({panel, points, colour, x, y, std::move(text)});
    };
    add(kMonthHeaderPanel, kTitlePoints, colours.headerText, kTextMargin,
        Centred(0, kMonthHeaderHeight, PixelHeight(kTitlePoints)), page.solarTitle);
    add(kMonthHeaderPanel, kLunarTitlePoints, colours.headerText,
        kMonthWidth - kTextMargin - MonthTextWidth(page.lunarTitle, kLunarTitlePoints),
        Centred(0, kMonthHeaderHeight, PixelHeight(kLunarTitlePoints)), page.lunarTitle);
    for (int column = 0; column < kDaysPerWeek; ++column) {
        const std::string_view heading = kWeekdayHeadings[static_cast<std::size_t>(column)];
        add(kMonthGridPanel, kWeekdayPoints, column >= 5 ? colours.weekendText : colours.gridText,
            Centred(column * kMonthCell, kMonthCell, MonthTextWidth(heading, kWeekdayPoints)),
            Centred(0, kWeekdayRowHeight, PixelHeight(kWeekdayPoints)), std::string(heading));
    }
    for (std::size_t index = 0; index < page.cells.size(); ++index) {
        const MonthCell& cell = page.cells[index];
        const Rect area = CellArea(static_cast<int>(index));
        const std::string day = std::to_string(cell.day);
        add(kMonthGridPanel, kDayPoints, DayColour(cell, colours),
            Centred(area.x, area.width, MonthTextWidth(day, kDayPoints)), area.y + 6, day);
        if (!cell.note.text.empty()) {
            add(kMonthGridPanel, kNotePoints, NoteColour(cell, colours),
                Centred(area.x, area.width, MonthTextWidth(cell.note.text, kNotePoints)),
                area.y + 26, cell.note.text);
        }
        if (cell.mark != WorkdayMark::kNone) {
            const bool dayOff = cell.mark == WorkdayMark::kDayOff;
            const std::string_view mark = WorkdayMarkText(cell.mark);
            add(kMonthGridPanel, kMarkPoints, dayOff ? colours.dayOffMark : colours.workdayMark,
                area.x + area.width - kMarkInset - MonthTextWidth(mark, kMarkPoints),
                area.y + kMarkInset, std::string(mark));
        }
    }
    return texts;
}

std::vector<MonthText> FooterTexts(const FooterLines& footer, const MonthColours& colours) {
    const int lineHeight = kFooterHeight / 2;
    const int lineWidth = kMonthWidth - 2 * kFooterMargin;
    return {
        {kMonthFooterPanel, kFooterPoints, colours.gridText, kFooterMargin,
         Centred(0, lineHeight, PixelHeight(kFooterPoints)),
         Fitted(footer.first, kFooterPoints, lineWidth)},
        {kMonthFooterPanel, kSummaryPoints, colours.gridText, kFooterMargin,
         Centred(lineHeight, lineHeight, PixelHeight(kSummaryPoints)),
         Fitted(footer.second, kSummaryPoints, lineWidth)},
    };
}

}  // namespace morvane
