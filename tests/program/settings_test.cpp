#include <array>
#include <functional>
#include <string>

#include "config/colour_scheme.h"
#include "settings/settings_window.h"
#include "tests/program/program_fixture.h"

namespace morvane {
namespace {

// The pickers in the order the colours are stored.
constexpr std::array<std::string_view, 9> kPickers = {
    "颜色选择器_外边框背景",   "颜色选择器_公历年月背景",     "颜色选择器_公历年月字体颜色",
    "颜色选择器_农历年月背景", "颜色选择器_农历年月字体颜色", "颜色选择器_日星期时间背景",
    "颜色选择器_日字体颜色",   "颜色选择器_星期字体颜色",     "颜色选择器_时间字体颜色",
};

// Red is the lowest byte, so 255 is red, 16777215 white and 0 black.
constexpr std::array<Colour, 9> kDefaults = {0, 0, 16777215, 0, 16777215, 16777215, 0, 0, 255};

constexpr const char* kDefaultFile =
    "[颜色配置]\r\n边框颜色=0\r\n公历年月背景=0\r\n公历年月字体颜色=16777215\r\n"
    "农历年月背景=0\r\n农历年月字体颜色=16777215\r\n日星期时间背景=16777215\r\n"
    "日字体颜色=0\r\n星期字体颜色=0\r\n时间字体颜色=255\r\n";

class SettingsWindow : public ProgramTest {
  protected:
    Window& Open() {
        Window* settings = LoadWindow(SettingsLayout());
        EXPECT_NE(settings, nullptr);
        return *settings;
    }

