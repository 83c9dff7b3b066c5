#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <cstdlib>
#include <optional>
#include <utility>

#include "tests/program/ui_test_support.h"
#include "tests/qt/qt_runtime_fixture.h"
#include "tests/support/temporary_directory.h"

namespace morvane::test {

namespace {

// The folder where ColourSchemePath() looks while a test runs.
std::optional<TemporaryDirectory> configHome;

QWidget* WidgetOf(Window& window) {
    return &dynamic_cast<QWidget&>(window);
}

// The open pop-up menu or modal box, once the call that opens it has opened it.
template <typename Widget>
void WhenOpen(std::function<void(Widget*)> inspect) {
    // The zero timer fires when an event loop next runs, which is the menu's or box's own while
    // the opening call waits in it, so this has to be set up before that call.
    QTimer::singleShot(0, [inspect = std::move(inspect)] {
        QWidget* open = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                          : QApplication::activeModalWidget();
        inspect(qobject_cast<Widget*>(open));
    });
}

}  // namespace

void DestroyAllWindows() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = dynamic_cast<Window*>(widget)) {
            window->Destroy();
        }
    }
    ProcessDeferredDestroys();
}

void ProcessDeferredDestroys() {
    ProcessDeferredDeletes();
}

void ProcessEvents() {
    QCoreApplication::processEvents();
}

void Later(int milliseconds, std::function<void()> action) {
    QTimer::singleShot(milliseconds, std::move(action));
}

// Hidden windows count too, since topLevelWidgets() lists them as well.
int CountWindows(std::string_view layoutName) {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        count += dynamic_cast<Window*>(widget) && widget->objectName().toStdString() == layoutName
                     ? 1
                     : 0;
    }
    return count;
}

bool IsShown(Window& window, std::string_view component) {
    const QWidget* widget = ComponentNamed(window, component);
    return widget != nullptr && widget->isVisible();
}

void Click(Window& window, std::string_view button) {
    QTest::mouseClick(ComponentNamed(window, button), Qt::LeftButton);
    ProcessDeferredDeletes();
}

