#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

#include "calendar/ole_date.h"
#include "card/card_layout.h"
#include "config/colour_scheme.h"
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

// Only SetUpMonthWindow and TurnMonth write the label, so it always holds a month.
YearMonth ShownMonth(const Window& month) {
    const std::string text = month.LabelText(kShownMonthLabel);
    YearMonth shown = kFirstAlmanacMonth;
    std::from_chars(text.data(), text.data() + 4, shown.year);
    std::from_chars(text.data() + 5, text.data() + text.size(), shown.month);
    return shown;
}

void Show(Window& month, YearMonth shown) {
    month.SetLabelText(kShownMonthLabel, MonthLabelText(StepMonth(shown, 0)));
    DrawMonthWindow(month);
}

}  // namespace

void HoverCard(Window& card) {
    if (Window* month = WindowOfLayout(kMonthWindowName)) {
        month->StopTimer(kMonthCloseTimer);
        return;
    }
    card.StartTimer(kMonthOpenTimer);
}

void LeaveCard(Window& card) {
    card.StopTimer(kMonthOpenTimer);
    if (Window* month = WindowOfLayout(kMonthWindowName)) {
        month->StartTimer(kMonthCloseTimer);
    }
}

void OpenMonthWindow(Window&) {
    if (!WindowOfLayout(kMonthWindowName)) {
        LoadWindow(MonthWindowLayout());
    }
}

void CloseMonthOfCard(Window&) {
    if (Window* month = WindowOfLayout(kMonthWindowName)) {
        month->Destroy();
    }
}

void SetUpMonthWindow(Window& month) {
    if (const Window* card = WindowOfLayout(CardLayout().name)) {
        const WindowLayout& layout = MonthWindowLayout();
        const Rect place =
            MonthWindowPlace({card->Left(), card->Top(), card->Width(), CardLayout().height},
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
    month.StartTimer(kMonthCloseTimer);
}

// The system may tell of the pointer's leaving one window after its coming over the other, so
// a leave's timer may tick while the pointer rests on one of them: the next leave closes it.
void CloseMonthWindow(Window& month) {
    const Window* card = WindowOfLayout(CardLayout().name);
    if (month.HasPointer() || (card && card->HasPointer())) {
        return;
    }
    month.Destroy();
}

void TurnMonth(Window& month, int notches) {
    Show(month, StepMonth(ShownMonth(month), -notches));
}

void DrawMonthWindow(Window& month) {
    const MonthColours colours = MonthColoursOf(LoadColourScheme());
    const long long today = Today();
    const MonthPage page = ComposeMonthPage(ShownMonth(month), today);
    month.SetBackgroundColour(colours.border);
    DrawPanel& header = month.Panel(kMonthHeaderPanel);
    header.SetBackgroundColour(colours.headerBackground);
    header.Clear();
    DrawPanel& grid = month.Panel(kMonthGridPanel);
    grid.SetBackgroundColour(colours.gridBackground);
    grid.Clear();
    const auto todayCell = std::ranges::find_if(page.cells, &MonthCell::isToday);
    if (todayCell != page.cells.end()) {
        const Rect cell = CellArea(static_cast<int>(todayCell - page.cells.begin()));
        DrawPanel& frame = month.Panel(kTodayFramePanel);
        frame.SetBackgroundColour(colours.todayFrame);
        frame.Clear();
        frame.CopyTo(grid, cell.x, cell.y);
        DrawPanel& inside = month.Panel(kTodayInsidePanel);
        inside.SetBackgroundColour(colours.gridBackground);
        inside.Clear();
        inside.CopyTo(grid, cell.x + kTodayFrameWidth, cell.y + kTodayFrameWidth);
    }
    for (const MonthText& text : MonthTexts(page, colours)) {
        DrawPanel& panel = month.Panel(text.panel);
        panel.SetFontFace(kMonthFace);
        panel.SetFontSize(text.points);
        panel.SetFontBold(true);
        panel.SetTextColour(text.colour);
        panel.WriteText(text.x, text.y, text.text);
    }
    DrawPanel& shown = month.Panel(kMonthPanel);
    header.CopyTo(shown, 0, 0);
    grid.CopyTo(shown, 0, kMonthHeaderHeight);
}

}  // namespace morvane
