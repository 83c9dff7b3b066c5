// The window runtime on Linux desktops, through Qt 6 Widgets on X11 (XWayland on Wayland).
//
// Implemented, file by file:
//   application.cpp   start-up (a plain message without a display), the message loop, exit,
//                     the primary monitor's work area, no restart by a session manager
//   window.cpp        the windows of ours, loaded from their layouts or brought forward, and
//                     the window each was opened for; Esc, the event of a window's move
//   components.cpp    components by their names, labels' texts, tab order
//   frame.cpp         frames and outer size, place, background; pop-ups that bypass the
//                     window manager, never activated
//   drag.cpp          a drag on the window's own surface: the window manager's move, or the
//                     window following the mouse where there is none to ask
//   timers.cpp        the layout's timers, and those a handler starts to tick once
//   destruction.cpp   destruction deferred to the event loop; the windows opened for a window
//                     go with it
//   pointer.cpp       the pointer's coming over a window and leaving it, whether it is over
//                     the window now and topmost there (as the server says on X11), its
//                     moves and left clicks on the window and its panels, the wheel in notches
//   screens.cpp       a window that screen changes left off every screen is told; panels drawn
//                     at the resolution of the screen a window moved to
//   panel.cpp         draw panels: an off-screen image each at the window's resolution (the
//                     layouts in 96-dpi pixels, scaled as Qt scales the window), text placed
//                     as GDI places it; a copy passes on to the screen only what it changed
//   tick_paint.cpp    what a timer's handler changed painted as it returns, not posted
//   panel_content.cpp a panel's fill and texts, drawn when wanted and only where they changed
//   text_cache.cpp    a panel's written texts kept, so that one written again is a copy
//   glyph_pens.cpp    where each glyph of the clock's digits and colons stands, told without
//                     shaping the text again
//   fonts.cpp         font records, points to pixels as GDI does
//   card_faces.cpp    the card's built-in faces, registered on first use, drawing the card's
//                     Windows faces in bold, backed by the installed fonts they are cut from
//   controls.cpp      labels, etched separators, push buttons
//   picker.cpp        drop-down colour pickers: common colours, and a dialog for any other
//   menu.cpp          the pop-up menu at the cursor, or where the click that asked for it landed
//   tray.cpp          the notification-area icon (put there after the window's first paint),
//                     and a right click where there is none
//   status_notifier.cpp  the icon of a card on a Wayland compositor's layer, as an item of its
//                     own on the session bus, whose host tells where the click on it landed
//   message_box.cpp   message boxes and the fatal error
//   desktop.cpp       keeping a window on the desktop under an X11 window manager, or on a
//                     Wayland compositor's layer below the windows where it has a layer shell
//   x11.cpp           the few EWMH requests that Qt does not make itself
//   wayland/          the card's own Wayland connection: the card and the month window beside
//                     it as layer surfaces (layer_window.cpp), drawn from what Qt paints of
//                     them at the output's scale into shared memory (shm_buffer.cpp), the
//                     pointer over them given to them as Qt's events (layer_pointer.cpp), and
//                     the compositor's globals, outputs and seat (connection.cpp)
// Not yet:
//   - A window manager that ignores the Motif hints for it (openbox) still lets a dialog
//     frame minimise, and shows minimise and maximise buttons on it: openbox takes them away
//     only from menus and toolbars, which would lose the settings window its taskbar button.
//   - A closed colour picker does not step through the colours with the arrow keys.
//   - A card dragged across two monitors of different scales stops at their border, where Qt
//     reports the mouse of such a drag.
//   - The card's StatusNotifierItem offers its host no menu of its own (dbusmenu), which
//     Plasma's would show by itself: sway 1.7's bar shows none, and the left click is told.
//   - A card dragged on Wayland (on a layer shell, or through XWayland) moves when the button
//     comes up, not along the way; the month window beside a card on a layer shell keeps
//     inside the work area as X knows it, which leaves out the compositor's own panels
//     (swaybar): both count from the area the compositor leaves free.

#include <xcb/xcb.h>

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QSessionManager>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/qt/application.h"
#include "runtime/qt/window.h"
#include "runtime/text/utf8.h"
#include "runtime/ui.h"

namespace morvane {
namespace {

[[noreturn]] void EndWithoutDisplay(const std::string& problem) {
    std::fprintf(stderr, "morvane: %s\n", problem.c_str());
    std::exit(1);
}

// Qt's X11 platform aborts, with a core dump and advice to reinstall, when it finds no
// display; the card says what is wrong instead, before Qt tries. Other platforms (the
// offscreen one of the tests) need no display.
void RequireX11Display() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb")) {
        return;
    }
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty()) {
        EndWithoutDisplay("no X display: DISPLAY is not set");
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool connected = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (!connected) {
        EndWithoutDisplay("cannot connect to the X display \"" +
                          EscapedForMessage(display.toStdString()) + "\"");
    }
}

}  // namespace

void InitialiseRuntime(int& argc, char** argv) {
    if (QCoreApplication::instance()) {
        return;
    }
    // Qt's own Wayland windows are ordinary windows: a card among them would be raised, listed
    // and left behind on one workspace. On Wayland the card is a layer surface of a connection
    // of its own where the compositor has a layer shell, and Qt's windows go through XWayland,
    // which elsewhere keeps the card below the others, even where the user's environment asks
    // every Qt program for Wayland.
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY")) {
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        if (platform.contains("wayland")) {
            std::fputs(
                "morvane: running through XWayland, although QT_QPA_PLATFORM names "
                "wayland: a Qt window of Wayland's cannot stay on the desktop\n",
                stderr);
        }
        if (platform.isEmpty() || platform.contains("wayland")) {
            qputenv("QT_QPA_PLATFORM", "xcb");
        }
    }
    RequireX11Display();
    // The card passes a few changed rows to the X server a second: sent as they are, they
    // cost less than through shared memory, which waits for the server at every paint.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) {
        qputenv("QT_XCB_NO_MITSHM", "1");
    }
    auto* application = new QApplication(argc, argv);
    // The message loop ends when the last window of ours is destroyed, not when the last
    // one closes: message boxes and dialogs do not count.
    application->setQuitOnLastWindowClosed(false);
    // The card starts with the desktop through its own autostart entry; a session manager
    // that restarted it too would start it twice at the next login. It is told so whichever
    // of its two requests the session manager makes when it saves the session.
    const auto restartNever = [](QSessionManager& manager) {
        manager.setRestartHint(QSessionManager::RestartNever);
    };
    QObject::connect(application, &QGuiApplication::commitDataRequest, restartNever);
    QObject::connect(application, &QGuiApplication::saveStateRequest, restartNever);
    // The program speaks Chinese, and so do Qt's own texts in its dialogs (确定, the colour
    // dialog), where Debian's translations are installed.
    auto* translator = new QTranslator(application);
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
}

namespace {

bool loopRunning = false;

}  // namespace

void RunMessageLoop() {
    if (WindowsOfOurs().empty()) {
        return;
    }
    loopRunning = true;
    QApplication::exec();
    loopRunning = false;
}

void EndMessageLoop() {
    if (loopRunning) {
        QCoreApplication::exit(0);
    }
}

void EndProcess(int exitCode) {
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

Rect PrimaryWorkArea() {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    return {area.x(), area.y(), area.width(), area.height()};
}

}  // namespace morvane