void Press(Window& window, Key key) {
    if (key == Key::Escape) {
        QTest::keyClick(WidgetOf(window), Qt::Key_Escape);
    } else {
        // Tab goes to the widget that has the focus, as it moves on from there; Focus() can set
        // the start.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ProcessDeferredDeletes();
}

namespace {

QPointF Middle(const QWidget* widget) {
    return QPointF(widget->width() / 2.0, widget->height() / 2.0);
}

// The cursor moves as well, for what a window asks of the system. Qt's offscreen platform tells
// of the move too, later, but to the first window there in the order they were made, which need
// not be the one on top: its move is handled at once, so that it cannot come after the events
// that the test sends the window itself.
void MoveCursorTo(QPoint global) {
    QCursor::setPos(global);
    QCoreApplication::processEvents();
}

}  // namespace

void PointerEnters(Window& window) {
    QWidget* widget = WidgetOf(window);
    MoveCursorTo(widget->mapToGlobal(Middle(widget)).toPoint());
    QEnterEvent enter(Middle(widget), Middle(widget), widget->mapToGlobal(Middle(widget)));
    QApplication::sendEvent(widget, &enter);
}

// Off every screen, where no window is at any scale.
void PointerLeaves(Window& window) {
    MoveCursorTo(QGuiApplication::primaryScreen()->virtualGeometry().bottomRight() + QPoint(1, 1));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(WidgetOf(window), &leave);
}

namespace {

// The window's point on the screen.
QPoint OnScreen(Window& window, int x, int y) {
    return {window.Left() + x, window.Top() + y};
}

// Qt's own test functions take the point (0, 0) for the window's middle. Each event comes
// long after the one before, so that two clicks make no double click.
void SendMouse(Window& window, QPoint global, QEvent::Type type, Qt::MouseButtons buttons) {
    static int timestamp = 0;
    timestamp += 10000;
    QWindow* native = WidgetOf(window)->windowHandle();
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    qt_handleMouseEvent(native, native->mapFromGlobal(global), global, buttons, button, type,
                        Qt::NoModifier, timestamp);
}

}  // namespace

// The window is told first and the cursor follows: Qt passes over a move to where the pointer
// already is, so the offscreen platform's own move, which would go to whichever window was made
// first where two overlap, comes to nothing.
void PointerMovesTo(Window& window, int x, int y) {
    const QPoint global = OnScreen(window, x, y);
    SendMouse(window, global, QEvent::MouseMove, Qt::NoButton);
    MoveCursorTo(global);
}

void ClickAt(Window& window, int x, int y) {
    const QPoint global = OnScreen(window, x, y);
    SendMouse(window, global, QEvent::MouseMove, Qt::NoButton);
    MoveCursorTo(global);
    SendMouse(window, global, QEvent::MouseButtonPress, Qt::LeftButton);
    SendMouse(window, global, QEvent::MouseButtonRelease, Qt::NoButton);
    ProcessDeferredDeletes();
}

void TurnWheel(Window& window, int notches) {
    QWidget* widget = WidgetOf(window);
    // Qt counts 120 to a wheel notch, positive away from the user, so -1 notch sends -120, towards
    // the user.
    QWheelEvent wheel(Middle(widget), widget->mapToGlobal(Middle(widget)), QPoint(),
                      QPoint(0, notches * 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(widget, &wheel);
}

void ProcessEventsFor(int milliseconds) {
    QTest::qWait(milliseconds);
    ProcessDeferredDeletes();
}

void Focus(Window& window, std::string_view component) {
    // setFocus() takes effect only in the active window.
    QApplication::setActiveWindow(WidgetOf(window));
    ComponentNamed(window, component)->setFocus(Qt::OtherFocusReason);
}

// A component may take the focus with a widget of its own inside it.
std::string FocusedComponent(Window& window) {
    // Climbs from the focused widget to the direct child of the window that holds it; the result
    // is empty when the focus is elsewhere or nowhere.
    for (const QWidget* focused = QApplication::focusWidget(); focused;
         focused = focused->parentWidget()) {
        if (focused->parentWidget() == WidgetOf(window)) {
            return focused->objectName().toStdString();
        }
    }
    return {};
}

namespace {

Picture PictureOf(const QImage& image) {
    Picture picture{image.width(), image.height(), {}};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Red goes into the lowest byte: pure green becomes 255 << 8 = 65280 and pure blue 255
            // << 16 = 16711680.
            picture.pixels.push_back(qRed(pixel) | qGreen(pixel) << 8 | qBlue(pixel) << 16);
        }
    }
    return picture;
}

}  // namespace

Picture Screenshot(Window& window) {
    return PictureOf(morvane::Screenshot(window));
}

// The offscreen platform's backing store holds what the window's paints put there.
Picture OnScreen(Window& window) {
    // Paints still waiting have to reach the backing store before it is grabbed.
    QCoreApplication::processEvents();
    QWidget* widget = WidgetOf(window);
    return PictureOf(widget->screen()->grabWindow(widget->winId()).toImage());
}

void WhenMenuOpens(MenuChoice choose) {
    WhenOpen<QMenu>([choose = std::move(choose)](QMenu* menu) {
        ASSERT_NE(menu, nullptr);
        std::vector<std::string> captions;
        for (const QAction* action : menu->actions()) {
            captions.push_back(action->text().toStdString());
        }
        const std::optional<std::size_t> chosen = choose(captions);
        if (!chosen) {
            menu->close();
            return;
        }
        // The first Down selects the first entry, so choice 0 takes one key press and choice 2
        // takes three.
        for (std::size_t i = 0; i <= *chosen; ++i) {
            QTest::keyClick(menu, Qt::Key_Down);
        }
        QTest::keyClick(menu, Qt::Key_Return);
    });
}

bool IsMenuOpen() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr;
}

void WhenMessageBoxOpens(std::function<void(const MessageBoxSeen&)> look) {
    WhenOpen<QMessageBox>([look = std::move(look)](QMessageBox* box) {
        ASSERT_NE(box, nullptr);
        look({box->windowTitle().toStdString(), box->text().toStdString(),
              static_cast<int>(box->buttons().size())});
        // Ends the box's own loop, so that the call that opened it returns.
        box->accept();
    });
}

// A configuration folder of its own for each test, where ColourSchemePath() looks.
void StartWithoutSetIni() {
    configHome.emplace("morvane-program-");
    // The 1 replaces a value already set; with 0 the folder of an earlier test would stay in
    // force.
    setenv("XDG_CONFIG_HOME", configHome->path().c_str(), 1);
}

void RemoveSetIni() {
    configHome.reset();
}

}  // namespace morvane::test
