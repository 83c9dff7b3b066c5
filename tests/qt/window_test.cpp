#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>
#include <string>
#include <vector>

#include "runtime/qt/colour.h"
#include "runtime/ui.h"
#include "tests/qt/qt_runtime_fixture.h"

namespace morvane {
namespace {

struct Record {
    std::vector<std::string> clicks;
    std::vector<TrayEvent> trayEvents;
    int ticks = 0;
} record;

void ClickSave(Window&) {
    record.clicks.push_back("保存");
}
void ClickRestore(Window&) {
    record.clicks.push_back("还原");
}
void ClickLeave(Window&) {
    record.clicks.push_back("退出");
}
void NoteTrayEvent(Window&, TrayEvent event) {
    record.trayEvents.push_back(event);
}

// A dialog like a settings window, with a tab order that is not the order of creation.
const WindowLayout& DialogLayout() {
    // Static, so the reference handed out stays valid after the test body. The last argument is
    // the tab order: it puts 按钮_退出 before 按钮_还原, the reverse of their creation, and leaves out
    // 按钮_无序, which has no onClick either.
    static const WindowLayout layout = TestDialog(
        "测试_对话", "对话",
        {
            {.name = "标签1",
             .kind = ComponentKind::Label,
             .rect = {16, 16, 80, 24},
             .text = "外边框背景"},
            {.name = "颜色选择器_甲",
             .kind = ComponentKind::ColourPicker,
             .rect = {104, 16, 80, 24}},
            {.name = "颜色选择器_乙",
             .kind = ComponentKind::ColourPicker,
             .rect = {104, 48, 80, 24}},
            {.name = "标签10", .kind = ComponentKind::Separator, .rect = {16, 42, 392, 2}},
            {.name = "按钮_保存",
             .kind = ComponentKind::PushButton,
             .rect = {128, 216, 80, 28},
             .text = "保存设置",
             .onClick = ClickSave},
            {.name = "按钮_还原",
             .kind = ComponentKind::PushButton,
             .rect = {216, 216, 80, 28},
             .text = "还原默认",
             .onClick = ClickRestore},
            {.name = "按钮_退出",
             .kind = ComponentKind::PushButton,
             .rect = {304, 216, 80, 28},
             .text = "退出设置",
             .onClick = ClickLeave},
            {.name = "按钮_无序",
             .kind = ComponentKind::PushButton,
             .rect = {16, 216, 80, 28},
             .text = "无序"},
        },
        {"颜色选择器_甲", "颜色选择器_乙", "按钮_保存", "按钮_退出", "按钮_还原"});
    return layout;
}

// A card-like surface: a panel inset in the window's own background, with a menu.
const WindowLayout& CardLayout() {
    // The panel starts at 4, 4 and measures 250 by 300 in a window of 258 by 308, which leaves a
    // margin of 4 pixels on each side. The tests press and sample in that margin to reach the
    // window's own surface. The menu reuses the click handlers, so 设置 records 保存 and 关于 records
    // 还原.
    static const WindowLayout layout{
        .name = "测试_卡片",
        .width = 258,
        .height = 308,
        .background = kBlack,
        .movesByOwnSurface = true,
        .components = {{.name = "画板_日历",
                        .kind = ComponentKind::DrawPanel,
                        .rect = {4, 4, 250, 300}},
                       {.name = "画板_年月",
                        .kind = ComponentKind::DrawPanel,
                        .rect = {0, 1, 250, 40},
                        .visible = false}},
        .menu =
            MenuLayout{"退", {{"设置", ClickSave}, {"关于", ClickRestore}, {"退出", ClickLeave}}},
        .onTrayEvent = NoteTrayEvent,
    };
    return layout;
}

// A dynamic_cast to a reference throws std::bad_cast when the window is not a QWidget, so no
// caller has to check for null.
QWidget& AsWidget(Window& window) {
    return dynamic_cast<QWidget&>(window);
}

class WindowTest : public QtRuntimeTest {
  protected:
    void SetUp() override { record = {}; }

