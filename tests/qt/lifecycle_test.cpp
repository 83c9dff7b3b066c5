#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <vector>

#include "runtime/ui.h"
#include "tests/qt/qt_runtime_fixture.h"

namespace morvane {
namespace {

// What the handlers saw; handlers are plain functions, so they report here.
struct Record {
    int created = 0;
    // This and the next flag start as the opposite of what the test expects, so a creation handler
    // that did not run cannot pass.
    bool visibleWhenCreated = true;
    bool hiddenPanelVisibleWhenCreated = true;
    int destroying = 0;
    bool panelReachableWhenDestroying = false;
    int ticks = 0;
    // Kept for comparing addresses; the window is already gone when the test looks at it, so it
    // must not be dereferenced.
    Window* tickedWindow = nullptr;
    bool firstGone = false;
    int ticksAfterFirstWentAway = 0;
} record;

// Looks the window up by name, as other code would during creation. A window that cannot be found
// yet counts as not visible.
void NoteCreation(Window& window) {
    ++record.created;
    const QWidget* widget = OpenWindowNamed("测试_生命");
    record.visibleWhenCreated = widget && widget->isVisible();
    record.hiddenPanelVisibleWhenCreated = ComponentNamed(window, "画板_藏")->isVisible();
}

// Reading a pixel shows that the window's components still exist while its handler runs. The panel
// is white and the window behind it black, so the value comes from the panel.
void NoteDestruction(Window& window) {
    ++record.destroying;
    record.panelReachableWhenDestroying = window.Panel("画板_藏").PixelAt(0, 0) == kWhite;
}

const WindowLayout& LifeLayout() {
    static const WindowLayout layout{
        .name = "测试_生命",
        .title = "生命",
        .width = 200,
        .height = 100,
        .background = kBlack,
        .components = {{.name = "画板_藏",
                        .kind = ComponentKind::DrawPanel,
                        .rect = {0, 0, 50, 50},
                        .visible = false}},
        .onCreated = NoteCreation,
        .onDestroying = NoteDestruction,
    };
    return layout;
}

class LifecycleTest : public QtRuntimeTest {
  protected:
    // The record is global and would otherwise carry counts from one test into the next.
    void SetUp() override { record = {}; }
};

TEST_F(LifecycleTest, CreationRunsBeforeTheWindowShowsWithTheHiddenPanelHidden) {
    Window* window = LoadWindow(LifeLayout());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(record.created, 1);
    EXPECT_FALSE(record.visibleWhenCreated);
    EXPECT_FALSE(record.hiddenPanelVisibleWhenCreated);
    EXPECT_TRUE(OpenWindowNamed("测试_生命")->isVisible());
}

// A second load has to return the same window, without running its creation handler again, and to
// restore it if it was minimised.
TEST_F(LifecycleTest, LoadingAnOpenWindowBringsItForwardInsteadOfASecond) {
    struct Case {
        bool minimised;
    };
    for (const Case& c : {Case{false}, Case{true}}) {
        record = {};
        Window* first = LoadWindow(LifeLayout());
        QWidget* widget = OpenWindowNamed("测试_生命");
        if (c.minimised) {
            widget->showMinimized();
        }
        Window* second = LoadWindow(LifeLayout());
        EXPECT_EQ(second, first) << c.minimised;
        EXPECT_EQ(record.created, 1) << c.minimised;
        EXPECT_FALSE(widget->isMinimized()) << c.minimised;
        EXPECT_TRUE(widget->isVisible()) << c.minimised;
        const auto windows = QApplication::topLevelWidgets();
        // Counts by object name among all top-level widgets, hidden ones included, so a second
        // window that was built but not shown is found too.
        EXPECT_EQ(std::ranges::count(windows, QString::fromUtf8("测试_生命"), &QWidget::objectName),
                  1);
        // The window must be really gone before the next round; otherwise that round's first load
        // would find it, and created would stay 0 after the reset.
        first->Destroy();
        ProcessDeferredDeletes();
    }
}

TEST_F(LifecycleTest, DestroyWaitsForTheEventLoopAndRunsTheHandlerFirst) {
    Window* window = LoadWindow(LifeLayout());
    window->Destroy();
    window->Destroy();  // once is enough; the second changes nothing
    EXPECT_NE(OpenWindowNamed("测试_生命"), nullptr);
    EXPECT_EQ(record.destroying, 0);
    EXPECT_EQ(window->Panel("画板_藏").PixelAt(0, 0), kWhite);  // still usable meanwhile

    ProcessDeferredDeletes();
    EXPECT_EQ(OpenWindowNamed("测试_生命"), nullptr);
    // One run of the handler for two calls of Destroy().
    EXPECT_EQ(record.destroying, 1);
    EXPECT_TRUE(record.panelReachableWhenDestroying);
}

// The first window still exists while the second is loaded, as its delete is waiting for the event
// loop, so the two addresses cannot coincide by reuse of memory.
TEST_F(LifecycleTest, AWindowBeingDestroyedIsNotBroughtForwardButMadeAfresh) {
    Window* first = LoadWindow(LifeLayout());
    first->Destroy();
    Window* second = LoadWindow(LifeLayout());
    EXPECT_NE(second, first);
    EXPECT_EQ(record.created, 2);
}

// A loop that ran would handle the due timer, which ends it, rather than never return.
TEST_F(LifecycleTest, TheMessageLoopReturnsAtOnceWithoutWindows) {
    bool handledAnEvent = false;
    QTimer due;
    due.setSingleShot(true);
    QObject::connect(&due, &QTimer::timeout, [&handledAnEvent] {
        handledAnEvent = true;
        QCoreApplication::exit(0);
    });
    due.start(0);
    RunMessageLoop();
    EXPECT_FALSE(handledAnEvent) << "the loop ran without a window";
}

// The third tick destroys the only window, which in turn ends the loop.
void CountTick(Window& window) {
    ++record.ticks;
    record.tickedWindow = &window;
    if (record.ticks == 3) {
        window.Destroy();
    }
}

TEST_F(LifecycleTest, TimerTicksReachTheHandlerUntilTheLastWindowEndsTheLoop) {
    static const WindowLayout ticking{
        .name = "测试_计时",
        .width = 50,
        .height = 50,
        .background = kBlack,
        .timers = {{"时钟1", 1, CountTick}},
    };
    Window* window = LoadWindow(ticking);
    RunMessageLoop();
    // Exactly three: no further tick may reach the handler between Destroy() and the window's real
    // end, though the timer's interval is just 1.
    EXPECT_EQ(record.ticks, 3);
    EXPECT_EQ(record.tickedWindow, window);
    EXPECT_EQ(OpenWindowNamed("测试_计时"), nullptr);
}

void DestroyFirst(Window& window) {
    window.Destroy();
}

void NoteFirstGone(Window&) {
    record.firstGone = true;
}

// Ticks before the first window has gone are not counted, as the && stops before the increment.
// The second tick after that closes this window and lets the loop end.
void TickSecond(Window& window) {
    if (record.firstGone && ++record.ticksAfterFirstWentAway == 2) {
        window.Destroy();
    }
}

// The first window destroys itself on its first tick, while the second waits for two ticks after
// that. If the loop ended with the first window, the count would stay below 2 and the second
// window would still be open.
TEST_F(LifecycleTest, TheLoopOutlivesAWindowWhileAnotherIsOpen) {
    static const WindowLayout first{
        .name = "测试_先",
        .width = 50,
        .height = 50,
        .background = kBlack,
        .timers = {{"时钟1", 1, DestroyFirst}},
        .onDestroying = NoteFirstGone,
    };
    static const WindowLayout second{
        .name = "测试_后",
        .width = 50,
        .height = 50,
        .frame = WindowFrame::FixedDialog,
        .taskbarButton = true,
        .background = {},
        .closesOnEscape = true,
        .timers = {{"时钟1", 1, TickSecond}},
    };
    LoadWindow(first);
    LoadWindow(second);
    RunMessageLoop();
    EXPECT_TRUE(record.firstGone);
    EXPECT_EQ(record.ticksAfterFirstWentAway, 2);
    EXPECT_EQ(OpenWindowNamed("测试_后"), nullptr);
}

// One layout uses a name twice, though for components of different kinds; the other lists a label
// in its tab order, and labels take no focus. Loading must give null and also leave no half-built
// window to be found by name.
TEST_F(LifecycleTest, LayoutsThatCannotBeBuiltGiveNoWindow) {
    static const WindowLayout twice{
        .name = "测试_重名",
        .width = 50,
        .height = 50,
        .background = kBlack,
        .components = {{.name = "画板", .kind = ComponentKind::DrawPanel, .rect = {0, 0, 5, 5}},
                       {.name = "画板", .kind = ComponentKind::Label, .rect = {0, 0, 5, 5}}},
    };
    static const WindowLayout strayTabStop{
        .name = "测试_跳格",
        .width = 50,
        .height = 50,
        .background = kBlack,
        .components = {{.name = "标签1", .kind = ComponentKind::Label, .rect = {0, 0, 5, 5}}},
        .tabOrder = {"标签1"},
    };
    for (const WindowLayout* layout : {&twice, &strayTabStop}) {
        EXPECT_EQ(LoadWindow(*layout), nullptr) << layout->name;
        EXPECT_EQ(OpenWindowNamed(layout->name), nullptr) << layout->name;
    }
}

TEST_F(LifecycleTest, AnUnknownComponentNameEndsTheProgram) {
    // In this style the child process runs the test again from its start instead of continuing
    // from a fork, so it starts a runtime and loads a window of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Window* window = LoadWindow(LifeLayout());
    // The error is shown in a modal box that would wait for a user. Closing it is queued before
    // the failing call, since that call does not return.
    const auto closeTheBox = [] {
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                box->close();
            }
        });
    };
    // The comma puts both steps into the one statement that the child runs. The last argument is
    // matched against the child's error output, so the message has to name the component. The
    // second case names a component that exists but is a panel, not a picker.
    EXPECT_EXIT((closeTheBox(), window->Panel("画板_无")), testing::ExitedWithCode(1), "画板_无");
    EXPECT_EXIT((closeTheBox(), window->Picker("画板_藏")), testing::ExitedWithCode(1), "画板_藏");
}

TEST(RuntimeNotStartedTest, LoadingAWindowGivesNothing) {
    // In a process of its own, where nothing has started the runtime.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Code 3 stands for the expected null and 4 for a window, both apart from the usual 0 and 1,
    // so an ordinary exit is not taken for the answer. _Exit() leaves without running static
    // destructors.
    EXPECT_EXIT(std::_Exit(LoadWindow(LifeLayout()) == nullptr ? 3 : 4), testing::ExitedWithCode(3),
                "");
}

// A window is open and no loop is running, so the process must end from the call itself. Code 7
// shows that the code is passed on and not replaced by a fixed one.
TEST_F(LifecycleTest, EndProcessEndsAtOnceWithTheCode) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    LoadWindow(LifeLayout());
    EXPECT_EXIT(EndProcess(0), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(EndProcess(7), testing::ExitedWithCode(7), "");
}

}  // namespace
}  // namespace morvane
