#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

#include "calendar/ole_date.h"
#include "config/colour_scheme.h"
#include "config/holiday_file.h"
#include "month/month_colours.h"
#include "month/month_page.h"
#include "month/month_place.h"
#include "month/month_texts.h"
#include "month/month_window.h"
#include "runtime/time/datetime.h"

namespace morvane {
namespace {

long long Today() {
    const std::optional<CivilDateTime> now = DateTimeParts(CurrentDateTime());
    return now ? OleDayNumber(now->year, now->month, now->day) : 0;
}

std::string MonthLabelText(YearMonth month) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d", month.year, month.month);
    return text;
}

// Only SetUpMonthWindow, TurnMonth and a click on the header write the label, so it always
// holds a month.
YearMonth ShownMonth(const Window& month) {
    const std::string text = month.LabelText(kShownMonthLabel);
    YearMonth shown = kFirstAlmanacMonth;
    std::from_chars(text.data(), text.data() + 4, shown.year);
    std::from_chars(text.data() + 5, text.data() + text.size(), shown.month);
    return shown;
}

std::optional<int> DetailedCell(const Window& month) {
    const std::string text = month.LabelText(kDetailedCellLabel);
    int cell = 0;
    if (text.empty() ||
        std::from_chars(text.data(), text.data() + text.size(), cell).ec != std::errc{}) {
        return std::nullopt;
    }
    return cell;
}

bool IsPinned(const Window& month) {
    return month.LabelText(kPinnedLabel) == kPinned;
}

void WriteTexts(Window& month, const std::vector<MonthText>& texts) {
    for (const MonthText& text : texts) {
        DrawPanel& panel = month.Panel(text.panel);
        panel.SetFontFace(kMonthFace);
        panel.SetFontSize(text.points);
        panel.SetFontBold(true);
        panel.SetTextColour(text.colour);
        panel.WriteText(text.x, text.y, text.text);
    }
}

// The details of kDetailedCellLabel's day, or today's footer.
void DrawFooter(Window& month, const MonthPage& page, const MonthColours& colours) {
    const std::optional<int> detailed = DetailedCell(month);
    const FooterLines& lines = detailed && *detailed < static_cast<int>(page.cells.size())
                                   ? page.cells[static_cast<std::size_t>(*detailed)].details
                                   : page.footer;
    DrawPanel& footer = month.Panel(kMonthFooterPanel);
    footer.SetBackgroundColour(colours.gridBackground);
    footer.Clear();
    WriteTexts(month, FooterTexts(lines, colours));
    footer.CopyTo(month.Panel(kMonthPanel), 0, kMonthHeaderHeight + kFooterTop);
}

// The card has no console of its own to speak of; a user who starts it from a terminal sees
// there why a line of holidays.txt was passed over.
void ReportHolidayProblem(std::string_view message) {
    std::fprintf(stderr, "morvane: %.*s\n", static_cast<int>(message.size()), message.data());
}

// A line of holidays.txt that cannot be read is told at the foot in place of the next holiday
// period, for as long as it stays: a card started from a desktop has no error output to read.
MonthPage PageOf(const Window& month, long long today) {
    const LoadedSchedule loaded = LoadHolidaySchedule(ReportHolidayProblem);
    MonthPage page = ComposeMonthPage(ShownMonth(month), today, loaded.schedule);
    if (loaded.problemLine) {
        page.footer.second = HolidayFileProblemText(*loaded.problemLine);
    }
    return page;
}

// Shows a cell's details, or today's footer for none: the footer alone is drawn again.
void Detail(Window& month, std::optional<int> cell, bool pinned) {
    const std::string text = cell ? std::to_string(*cell) : "";
    const bool changed = month.LabelText(kDetailedCellLabel) != text || IsPinned(month) != pinned;
    month.SetLabelText(kDetailedCellLabel, text);
    month.SetLabelText(kPinnedLabel, pinned ? kPinned : "");
    if (changed) {
        DrawFooter(month, PageOf(month, Today()), MonthColoursOf(LoadColourScheme()));
    }
}

void Show(Window& month, YearMonth shown) {
    month.SetLabelText(kShownMonthLabel, MonthLabelText(StepMonth(shown, 0)));
    month.SetLabelText(kDetailedCellLabel, "");
    month.SetLabelText(kPinnedLabel, "");
    DrawMonthWindow(month);
}

// The day's cell under a point of the window, if one is there.
std::optional<int> CellUnder(int x, int y) {
    return CellAt(x - kMonthBorder, y - kMonthBorder - kMonthHeaderHeight);
}

bool OnHeader(int x, int y) {
    return x >= kMonthBorder && x < kMonthBorder + kMonthWidth && y >= kMonthBorder &&
           y < kMonthBorder + kMonthHeaderHeight;
}

std::string DrawnFor(long long today, const ColourScheme& scheme) {
    std::string key = std::to_string(today);
    for (const ColourField& field : kColourFields) {
        key += ' ' + std::to_string(scheme.*field.member);
    }
    return key;
}

void TintCells(DrawPanel& grid, DrawPanel& tint, const MonthPage& page, WorkdayMark mark,
               Colour colour) {
    tint.SetBackgroundColour(colour);
    tint.Clear();
    for (std::size_t index = 0; index < page.cells.size(); ++index) {
        if (page.cells[index].mark == mark) {
            const Rect cell = CellArea(static_cast<int>(index));
            tint.CopyTo(grid, cell.x, cell.y);
        }
    }
}

Colour CellBackground(const MonthCell& cell, const MonthColours& colours) {
    switch (cell.mark) {
        case WorkdayMark::kDayOff:
            return colours.dayOffTint;
        case WorkdayMark::kMakeUpWorkday:
            return colours.workdayTint;
        case WorkdayMark::kNone:
            break;
    }
    return colours.gridBackground;
}

void FrameToday(Window& month, DrawPanel& grid, const MonthPage& page,
                const MonthColours& colours) {
    const auto today = std::ranges::find_if(page.cells, &MonthCell::isToday);
    if (today == page.cells.end()) {
        return;
    }
    const Rect cell = CellArea(static_cast<int>(today - page.cells.begin()));
    DrawPanel& frame = month.Panel(kTodayFramePanel);
    frame.SetBackgroundColour(colours.todayFrame);
    frame.Clear();
    frame.CopyTo(grid, cell.x, cell.y);
    DrawPanel& inside = month.Panel(kTodayInsidePanel);
    inside.SetBackgroundColour(CellBackground(*today, colours));
    inside.Clear();
    inside.CopyTo(grid, cell.x + kTodayFrameWidth, cell.y + kTodayFrameWidth);
}

// The system is asked, so the answer holds when an event of the pointer's coming or going was
// lost or is still on its way.
bool PointerOnMonthOrCard(const Window& month) {
    const Window* card = month.Owner();
    return month.HasPointer() || (card && card->HasPointer());
}

}  // namespace

