#include "month/month_texts.h"
#include "month/month_window.h"

namespace morvane {
namespace {

ComponentLayout Hidden(std::string_view label) {
    return {.name = label, .kind = ComponentKind::Label, .rect = {0, 0, 0, 0}, .visible = false};
}

}  // namespace

const WindowLayout& MonthWindowLayout() {
    static const WindowLayout layout{
        .name = kMonthWindowName,
        .width = kMonthWidth + 2 * kMonthBorder,
        .height = kMonthHeaderHeight + kMonthGridHeight + 2 * kMonthBorder,
        .frame = WindowFrame::None,
        .taskbarButton = false,
        .background = kBlack,
        .components =
            {
                {.name = kMonthPanel,
                 .kind = ComponentKind::DrawPanel,
                 .rect = {kMonthBorder, kMonthBorder, kMonthWidth,
                          kMonthHeaderHeight + kMonthGridHeight}},
                {.name = kMonthHeaderPanel,
                 .kind = ComponentKind::DrawPanel,
                 .rect = {0, 0, kMonthWidth, kMonthHeaderHeight},
                 .visible = false},
                {.name = kMonthGridPanel,
                 .kind = ComponentKind::DrawPanel,
                 .rect = {0, 0, kMonthWidth, kFooterTop},
                 .visible = false},
                {.name = kMonthFooterPanel,
                 .kind = ComponentKind::DrawPanel,
                 .rect = {0, 0, kMonthWidth, kFooterHeight},
                 .visible = false},
                {.name = kTodayFramePanel,
                 .kind = ComponentKind::DrawPanel,
                 .rect = {0, 0, kMonthCell, kMonthCell},
                 .visible = false},
                {.name = kTodayInsidePanel,
                 .kind = ComponentKind::DrawPanel,
                 .rect = {0, 0, kMonthCell - 2 * kTodayFrameWidth,
                          kMonthCell - 2 * kTodayFrameWidth},
                 .visible = false},
                {.name = kCellTintPanel,
                 .kind = ComponentKind::DrawPanel,
                 .rect = {0, 0, kMonthCell, kMonthCell},
                 .visible = false},
                Hidden(kShownMonthLabel),
                Hidden(kDetailedCellLabel),
                Hidden(kPinnedLabel),
                Hidden(kDrawnForLabel),
            },
        .timers = {{kMonthCloseTimer, kMonthCloseDelayMs, CloseMonthWindow, true},
                   {kMonthWatchTimer, kMonthWatchMs, WatchMonthWindow}},
        .onCreated = SetUpMonthWindow,
        .popUp = true,
        .onPointerEnter = HoverMonthWindow,
        .onPointerLeave = LeaveMonthWindow,
        .onWheel = TurnMonth,
        .onPointerMove = PointAtDay,
        .onClick = ClickMonthWindow,
    };
    return layout;
}

}  // namespace morvane
