#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "month/month_colours.h"
#include "month/month_page.h"
#include "runtime/ui.h"

namespace morvane {

// The month window's geometry, in layout pixels. Every text is in bold 黑体, whose ASCII is
// half as wide as its ideographs: that makes widths known without measuring glyphs.
inline constexpr std::string_view kMonthFace = "黑体";
inline constexpr int kMonthBorder = 4;
inline constexpr int kMonthCell = 44;  // a day's square
inline constexpr int kMonthWidth = 7 * kMonthCell;
inline constexpr int kMonthHeaderHeight = 40;
inline constexpr int kWeekdayRowHeight = 24;
inline constexpr int kFooterHeight = 44;  // two lines
inline constexpr int kFooterTop = kWeekdayRowHeight + kPageWeeks * kMonthCell;
inline constexpr int kMonthGridHeight = kFooterTop + kFooterHeight;
inline constexpr int kTextMargin = 10;
inline constexpr int kTodayFrameWidth = 2;

// Where a day's square lies on the grid panel.
Rect CellArea(int index);

// The cell at a point of the grid panel, if one is there.
std::optional<int> CellAt(int x, int y);

// One text written on a panel of the month window.
struct MonthText {
    std::string_view panel;
    int points;
    Colour colour;
    int x, y;
    std::string text;

    bool operator==(const MonthText&) const = default;
};

// Every text of a page's header and grid, in drawing order.
std::vector<MonthText> MonthTexts(const MonthPage& page, const MonthColours& colours);

// The footer's two lines on its own panel, each cut to the window's width: while the pointer
// rests on a day they change alone.
std::vector<MonthText> FooterTexts(const FooterLines& footer, const MonthColours& colours);

// The width of a text in bold 黑体 of that many points, in layout pixels.
int MonthTextWidth(std::string_view text, int points);

}  // namespace morvane
