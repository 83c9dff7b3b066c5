#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "card/card_layout.h"
#include "card/card_shell.h"
#include "settings/settings_window.h"
#include "tests/program/program_fixture.h"

namespace morvane {
namespace {

class Shell : public ProgramTest {
  protected:
    Window& Card() {
        Window* card = LoadWindow(CardLayout());
        EXPECT_NE(card, nullptr);
        return *card;
    }
};

// 15 pixels from the top and right edges of the primary monitor's work area, whatever the
// screen the tests run on; the end-to-end checks show it under panels and on monitors.
std::pair<int, int> PlacedCorner() {
    const Rect area = PrimaryWorkArea();
    return {area.x + area.width - 258 - 15, area.y + 15};
}

TEST_F(Shell, TheCardSitsFifteenPixelsFromTheTopAndRightEdges) {
    Window& card = Card();
    EXPECT_EQ(std::pair(card.Left(), card.Top()), PlacedCorner());
    EXPECT_EQ(card.Width(), 258);
}

TEST_F(Shell, ACardThatScreenChangesLeftOffScreenIsPlacedAsAtStart) {
    Window& card = Card();
    card.SetLeft(700);
    card.SetTop(-40);
    ASSERT_NE(CardLayout().onOffScreen, nullptr);
    CardLayout().onOffScreen(card);
    EXPECT_EQ(std::pair(card.Left(), card.Top()), PlacedCorner());
}

TEST_F(Shell, ALeftClickOnTheIconOpensTheMenuOfThreeCommands) {
    Window& card = Card();
    std::vector<std::string> captions;
    test::WhenMenuOpens([&](const std::vector<std::string>& shown) -> std::optional<std::size_t> {
        captions = shown;
        return std::nullopt;
    });
    ShowCardMenu(card, TrayEvent::Click);
    EXPECT_EQ(captions, (std::vector<std::string>{"设置", "关于", "退出"}));
}

TEST_F(Shell, OtherIconEventsOpenNothing) {
    Window& card = Card();
    for (const TrayEvent event : {TrayEvent::DoubleClick, TrayEvent::ContextMenu}) {
        bool opened = false;
        test::Later(0, [&] { opened = test::IsMenuOpen(); });
        ShowCardMenu(card, event);
        test::ProcessEvents();
        EXPECT_FALSE(opened) << static_cast<int>(event);
    }
}

TEST_F(Shell, TheMenusSettingsCommandOpensTheSettingsWindow) {
    Window& card = Card();
    test::WhenMenuOpens(
        [](const std::vector<std::string>&) { return std::optional<std::size_t>(0); });
    ShowCardMenu(card, TrayEvent::Click);
    EXPECT_NE(WindowOfLayout(SettingsLayout().name), nullptr);
}

TEST_F(Shell, AboutShowsItsMessageEndingWithTheProjectsAddressWithOnlyAnOkButton) {
    test::MessageBoxSeen box;
    test::WhenMessageBoxOpens([&](const test::MessageBoxSeen& seen) { box = seen; });
    ShowAbout(Card());
    EXPECT_EQ(box.title, "关于");
    // The address the build was configured with, which the package metadata gives too.
    EXPECT_EQ(box.text,
              std::string("没啥说的，只是一个简单的Morvane！！\n") + MORVANE_EXPECTED_HOMEPAGE);
    EXPECT_TRUE(std::string_view(MORVANE_EXPECTED_HOMEPAGE).starts_with("https://"));
    EXPECT_EQ(box.buttons, 1);
}

// The windows are made in the process that exits: where a death test runs in a new process
// (Windows), the waiting test's own windows would not answer the new ones.
void ExitWithUnsavedSettings(Window& card) {
    OpenSettings(card);
    WindowOfLayout(SettingsLayout().name)->Picker("颜色选择器_外边框背景").SetColour(255);
    ExitProgram(card);
}

TEST_F(Shell, ExitEndsTheProgramAtOnceWithCodeZeroAndSavesNothing) {
    EXPECT_EXIT(ExitWithUnsavedSettings(Card()), ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(ReadSetIni().has_value());
}

TEST_F(Shell, WithoutTheCardTheProgramRunsUntilTheSettingsWindowCloses) {
    Window& card = Card();
    OpenSettings(card);
    bool ranWithoutCard = false;
    test::Later(0, [&] {
        card.Destroy();
        test::Later(20, [&] {
            ranWithoutCard = WindowOfLayout(CardLayout().name) == nullptr;
            CloseSettings(*WindowOfLayout(SettingsLayout().name));
        });
    });
    RunMessageLoop();
    EXPECT_TRUE(ranWithoutCard);
}

}  // namespace
}  // namespace morvane