    Window& Open(const WindowLayout& layout) {
        Window* window = LoadWindow(layout);
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // QApplication::focusWidget() follows the active window, so tests that read the focus or send
    // keys to it open the dialog here and wait for activation. The checks are EXPECT because
    // ASSERT can be used only in functions that return void.
    Window& ActiveDialog() {
        Window& dialog = Open(DialogLayout());
        AsWidget(dialog).activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&AsWidget(dialog)));
        return dialog;
    }
};

TEST_F(WindowTest, OuterSizeIncludesTheFrame) {
    struct Case {
        const WindowLayout* layout;
        QSize client;
    };
    // Offscreen no window manager tells the frame, so a dialog takes a Windows dialog's.
    for (const Case& c : {Case{&CardLayout(), {258, 308}}, Case{&DialogLayout(), {415, 249}}}) {
        // For the card both numbers agree, as it has no frame. For the dialog, size() is the
        // client area of 415 by 249, while Width() has to give back the layout's width with the
        // frame included.
        Window& window = Open(*c.layout);
        EXPECT_EQ(AsWidget(window).size(), c.client) << c.layout->name;
        EXPECT_EQ(window.Width(), c.layout->width) << c.layout->name;
    }
}

TEST_F(WindowTest, WindowsStartCentredByOuterSizeAndMoveByTheirOuterCorner) {
    // The offscreen platform has one screen of 800 × 800 and no panels.
    ASSERT_EQ(QRect(PrimaryWorkArea().x, PrimaryWorkArea().y, PrimaryWorkArea().width,
                    PrimaryWorkArea().height),
              QRect(0, 0, 800, 800));
    struct Case {
        const WindowLayout* layout;
        QPoint centred;
    };
    // The card gives (800 - 258) / 2 = 271 and (800 - 308) / 2 = 246. The dialog's 189 and 261
    // come from its outer size: its client area alone would give 192 and 275.
    for (const Case& c : {Case{&CardLayout(), {271, 246}}, Case{&DialogLayout(), {189, 261}}}) {
        const WindowLayout* layout = c.layout;
        Window& window = Open(*layout);
        EXPECT_EQ(QPoint(window.Left(), window.Top()), c.centred) << layout->name;
        // A negative position has to be kept as it is, not pulled back onto the screen.
        window.SetLeft(-20);
        window.SetTop(15);
        EXPECT_EQ(window.Left(), -20) << layout->name;
        EXPECT_EQ(window.Top(), 15) << layout->name;
    }
}

TEST_F(WindowTest, ADialogFrameHasOnlyACloseBoxAndCannotBeResized) {
    QWidget& dialog = AsWidget(Open(DialogLayout()));
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes are what keep a Qt widget from being resized.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("对话"));
    EXPECT_TRUE(AsWidget(Open(CardLayout())).windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(WindowTest, TheBackgroundIsTheLayoutColourOrTheButtonFace) {
    Window& card = Open(CardLayout());
    // Pixel 1, 1 lies in the card's 4 pixel margin, so it shows the window's background and not
    // the panel.
    EXPECT_EQ(FromQColor(Screenshot(card).pixelColor(1, 1)), kBlack);
    card.SetBackgroundColour(255);
    EXPECT_EQ(FromQColor(Screenshot(card).pixelColor(1, 1)), 255);

    Window& dialog = Open(DialogLayout());
    // No component of the dialog starts left of x = 16, so the pixel at 2, 100 is bare background.
    EXPECT_EQ(Screenshot(dialog).pixelColor(2, 100),
              QApplication::palette().color(QPalette::Button));
}

TEST_F(WindowTest, ButtonsRunTheirHandlerWithTheirWindow) {
    Window& dialog = Open(DialogLayout());
    QTest::mouseClick(ComponentNamed(dialog, "按钮_还原"), Qt::LeftButton);
    QTest::mouseClick(ComponentNamed(dialog, "按钮_无序"), Qt::LeftButton);  // has no handler
    // One entry shows both that 还原 ran exactly once and that the button without a handler added
    // nothing.
    EXPECT_EQ(record.clicks, std::vector<std::string>{"还原"});
}

TEST_F(WindowTest, TabCyclesThroughTheTabOrderBothWays) {
    Window& dialog = ActiveDialog();
    ASSERT_EQ(QApplication::focusWidget(), ComponentNamed(dialog, "颜色选择器_甲"));
    const auto walk = [](Qt::Key key) {
        std::vector<std::string> visited;
        // The tab order has five stops, so five steps visit each of them once and end where they
        // began. The second walk can therefore start from 颜色选择器_甲 again without resetting the
        // focus.
        for (int step = 0; step < 5; ++step) {
            QTest::keyClick(QApplication::focusWidget(), key);
            visited.push_back(QApplication::focusWidget()->objectName().toStdString());
        }
        return visited;
    };
    EXPECT_EQ(walk(Qt::Key_Tab),
              (std::vector<std::string>{"颜色选择器_乙", "按钮_保存", "按钮_退出", "按钮_还原",
                                        "颜色选择器_甲"}));
    EXPECT_EQ(walk(Qt::Key_Backtab),
              (std::vector<std::string>{"按钮_还原", "按钮_退出", "按钮_保存", "颜色选择器_乙",
                                        "颜色选择器_甲"}));
}

TEST_F(WindowTest, ComponentsOutsideTheTabOrderTakeNoFocus) {
    Window& dialog = Open(DialogLayout());
    for (std::string_view name : {"标签1", "标签10", "按钮_无序"}) {
        EXPECT_EQ(ComponentNamed(dialog, name)->focusPolicy(), Qt::NoFocus) << name;
    }
}

TEST_F(WindowTest, FocusComesBackToTheLastFocusedComponent) {
    Window& dialog = ActiveDialog();
    // Two steps from 颜色选择器_甲 reach 按钮_保存. That is neither the first nor the last stop, so a window
    // that merely went back to its first component on activation would fail here.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Window& card = Open(CardLayout());
    AsWidget(card).activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&AsWidget(card)));
    AsWidget(dialog).activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&AsWidget(dialog)));
    EXPECT_EQ(QApplication::focusWidget(), ComponentNamed(dialog, "按钮_保存"));
}

