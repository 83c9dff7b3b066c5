#include "product/program_icon.h"
#include "settings/settings_window.h"

namespace morvane {
namespace {

ComponentLayout Label(std::string_view name, Rect rect, std::string_view text) {
    return {.name = name, .kind = ComponentKind::Label, .rect = rect, .text = text};
}

ComponentLayout Separator(std::string_view name, Rect rect) {
    return {.name = name, .kind = ComponentKind::Separator, .rect = rect};
}

ComponentLayout Picker(std::string_view name, Rect rect) {
    return {.name = name, .kind = ComponentKind::ColourPicker, .rect = rect};
}

ComponentLayout Button(std::string_view name, Rect rect, std::string_view text,
                       WindowHandler onClick) {
    return {.name = name,
            .kind = ComponentKind::PushButton,
            .rect = rect,
            .text = text,
            .onClick = onClick};
}

}  // namespace

const WindowLayout& SettingsLayout() {
    static const WindowLayout layout{
        .name = "窗口_设置",
        .title = "设置",
        .width = 421,
        .height = 278,
        .frame = WindowFrame::FixedDialog,
        .taskbarButton = true,
        .background = std::nullopt,
        .icon = ProgramIcon(),
        .closesOnEscape = true,
        .movesByOwnSurface = false,
        .components =
            {
                Label("标签1", {16, 16, 80, 24}, "外边框背景"),
                Picker(kBorderPicker, {104, 16, 80, 24}),
                Separator("标签10", {16, 42, 392, 2}),
                Label("标签2", {16, 48, 80, 24}, "公历年月背景"),
                Picker(kSolarBackgroundPicker, {104, 48, 80, 24}),
                Label("标签4", {200, 48, 96, 24}, "公历年月字体颜色"),
                Picker(kSolarTextPicker, {304, 48, 80, 24}),
                Separator("标签11", {11, 75, 392, 2}),
                Label("标签3", {16, 80, 80, 24}, "农历年月背景"),
                Picker(kLunarBackgroundPicker, {104, 80, 80, 24}),
                Label("标签5", {200, 80, 96, 24}, "农历年月字体颜色"),
                Picker(kLunarTextPicker, {304, 80, 80, 24}),
                Separator("标签12", {11, 108, 392, 2}),
                Label("标签6", {16, 117, 88, 24}, "日星期时间背景"),
                Picker(kDayBackgroundPicker, {104, 117, 80, 24}),
                Label("标签7", {200, 117, 96, 24}, "日字体颜色"),
                Picker(kDayTextPicker, {304, 117, 80, 24}),
                Label("标签8", {200, 149, 96, 24}, "星期字体颜色"),
                Picker(kWeekdayTextPicker, {304, 149, 80, 24}),
                Label("标签9", {200, 181, 96, 24}, "时间字体颜色"),
                Picker(kTimeTextPicker, {304, 181, 80, 24}),
                Separator("标签13", {8, 211, 392, 2}),
                Button("按钮_保存设置", {128, 216, 80, 28}, "保存设置", SaveSettings),
                Button("按钮_还原默认", {216, 216, 80, 28}, "还原默认", RestoreDefaults),
                Button("按钮_退出设置", {304, 216, 80, 28}, "退出设置", CloseSettings),
            },
        .tabOrder =
            {
                kBorderPicker,
                kSolarBackgroundPicker,
                kLunarBackgroundPicker,
                kSolarTextPicker,
                kLunarTextPicker,
                kDayBackgroundPicker,
                kDayTextPicker,
                kWeekdayTextPicker,
                kTimeTextPicker,
                "按钮_保存设置",
                "按钮_退出设置",
                "按钮_还原默认",
            },
        .timers = {},
        .menu = std::nullopt,
        .onCreated = FillPickers,
    };
    return layout;
}

}  // namespace morvane
