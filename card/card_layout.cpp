#include "card/card_layout.h"

#include "card/card_hover.h"
#include "card/card_shell.h"
#include "card/repaint.h"
#include "settings/settings_window.h"

namespace morvane {
namespace {

constexpr Colour kDarkRed = 128;

// 黑体 as GDI gets it: character height in pixels, bold, GB2312, stroke precision, variable
// pitch.
constexpr FontRecord HeiTi(int height) {
    return {"黑体", height, 700, false, false, false, 134, 3, 2, 1, 2};
}

}  // namespace

const WindowLayout& CardLayout() {
    static const WindowLayout layout{
        .name = "窗口_日历",
        .width = 258,
        .height = 308,
        .frame = WindowFrame::None,
        .taskbarButton = false,
        .background = kBlack,
        .movesByOwnSurface = true,
        .components =
            {
                {.name = kCalendarPanel,
                 .kind = ComponentKind::DrawPanel,
                 .rect = {4, 4, 250, 300},
                 .background = kWhite,
                 .textColour = kBlack},
                {.name = kSolarPanel,
                 .kind = ComponentKind::DrawPanel,
                 .rect = {0, 1, 250, 40},
                 .visible = false,
                 .background = kDarkRed,
                 .textColour = kWhite,
                 .font = HeiTi(37)},
                {.name = kLunarPanel,
                 .kind = ComponentKind::DrawPanel,
                 .rect = {0, 41, 250, 24},
                 .visible = false,
                 .background = kDarkRed,
                 .textColour = kWhite,
                 .font = HeiTi(21)},
                {.name = kDayPanel,
                 .kind = ComponentKind::DrawPanel,
                 .rect = {0, 65, 250, 240},
                 .visible = false,
                 .background = kWhite,
                 .textColour = kBlack},
            },
        .tabOrder = {},
        .timers = {{"时钟1", 1000, RepaintCard},
                   {kMonthOpenTimer, kMonthDelayMs, OpenMonthWindow, true}},
        .menu =
            MenuLayout{"退", {{"设置", OpenSettings}, {"关于", ShowAbout}, {"退出", ExitProgram}}},
        .onCreated = SetUpCard,
        .onDestroying = RemoveTrayIcon,
        .onOffScreen = PlaceCard,
        .onTrayEvent = ShowCardMenu,
        .onExitRequest = ExitProgram,
        .onPointerEnter = HoverCard,
        .onPointerLeave = LeaveCard,
        .onPointerMove = MoveOverCard,
        .onMoved = CloseMonthOfCard,
    };
    return layout;
}

}  // namespace morvane
