#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ui.h"

// The real backend's windows as the program's tests drive and read them, the same on every
// platform: qt_test_support.cpp on Qt's offscreen platform, win32_test_support.cpp under
// Wine. What the tests check goes through runtime/ui.h; this is only what a user would do
// (click, press a key) and see (a screenshot, a menu, a message box).
namespace morvane::test {

void StartRuntime();
// Destroys every window of ours at once, as at the end of each test.
void DestroyAllWindows();
// Runs the destroys that Window::Destroy() left for the event loop.
void ProcessDeferredDestroys();
// Handles the events that are waiting, and the actions of Later(0, ...) among them.
void ProcessEvents();
// Runs `action` from the event loop after `milliseconds`, also inside a menu's or a message
// box's own loop.
void Later(int milliseconds, std::function<void()> action);

// How many windows of that layout exist.
int CountWindows(std::string_view layoutName);

bool IsShown(Window& window, std::string_view component);
// A click on a push button, and the destroys it asked for.
void Click(Window& window, std::string_view button);
enum class Key { Escape, Tab };
// A key pressed in the window, where its focus is, and the destroys it asked for.
void Press(Window& window, Key key);
void Focus(Window& window, std::string_view component);
// The name of the component that has the keyboard focus, or an empty one.
std::string FocusedComponent(Window& window);

// The mouse comes over the window (at its middle), leaves it, turns the wheel over it by
// whole notches (positive away from the user).
void PointerEnters(Window& window);
void PointerLeaves(Window& window);
void TurnWheel(Window& window, int notches);
// The mouse moves to a point of the window, or clicks the left button there (press and
// release), in layout pixels from its outer top-left; the click's destroys run.
void PointerMovesTo(Window& window, int x, int y);
void ClickAt(Window& window, int x, int y);
// Handles events for that long, timers' ticks among them, and the destroys they asked for.
void ProcessEventsFor(int milliseconds);

// What a window shows: its own surface with its visible components on it.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;  // row by row

    Colour At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    Picture Part(Rect area) const;
    bool operator==(const Picture&) const = default;
};
Picture Screenshot(Window& window);
// What the window system was given to show of the window, once the waiting events are
// handled: the backend's own paint of what changed, not a picture drawn anew.
Picture OnScreen(Window& window);
// How many pixels inside `area` have exactly `colour`.
int CountPixels(const Picture& picture, Rect area, Colour colour);

// The next pop-up menu, once it is open: `choose` gets its captions and answers which one to
// choose, or nothing to close the menu.
using MenuChoice = std::function<std::optional<std::size_t>(const std::vector<std::string>&)>;
void WhenMenuOpens(MenuChoice choose);
bool IsMenuOpen();

struct MessageBoxSeen {
    std::string title;
    std::string text;
    int buttons = 0;
};
// The next message box, once it is open; it is then closed with its OK button.
void WhenMessageBoxOpens(std::function<void(const MessageBoxSeen&)> look);

// Each test starts with no set.ini where ColourSchemePath() says, and leaves none behind.
void StartWithoutSetIni();
void RemoveSetIni();

}  // namespace morvane::test