void SetUpMonthWindow(Window& month) {
    if (const Window* card = month.Owner()) {
        const WindowLayout& layout = MonthWindowLayout();
        const Rect place =
            MonthWindowPlace({card->Left(), card->Top(), card->Width(), card->Height()},
                             PrimaryWorkArea(), layout.width, layout.height);
        month.SetLeft(place.x);
        month.SetTop(place.y);
    }
    Show(month, MonthOfDay(Today()));
}

void HoverMonthWindow(Window& month) {
    month.StopTimer(kMonthCloseTimer);
}

void LeaveMonthWindow(Window& month) {
    Detail(month, std::nullopt, false);
    month.StartTimer(kMonthCloseTimer);
}

// The system may tell of the pointer's leaving one window after its coming over the other, so
// a leave's timer may tick while the pointer rests on one of them: the next leave closes it.
void CloseMonthWindow(Window& month) {
    if (!PointerOnMonthOrCard(month)) {
        month.Destroy();
    }
}

// A leave can go unseen, inside another window's modal loop (a menu's) or while the system
// is busy: the pointer elsewhere closes the window as a leave would have.
void WatchMonthWindow(Window& month) {
    if (!PointerOnMonthOrCard(month)) {
        month.StartTimer(kMonthCloseTimer);
    }
    if (month.LabelText(kDrawnForLabel) != DrawnFor(Today(), LoadColourScheme())) {
        DrawMonthWindow(month);
    }
}

void TurnMonth(Window& month, int notches) {
    Show(month, StepMonth(ShownMonth(month), -notches));
}

void PointAtDay(Window& month, int x, int y) {
    if (!IsPinned(month)) {
        Detail(month, CellUnder(x, y), false);
    }
}

void ClickMonthWindow(Window& month, int x, int y) {
    if (OnHeader(x, y)) {
        Show(month, MonthOfDay(Today()));
    } else if (const std::optional<int> cell = CellUnder(x, y)) {
        Detail(month, cell, true);
    }
}

void DrawMonthWindow(Window& month) {
    const ColourScheme scheme = LoadColourScheme();
    const MonthColours colours = MonthColoursOf(scheme);
    const long long today = Today();
    const MonthPage page = PageOf(month, today);
    month.SetLabelText(kDrawnForLabel, DrawnFor(today, scheme));
    month.SetBackgroundColour(colours.border);
    DrawPanel& header = month.Panel(kMonthHeaderPanel);
    header.SetBackgroundColour(colours.headerBackground);
    header.Clear();
    DrawPanel& grid = month.Panel(kMonthGridPanel);
    grid.SetBackgroundColour(colours.gridBackground);
    grid.Clear();
    DrawPanel& tint = month.Panel(kCellTintPanel);
    TintCells(grid, tint, page, WorkdayMark::kDayOff, colours.dayOffTint);
    TintCells(grid, tint, page, WorkdayMark::kMakeUpWorkday, colours.workdayTint);
    FrameToday(month, grid, page, colours);
    WriteTexts(month, MonthTexts(page, colours));
    DrawPanel& shown = month.Panel(kMonthPanel);
    header.CopyTo(shown, 0, 0);
    grid.CopyTo(shown, 0, kMonthHeaderHeight);
    DrawFooter(month, page, colours);
}

}  // namespace morvane