    static std::array<Colour, 9> PickerColours(Window& settings) {
        std::array<Colour, 9> colours{};
        for (std::size_t i = 0; i < kPickers.size(); ++i) {
            colours[i] = settings.Picker(kPickers[i]).GetColour();
        }
        return colours;
    }
};

TEST_F(SettingsWindow, OpensWithTheDefaultsWithoutCreatingAFile) {
    EXPECT_EQ(PickerColours(Open()), kDefaults);
    EXPECT_FALSE(ReadSetIni().has_value());
}

TEST_F(SettingsWindow, OpensWithTheStoredColoursAndDamagedOnesAsTheirNumber) {
    // 12abc is read as 12 and abc as 0, while a missing key takes its default, such as 255 for the
    // last one.
    WriteSetIni("[颜色配置]\r\n边框颜色=16711680\r\n日星期时间背景=12abc\r\n日字体颜色=abc\r\n");
    const std::array<Colour, 9> expected = {16711680, 0, 16777215, 0, 16777215, 12, 0, 0, 255};
    EXPECT_EQ(PickerColours(Open()), expected);
}

TEST_F(SettingsWindow, SaveWritesAllNineKeysInCleanDecimal) {
    WriteSetIni("[颜色配置]\r\n日星期时间背景=12abc\r\n");
    Window& settings = Open();
    settings.Picker(kPickers[0]).SetColour(65280);
    test::Click(settings, "按钮_保存设置");
    // The line that was there keeps its place, with 12abc rewritten as 12, and the missing keys
    // follow in the stored order.
    EXPECT_EQ(ReadSetIni(),
              "[颜色配置]\r\n日星期时间背景=12\r\n边框颜色=65280\r\n公历年月背景=0\r\n"
              "公历年月字体颜色=16777215\r\n农历年月背景=0\r\n农历年月字体颜色=16777215\r\n"
              "日字体颜色=0\r\n星期字体颜色=0\r\n时间字体颜色=255\r\n");
    EXPECT_NE(WindowOfLayout(SettingsLayout().name), nullptr) << "the window stays open";
}

TEST_F(SettingsWindow, RestoreWritesTheDefaultsAtOnceAndShowsThem) {
    WriteSetIni("[颜色配置]\r\n边框颜色=255\r\n");
    Window& settings = Open();
    // Both the stored 255 and this unsaved change have to give way to the defaults.
    settings.Picker(kPickers[8]).SetColour(65280);
    test::Click(settings, "按钮_还原默认");
    EXPECT_EQ(PickerColours(settings), kDefaults);
    test::Click(settings, "按钮_退出设置");
    EXPECT_EQ(WindowOfLayout(SettingsLayout().name), nullptr);
    // Read after leaving, so it also shows that closing does not undo the restore.
    EXPECT_EQ(ReadSetIni(), kDefaultFile);
}

TEST_F(SettingsWindow, RestoreOnAMachineWithoutTheFileCreatesTheNineDefaultLines) {
    test::Click(Open(), "按钮_还原默认");
    EXPECT_EQ(ReadSetIni(), kDefaultFile);
}

// A file with NUL bytes is no text (UTF-16 without its mark, or no INI file at all): its
// colours cannot be read, and lines written into it would leave a file of two encodings. A
// file of more than 1 MiB is not read at all.
TEST_F(SettingsWindow, ASaveThatCannotBeWrittenSaysWhereAndWhyAndChangesNothing) {
    using namespace std::string_literals;
    const struct {
        const char* why;
        std::string stored;
        bool readOnly;
        std::array<Colour, 9> opensWith;
        const char* reason;  // in the message
    } causes[] = {
        {"a read-only file",
         "[颜色配置]\r\n边框颜色=255\r\n",
         true,
         {255, 0, 16777215, 0, 16777215, 16777215, 0, 0, 255},
         "只读"},
        {"a file with NUL bytes", "[颜色配置]\r\n边框颜色=255\r\n\0\0"s, false, kDefaults,
         "UTF-16"},
        {"a file larger than 1 MiB", "[颜色配置]\r\n边框颜色=255\r\n" + std::string(1 << 20, ';'),
         false, kDefaults, "大于 1 MiB"},
    };
    for (const auto& cause : causes) {
        for (std::string_view button : {"按钮_保存设置", "按钮_还原默认"}) {
            SCOPED_TRACE(std::string(cause.why) + ", " + std::string(button));
            WriteSetIni(cause.stored);
            if (cause.readOnly) {
                MakeSetIniReadOnly();
            }
            Window& settings = Open();
            EXPECT_EQ(PickerColours(settings), cause.opensWith);
            settings.Picker(kPickers[8]).SetColour(65280);
            const std::array<Colour, 9> shown = PickerColours(settings);
            test::MessageBoxSeen box;
            test::WhenMessageBoxOpens([&](const test::MessageBoxSeen& seen) { box = seen; });
            test::Click(settings, button);
            EXPECT_EQ(box.text.find("颜色设置未能保存，无法写入文件：\n" + ColourSchemePath()), 0u)
                << box.text;
            EXPECT_NE(box.text.find(cause.reason), std::string::npos) << box.text;
            EXPECT_EQ(box.buttons, 1);
            EXPECT_EQ(PickerColours(settings), shown) << "the pickers keep their colours";
            EXPECT_EQ(ReadSetIni(), cause.stored) << "the file stays as it was";
            EXPECT_NE(WindowOfLayout(SettingsLayout().name), nullptr);
            test::DestroyAllWindows();
            DeleteSetIni();
        }
    }
}

TEST_F(SettingsWindow, LeavingOrEscapeDiscardsChangesAndWritesNothing) {
    const std::function<void(Window&)> leaveBy[] = {
        [](Window& settings) { test::Click(settings, "按钮_退出设置"); },
        [](Window& settings) { test::Press(settings, test::Key::Escape); },
    };
    for (const auto& leave : leaveBy) {
        Window& settings = Open();
        settings.Picker(kPickers[0]).SetColour(255);
        leave(settings);
        EXPECT_EQ(WindowOfLayout(SettingsLayout().name), nullptr);
        EXPECT_FALSE(ReadSetIni().has_value());
        EXPECT_EQ(PickerColours(Open()), kDefaults) << "reopened from the file";
        // Left open, this window would be the one that the next round's Open() returns.
        test::Click(*WindowOfLayout(SettingsLayout().name), "按钮_退出设置");
    }
}

TEST_F(SettingsWindow, OpeningAgainBringsTheOpenWindowForwardWithItsChanges) {
    Window& first = Open();
    first.Picker(kPickers[3]).SetColour(255);
    OpenSettings(first);
    EXPECT_EQ(&Open(), &first);
    EXPECT_EQ(first.Picker(kPickers[3]).GetColour(), 255) << "pickers are not refilled";
    EXPECT_EQ(test::CountWindows(SettingsLayout().name), 1);
}

TEST_F(SettingsWindow, TabRunsThroughThePickersThenSaveLeaveRestore) {
    const std::string_view order[] = {
        "颜色选择器_时间字体颜色", "按钮_保存设置",         "按钮_退出设置",
        "按钮_还原默认",           "颜色选择器_外边框背景", "颜色选择器_公历年月背景",
    };
    Window& settings = Open();
    // Starts at the last picker and runs past the last button, so that the five Tabs also cover
    // the step round to the first picker.
    test::Focus(settings, order[0]);
    for (std::size_t i = 1; i < std::size(order); ++i) {
        test::Press(settings, test::Key::Tab);
        EXPECT_EQ(test::FocusedComponent(settings), order[i]) << "after " << order[i - 1];
    }
}

}  // namespace
}  // namespace morvane