TEST_F(WindowTest, EscapeClosesOnlyAWindowThatAsksForItAndEnterDoesNothing) {
    struct Case {
        std::string_view target;  // where the key goes: the window or a component with focus
        Qt::Key key;
        bool closes;
    };
    // Escape has to close the dialog whether it goes to the window itself or to a focused
    // component. Return and Enter on a focused button must neither close the window nor press the
    // button, hence the check that no click was recorded.
    for (const Case& c :
         {Case{"", Qt::Key_Escape, true}, Case{"颜色选择器_乙", Qt::Key_Escape, true},
          Case{"按钮_保存", Qt::Key_Escape, true}, Case{"按钮_保存", Qt::Key_Return, false},
          Case{"按钮_保存", Qt::Key_Enter, false}}) {
        record = {};
        Window& dialog = Open(DialogLayout());
        QWidget* target = c.target.empty() ? &AsWidget(dialog) : ComponentNamed(dialog, c.target);
        QTest::keyClick(target, c.key);
        ProcessDeferredDeletes();
        EXPECT_EQ(OpenWindowNamed("测试_对话") == nullptr, c.closes) << c.target << " " << c.key;
        EXPECT_TRUE(record.clicks.empty()) << c.target << " " << c.key;
        // Run by hand so that the next case starts from a fresh window. GoogleTest calls it once
        // more after the body, so it has to stand being run repeatedly. SetUp is not repeated,
        // which is why the record is cleared at the top of the loop.
        TearDown();
    }
    Window& card = Open(CardLayout());
    QTest::keyClick(&AsWidget(card), Qt::Key_Escape);
    ProcessDeferredDeletes();
    EXPECT_NE(OpenWindowNamed("测试_卡片"), nullptr);
}

TEST_F(WindowTest, APressOnTheOwnSurfaceMovesTheWindowAndOneOnAPanelDoesNot) {
    struct Case {
        const WindowLayout* layout;
        QPoint press;
        bool moves;
    };
    // Points 1, 1 and 2, 150 lie in the card's margin; 100, 100 and 100, 20 lie inside the panel.
    // The dialog's point is bare background too, yet must not move its window. Each drag goes 30
    // right and 20 down, so a window that moves goes from 100, 100 to 130, 120.
    for (const Case& c :
         {Case{&CardLayout(), {1, 1}, true}, Case{&CardLayout(), {2, 150}, true},
          Case{&CardLayout(), {100, 100}, false},
          Case{&CardLayout(), {100, 20}, false},  // hidden strip below: still the panel
          Case{&DialogLayout(), {2, 100}, false}}) {
        QWidget& window = AsWidget(Open(*c.layout));
        window.move(100, 100);
        QTest::mousePress(&window, Qt::LeftButton, {}, c.press);
        QTest::mouseMove(&window, c.press + QPoint(30, 20));
        QTest::mouseRelease(&window, Qt::LeftButton, {}, c.press + QPoint(30, 20));
        EXPECT_EQ(window.pos(), c.moves ? QPoint(130, 120) : QPoint(100, 100))
            << c.layout->name << " " << c.press.x() << "," << c.press.y();
        TearDown();
    }
}

