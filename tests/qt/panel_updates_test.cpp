// A visible panel passes to the window system only what a copy onto it changed.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QPaintEvent>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include "runtime/qt/tick_paint.h"
#include "runtime/ui.h"
#include "tests/qt/qt_runtime_fixture.h"

namespace morvane {
namespace {

constexpr std::string_view kShown = "画板_显示";
constexpr std::string_view kStrip = "画板_条";

const WindowLayout& Layout() {
    static const WindowLayout layout{
        .name = "测试_更新",
        .width = 270,
        .height = 320,
        .components =
            {
                {.name = kShown, .kind = ComponentKind::DrawPanel, .rect = {10, 10, 250, 300}},
                {.name = kStrip,
                 .kind = ComponentKind::DrawPanel,
                 .rect = {0, 0, 250, 240},
                 .visible = false},
            },
    };
    return layout;
}

// The parts of a widget that were painted, event by event, and the requests for a paint that
// its window received.
class PaintedParts : public QObject {
  public:
    explicit PaintedParts(QWidget* widget) {
        widget->installEventFilter(this);
        widget->window()->installEventFilter(this);
    }
    QRegion painted;
    int updateRequests = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        updateRequests += event->type() == QEvent::UpdateRequest;
        return false;
    }
};

class PanelUpdatesTest : public QtRuntimeTest {
  protected:
    // The window with the clock's strip copied onto its shown panel, all of it painted.
    Window& ShownClock(const char* clock) {
        Window* window = LoadWindow(Layout());
        EXPECT_NE(window, nullptr);
        WriteClock(*window, clock);
        QCoreApplication::processEvents();
        return *window;
    }

    static void WriteClock(Window& window, const char* clock) {
        DrawPanel& strip = window.Panel(kStrip);
        strip.Clear();
        strip.SetFontFace("Arial");
        strip.SetFontSize(40);
        strip.SetFontBold(true);
        strip.WriteText(20, 170, clock);
        strip.CopyTo(window.Panel(kShown), 0, 64);
    }
};

// A tick's handler runs within a TickPaint: what it changed is painted as it returns,
// without a request for a paint left to wake the message loop once more.
TEST_F(PanelUpdatesTest, ATickPaintsItsChangesAsItReturnsWithNoRequestLeft) {
    Window& window = ShownClock("09:07:03");
    PaintedParts parts(ComponentNamed(window, kShown));
    {
        const TickPaint paint;
        WriteClock(window, "09:07:04");
        EXPECT_TRUE(parts.painted.isEmpty()) << "before the handler returns";
    }
    EXPECT_FALSE(parts.painted.isEmpty()) << "as it returns";
    const int requestsThen = parts.updateRequests;
    QCoreApplication::processEvents();
    EXPECT_EQ(parts.updateRequests, requestsThen) << "a request was left posted";
}

// A handler that runs a loop of its own (a message box) shows its changes before that loop
// waits, not only once it returns.
TEST_F(PanelUpdatesTest, AHandlersOwnLoopPaintsTheChangesBeforeItWaits) {
    Window& window = ShownClock("09:07:03");
    PaintedParts parts(ComponentNamed(window, kShown));
    const TickPaint paint;
    WriteClock(window, "09:07:04");
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(parts.painted.isEmpty());
}

TEST_F(PanelUpdatesTest, ACopyShowsOnlyWhatItChanged) {
    Window* window = LoadWindow(Layout());
    ASSERT_NE(window, nullptr);
    DrawPanel& shown = window->Panel(kShown);
    DrawPanel& strip = window->Panel(kStrip);
    strip.SetFontFace("Arial");
    strip.SetFontSize(40);
    strip.SetFontBold(true);
    strip.WriteText(20, 170, "09:07:03");
    strip.CopyTo(shown, 0, 64);
    QCoreApplication::processEvents();

    struct Case {
        const char* what;
        const char* clock;
        bool painted;
    };
    for (const Case& c : {Case{"the same strip again", "09:07:03", false},
                          Case{"the last digit changed", "09:07:04", true},
                          Case{"the same again", "09:07:04", false}}) {
        PaintedParts parts(ComponentNamed(*window, kShown));
        strip.Clear();
        strip.WriteText(20, 170, c.clock);
        strip.CopyTo(shown, 0, 64);
        QCoreApplication::processEvents();
        EXPECT_EQ(!parts.painted.isEmpty(), c.painted) << c.what;
        // The clock's digits stand in rows 170 to 230 of the strip, 64 rows down the panel;
        // the last one is right of x 150.
        EXPECT_TRUE(QRect(150, 64 + 165, 100, 70).contains(parts.painted.boundingRect()) ||
                    parts.painted.isEmpty())
            << c.what << ": painted " << parts.painted.boundingRect().x() << ","
            << parts.painted.boundingRect().y() << " " << parts.painted.boundingRect().width()
            << "x" << parts.painted.boundingRect().height();
    }
}

}  // namespace
}  // namespace morvane
