#pragma once

#include <string_view>

#include "runtime/ui.h"

namespace morvane {

// The month window: a pop-up beside the card while the mouse rests on either of them.
inline constexpr std::string_view kMonthWindowName = "窗口_月历";
inline constexpr std::string_view kMonthPanel = "画板_月历";  // the visible one
// Hidden: the header strip, the grid, the footer and the two squares of today's frame.
inline constexpr std::string_view kMonthHeaderPanel = "画板_月历标题";
inline constexpr std::string_view kMonthGridPanel = "画板_月历日期";
inline constexpr std::string_view kMonthFooterPanel = "画板_月历页脚";
inline constexpr std::string_view kTodayFramePanel = "画板_今日边框";
inline constexpr std::string_view kTodayInsidePanel = "画板_今日底色";
// A day's square in the tint of a day off or a make-up workday.
inline constexpr std::string_view kCellTintPanel = "画板_日期底色";
// The month shown, as 2025-01: what the wheel turned lasts there, not in the handlers.
inline constexpr std::string_view kShownMonthLabel = "标签_月份";
// The cell whose details the footer shows, by its index on the page, or empty for today's;
// "固定" in the pinned label when a click keeps them until the pointer leaves the window.
inline constexpr std::string_view kDetailedCellLabel = "标签_所指日";
inline constexpr std::string_view kPinnedLabel = "标签_固定";
inline constexpr std::string_view kPinned = "固定";
// Today and the colours that the page was last drawn for, so that midnight and a saved change
// of the colours redraw it.
inline constexpr std::string_view kDrawnForLabel = "标签_绘制";
// A leave closes the window after this rest, so that the pointer can cross to the card.
inline constexpr std::string_view kMonthCloseTimer = "时钟_月历关闭";
inline constexpr int kMonthCloseDelayMs = 500;
// Once a second while the window is open: today's date and the colours are still those drawn,
// and the pointer, asked of the system, is still on the card or the window.
inline constexpr std::string_view kMonthWatchTimer = "时钟_月历检查";
inline constexpr int kMonthWatchMs = 1000;

const WindowLayout& MonthWindowLayout();

void SetUpMonthWindow(Window& month);
void HoverMonthWindow(Window& month);
void LeaveMonthWindow(Window& month);
void CloseMonthWindow(Window& month);
// Turned away from the user the wheel shows the months before, towards the user those after.
void TurnMonth(Window& month, int notches);
// Resting on a day shows its details in the footer.
void PointAtDay(Window& month, int x, int y);
// A click on the header goes back to today's month; one on a day keeps its details shown.
void ClickMonthWindow(Window& month, int x, int y);
void WatchMonthWindow(Window& month);
// Draws the month of kShownMonthLabel with today's date, the card's colours and the details
// of kDetailedCellLabel's day.
void DrawMonthWindow(Window& month);

}  // namespace morvane