TEST_F(WindowTest, IconEventsReachTheHandlerAsTheProgramNumbersThem) {
    Window& card = Open(CardLayout());
    card.SetTrayIcon(SmallIco(), "日历");
    QSystemTrayIcon* icon = AsWidget(card).findChild<QSystemTrayIcon*>();
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->icon().isNull());
    EXPECT_EQ(icon->toolTip(), QString::fromUtf8("日历"));
    EXPECT_EQ(icon->contextMenu(), nullptr);  // a right click shows nothing of its own
    for (const auto reason : {QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick,
                              QSystemTrayIcon::Context, QSystemTrayIcon::MiddleClick}) {
        emit icon->activated(reason);
    }
    EXPECT_EQ(record.trayEvents, (std::vector<TrayEvent>{TrayEvent::Click, TrayEvent::DoubleClick,
                                                         TrayEvent::ContextMenu}));
}

TEST_F(WindowTest, ALeftClickOnTheIconCountsWhenTheButtonComesUp) {
    // As an XEmbed tray reports it: the click while the button is still down.
    Window& card = Open(CardLayout());
    card.SetTrayIcon(SmallIco(), "日历");
    QSystemTrayIcon* icon = AsWidget(card).findChild<QSystemTrayIcon*>();
    QTest::mousePress(&AsWidget(card), Qt::LeftButton, {}, {100, 100});
    emit icon->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(record.trayEvents.empty());
    QTest::mouseRelease(&AsWidget(card), Qt::LeftButton, {}, {100, 100});
    EXPECT_EQ(record.trayEvents, std::vector<TrayEvent>{TrayEvent::Click});
    QTest::mouseClick(&AsWidget(card), Qt::LeftButton, {}, {100, 100});
    EXPECT_EQ(record.trayEvents,
              std::vector<TrayEvent>{TrayEvent::Click});  // only the release that belonged to it
}

TEST_F(WindowTest, AnIconIsReplacedInPlaceAndRemovedByNoIcon) {
    Window& card = Open(CardLayout());
    QWidget& widget = AsWidget(card);
    card.SetTrayIcon(SmallIco(), "日历");
    card.SetTrayIcon(SmallIco(), "月历");
    // Setting an icon again must change the existing QSystemTrayIcon, not add a second one beside
    // it.
    ASSERT_EQ(widget.findChildren<QSystemTrayIcon*>().size(), 1);
    EXPECT_EQ(widget.findChild<QSystemTrayIcon*>()->toolTip(), QString::fromUtf8("月历"));
    // Empty icon data has to act like RemoveTrayIcon. The lookup follows with no event processing
    // in between, so the old icon must be gone from the window's children when the call returns.
    card.SetTrayIcon({}, "日历");
    EXPECT_EQ(widget.findChild<QSystemTrayIcon*>(), nullptr);
    card.SetTrayIcon(SmallIco(), "日历");
    card.RemoveTrayIcon();
    EXPECT_EQ(widget.findChild<QSystemTrayIcon*>(), nullptr);
}

TEST_F(WindowTest, WithoutANotificationAreaARightClickStandsInForTheIcon) {
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    struct Case {
        bool iconSet;
        bool iconRemoved;
        QPoint click;
        std::vector<TrayEvent> events;
    };
    const std::vector<unsigned char> ico = SmallIco();
    const TrayEvent click = TrayEvent::Click;
    for (const Case& c :
         {Case{true, false, {100, 100}, {click}}, Case{true, false, {1, 1}, {click}},
          Case{false, false, {100, 100}, {}}, Case{true, true, {100, 100}, {}}}) {
        record = {};
        Window& card = Open(CardLayout());
        if (c.iconSet) {
            card.SetTrayIcon(ico, "日历");
        }
        if (c.iconRemoved) {
            card.RemoveTrayIcon();
        }
        QTest::mouseClick(&AsWidget(card), Qt::LeftButton, {}, c.click);
        QTest::mouseClick(&AsWidget(card), Qt::RightButton, {}, c.click);
        EXPECT_EQ(record.trayEvents, c.events) << c.iconSet << c.iconRemoved;
        TearDown();
    }
}

