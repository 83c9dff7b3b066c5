#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "app/startup.h"
#include "card/card_layout.h"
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

// Runs `inspect` on the pop-up menu or modal box that the next call opens, once it is open.
template <typename Widget>
void WhenOpen(std::function<void(Widget*)> inspect) {
    QTimer::singleShot(0, [inspect] {
        QWidget* open = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                          : QApplication::activeModalWidget();
        inspect(qobject_cast<Widget*>(open));
    });
}

TEST_F(Shell, TheCardSitsFifteenPixelsFromTheTopAndRightEdges) {
    Window& card = Card();
    EXPECT_EQ(card.Top(), 15);
    EXPECT_EQ(card.Left(), ScreenWidth() - 258 - 15);
    EXPECT_EQ(card.Width(), 258);
}

TEST_F(Shell, ALeftClickOnTheIconOpensTheMenuOfThreeCommands) {
    Window& card = Card();
    std::vector<std::string> captions;
    WhenOpen<QMenu>([&](QMenu* menu) {
        ASSERT_NE(menu, nullptr);
        for (const QAction* action : menu->actions()) {
            captions.push_back(action->text().toStdString());
        }
        menu->close();
    });
    ShowCardMenu(card, 1);
    EXPECT_EQ(captions, (std::vector<std::string>{"设置", "关于", "退出"}));
}

TEST_F(Shell, OtherIconEventsOpenNothing) {
    Window& card = Card();
    for (int operation : {2, 3}) {
        bool opened = false;
        QTimer::singleShot(0, [&] { opened = QApplication::activePopupWidget() != nullptr; });
        ShowCardMenu(card, operation);
        QCoreApplication::processEvents();
        EXPECT_FALSE(opened) << operation;
    }
}

TEST_F(Shell, TheMenusSettingsCommandOpensTheSettingsWindow) {
    Window& card = Card();
    WhenOpen<QMenu>([](QMenu* menu) {
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    ShowCardMenu(card, 1);
    EXPECT_NE(OpenWindowNamed(SettingsLayout().name), nullptr);
}

TEST_F(Shell, AboutShowsItsMessageWithOnlyAnOkButton) {
    QString title, text;
    int buttons = 0;
    WhenOpen<QMessageBox>([&](QMessageBox* box) {
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        buttons = static_cast<int>(box->buttons().size());
        box->accept();
    });
    ShowAbout(Card());
    EXPECT_EQ(title.toStdString(), "关于");
    EXPECT_TRUE(text.startsWith(QString::fromUtf8("没啥说的，只是一个简单的Morvane！！")));
    EXPECT_EQ(buttons, 1);
}

TEST_F(Shell, ExitEndsTheProgramAtOnceWithCodeZeroAndSavesNothing) {
    Window& card = Card();
    OpenSettings(card);
    dynamic_cast<Window*>(OpenWindowNamed(SettingsLayout().name))
        ->Picker("颜色选择器_外边框背景")
        .SetColour(255);
    EXPECT_EXIT(ExitProgram(card), ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(ReadSetIni().has_value());
}

TEST_F(Shell, WithoutTheCardTheProgramRunsUntilTheSettingsWindowCloses) {
    Window& card = Card();
    OpenSettings(card);
    bool ranWithoutCard = false;
    QTimer::singleShot(0, [&] {
        card.Destroy();
        QTimer::singleShot(20, [&] {
            ranWithoutCard = OpenWindowNamed(CardLayout().name) == nullptr;
            CloseSettings(*dynamic_cast<Window*>(OpenWindowNamed(SettingsLayout().name)));
        });
    });
    RunMessageLoop();
    EXPECT_TRUE(ranWithoutCard);
}

}  // namespace
}  // namespace morvane