TEST_F(WindowTest, TheMenuPopsUpBelowRightOfTheCursorAndRunsTheChosenCommand) {
    Window& card = Open(CardLayout());
    QCursor::setPos(200, 150);
    struct Seen {
        QPoint position;
        QStringList captions;
    } seen;
    // PopUpMenu returns after the menu has closed, so the click must be queued before the call.
    // The timer fires inside the menu's own event loop, where the popup is the active one. An
    // ASSERT that fails in the lambda leaves only the lambda.
    QTimer::singleShot(0, [&seen] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        seen.position = menu->pos();
        for (const QAction* action : menu->actions()) {
            seen.captions.push_back(action->text());
        }
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(menu->actions()[1]).center());
    });
    card.PopUpMenu();
    // The cursor stands at 200, 150 and the menu opens 3 pixels further along both axes.
    EXPECT_EQ(seen.position, QPoint(203, 153));
    EXPECT_EQ(seen.captions, QStringList({"设置", "关于", "退出"}));
    // The chosen action is index 1, 关于, whose handler records 还原.
    EXPECT_EQ(record.clicks, std::vector<std::string>{"还原"});
    // The menu is a popup only: the layout's menu must not put a menu bar into the window.
    EXPECT_EQ(AsWidget(card).findChild<QMenuBar*>(), nullptr);

    // Dismissed, it runs nothing; shown again, it is whole again.
    QTimer::singleShot(0, [] { QApplication::activePopupWidget()->close(); });
    card.PopUpMenu();
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(menu->actions()[2]).center());
    });
    card.PopUpMenu();
    EXPECT_EQ(record.clicks, (std::vector<std::string>{"还原", "退出"}));
}

// Closes whatever modal widget is active on its second run, so the message box has to be open by
// then. Nothing else in the test below ends the box.
void TickAndCloseTheBoxOnTheSecond(Window&) {
    if (++record.ticks == 2) {
        QApplication::activeModalWidget()->close();
    }
}

TEST_F(WindowTest, AMessageBoxWaitsForTheUserWhileTimersTick) {
    static const WindowLayout ticking{
        .name = "测试_计时",
        .width = 50,
        .height = 50,
        .background = kBlack,
        .timers = {{"时钟1", 1, TickAndCloseTheBoxOnTheSecond}},
    };
    Open(ticking);
    // The starting values for icon and parentless differ from the expected ones, so the checks
    // fail if the timer below never fills them in.
    struct Seen {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::Critical;
        QMessageBox::StandardButtons buttons;
        bool parentless = false;
    } seen;
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                box->parentWidget() == nullptr};
    });
    // Blocks until the second tick closes the box. If timers stood still meanwhile, this call
    // would not return. No event loop runs between its return and the check, so the count stays at
    // exactly 2.
    ShowMessageBox("没啥说的", "关于");
    EXPECT_EQ(record.ticks, 2);
    EXPECT_EQ(seen.title, QString::fromUtf8("关于"));
    EXPECT_EQ(seen.text, QString::fromUtf8("没啥说的"));
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttons, QMessageBox::Ok);
    EXPECT_TRUE(seen.parentless);
}

TEST_F(WindowTest, AFatalErrorShowsItsTextAndEndsWithCodeOne) {
    // In this style the child process starts the test program afresh and does not go on from a
    // fork of the running one, which may already hold Qt state and threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto closeTheBox = [] {
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    };
    // The comma operator queues the closing timer before FatalError shows its box and blocks. The
    // last argument is matched against the child's standard error, so the text has to be written
    // there as well as shown.
    EXPECT_EXIT((closeTheBox(), FatalError("载入启动窗口失败")), testing::ExitedWithCode(1),
                "载入启动窗口失败");
}

}  // namespace
}  // namespace morvane
