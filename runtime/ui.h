#pragma once

// The window runtime: windows described by layouts, their components, the message loop and
// the few system services the program uses. Backends: runtime/qt (Linux, X11) and
// runtime/win32 (Windows). No platform type crosses this header; native handles are opaque
// integers.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

using Colour = std::int32_t;  // a Windows colour reference: red in the lowest byte

inline constexpr Colour kBlack = 0;
inline constexpr Colour kWhite = 16777215;

struct Rect {
    int x, y, width, height;
};

// A Windows font record, as GDI takes it. height is the character height in pixels (GDI's
// negative lfHeight); the Qt backend maps face and size to what is installed.
struct FontRecord {
    std::string_view face;
    int height;
    int weight;  // 400 normal, 700 bold
    bool italic;
    bool underline;
    bool strikeOut;
    int charSet;
    int outPrecision;
    int clipPrecision;
    int quality;
    int pitchAndFamily;
};

class Window;
using WindowHandler = void (*)(Window&);

// What the user did to the notification-area icon.
enum class TrayEvent {
    Click,        // the left button released over it
    DoubleClick,  // the left button, twice over it
    ContextMenu,  // the right button released over it, or the menu key
};
using TrayHandler = void (*)(Window&, TrayEvent event);
// Whole notches of the mouse wheel: positive turned away from the user, negative towards.
using WheelHandler = void (*)(Window&, int notches);
// A point of the window in layout pixels from its outer top-left corner.
using PointHandler = void (*)(Window&, int x, int y);

enum class ComponentKind { DrawPanel, Label, Separator, ColourPicker, PushButton };

struct ComponentLayout {
    std::string_view name;
    ComponentKind kind;
    Rect rect;
    std::string_view text = {};  // labels and push buttons
    bool visible = true;
    // Draw panels only.
    Colour background = kWhite;
    Colour textColour = kBlack;
    std::optional<FontRecord> font = {};  // none: the system's default GUI font
    // Push buttons only.
    WindowHandler onClick = nullptr;
};

struct TimerLayout {
    std::string_view name;
    int intervalMs;
    WindowHandler onTick;
    // A timer that only Window::StartTimer starts, to tick once; the others tick from the
    // window's creation on.
    bool startedByHandler = false;
};

struct MenuCommandLayout {
    std::string_view caption;
    WindowHandler onClick;
};

// A menu that is only ever shown as a pop-up: its holding entry is hidden.
struct MenuLayout {
    std::string_view caption;
    std::vector<MenuCommandLayout> commands;
};

enum class WindowFrame {
    None,         // no border, no caption
    FixedDialog,  // a dialog frame with a title bar and only a close box; not resizable
};

struct WindowLayout {
    std::string_view name;
    std::string_view title = {};
    int width, height;  // outer size
    WindowFrame frame = WindowFrame::None;
    bool taskbarButton = false;
    std::optional<Colour> background = {};     // none: the system's button-face colour
    std::span<const unsigned char> icon = {};  // .ico bytes for the title bar and task bar
    bool closesOnEscape = false;
    bool movesByOwnSurface = false;  // a left press where no component is starts a window move
    std::vector<ComponentLayout> components = {};
    std::vector<std::string_view> tabOrder = {};  // the components that are tab stops, in order
    std::vector<TimerLayout> timers = {};
    std::optional<MenuLayout> menu = {};
    WindowHandler onCreated = nullptr;  // all components exist, the window is not yet shown
    WindowHandler onDestroying = nullptr;
    // The screens changed (a monitor came or went, one changed its size) and left part of the
    // window off every one of them, where the user may never find it again.
    WindowHandler onOffScreen = nullptr;
    TrayHandler onTrayEvent = nullptr;
    // Windows only: another start of the same executable asks the program to end
    // (morvane.exe --exit, which the installer runs before it replaces or removes the files).
    WindowHandler onExitRequest = nullptr;
    // A window that opens beside another and above every other: it is never activated and
    // never takes the focus, and no task bar or pager lists it.
    bool popUp = false;
    WindowHandler onPointerEnter = nullptr;  // the mouse came over the window
    WindowHandler onPointerLeave = nullptr;  // the mouse left the window and its components
    WheelHandler onWheel = nullptr;
    // The pointer moved over the window's own surface or one of its draw panels, and a left
    // click (press and release) landed there. A move is the pointer's own: a window that opens
    // or closes over a pointer that stays makes none. On a window that moves by its own surface
    // the moves of its drag are not told, and its left button is its drag: a layout with a
    // click on it is not built.
    PointHandler onPointerMove = nullptr;
    PointHandler onClick = nullptr;
    WindowHandler onMoved = nullptr;  // the window's place changed: a drag, or a handler
};

class DrawPanel {
  public:
    virtual ~DrawPanel() = default;
    virtual void Clear() = 0;
    // A colour that differs from the current one refills the whole panel.
    virtual void SetBackgroundColour(Colour colour) = 0;
    virtual void SetTextColour(Colour colour) = 0;
    virtual void SetFontFace(std::string_view face) = 0;
    virtual void SetFontSize(int points) = 0;
    virtual void SetFontBold(bool bold) = 0;
    // Draws text with the top-left of its cell at (x, y), with nothing filled behind it.
    virtual void WriteText(int x, int y, std::string_view text) = 0;
    // Copies the whole panel's image onto target with its top-left at (x, y).
    virtual void CopyTo(DrawPanel& target, int x, int y) const = 0;
    // -1 outside the panel, as GDI's GetPixel answers there.
    virtual Colour PixelAt(int x, int y) const = 0;
};

class ColourPicker {
  public:
    virtual ~ColourPicker() = default;
    virtual Colour GetColour() const = 0;
    virtual void SetColour(Colour colour) = 0;
};

class Window {
  public:
    virtual ~Window() = default;
    virtual int Left() const = 0;
    virtual int Top() const = 0;
    // The outer size, frame included.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetLeft(int left) = 0;
    virtual void SetTop(int top) = 0;
    virtual void SetBackgroundColour(Colour colour) = 0;
    virtual std::uintptr_t NativeHandle() const = 0;
    // The window that this one was opened for (LoadWindow's owner), or none. A window goes
    // with its owner: the owner's destruction takes its windows first, while their handlers
    // can still ask it. One that is left when its owner goes all the same (the system took the
    // owner away, or it was opened for one already being destroyed) has no owner from then on,
    // and goes next.
    virtual Window* Owner() const = 0;
    // Makes the window part of the desktop: below every other window, on every workspace,
    // without a task-bar entry, and still there when all windows are minimised or the
    // desktop is shown. Its position stays as it was.
    virtual void StayOnDesktop() = 0;
    // Components by their layout names; an unknown name is a layout fault and ends the program.
    virtual DrawPanel& Panel(std::string_view name) = 0;
    virtual ColourPicker& Picker(std::string_view name) = 0;
    virtual std::string LabelText(std::string_view label) const = 0;
    virtual void SetLabelText(std::string_view label, std::string_view text) = 0;
    // A timer of the layout that a handler starts: it ticks once, the interval after the
    // latest start. Stopping one that is not running does nothing.
    virtual void StartTimer(std::string_view timer) = 0;
    virtual void StopTimer(std::string_view timer) = 0;
    // The mouse is over the window or one of its components now, and no other window covers
    // it there. The system is asked, so the answer holds when an event of the pointer's coming
    // or going was lost (as one inside a menu's own loop is under Wine) or is still on its way:
    // two windows may report those in either order. Where the system can place the pointer
    // on the window after it left for somewhere it does not see (XWayland, for a surface of
    // the Wayland compositor's), the leave is believed.
    virtual bool HasPointer() const = 0;
    // Adds or replaces the notification-area icon (the bytes of an .ico file; no icon in
    // them removes it). Its events go to the layout's onTrayEvent. Where the desktop has no
    // notification area, a right click on the window raises TrayEvent::Click instead, so that
    // the menu stays reachable.
    virtual void SetTrayIcon(std::span<const unsigned char> icon, std::string_view tooltip) = 0;
    virtual void RemoveTrayIcon() = 0;
    // Pops the layout's menu up at the mouse cursor + (3, 3), or at the click that asked for it
    // + (3, 3) where the system tells its place apart from a cursor that never saw it (a
    // Wayland panel's click on the icon, which XWayland's cursor knows nothing of).
    virtual void PopUpMenu() = 0;
    // Destroyed once the current handler has returned.
    virtual void Destroy() = 0;
};

// Must run first; makes the windows below possible.
void InitialiseRuntime(int& argc, char** argv);

// Creates, runs onCreated for and shows the window, opened for `owner` when one is given, or,
// when one of this layout is open, restores it from minimised or activates it, its owner as it
// was. Nothing comes back when it cannot be created.
Window* LoadWindow(const WindowLayout& layout, Window* owner = nullptr);

// The window of that layout that is open and not being destroyed, or none.
Window* WindowOfLayout(std::string_view layoutName);

// Dispatches events until no window is left.
void RunMessageLoop();

[[noreturn]] void EndProcess(int exitCode);

void ShowMessageBox(std::string_view text, std::string_view title);

// Stops the program with a message, for the one error it reports.
[[noreturn]] void FatalError(std::string_view text);

// The primary monitor's rectangle on the desktop less the panels and task bars along its
// edges, in pixels. The primary monitor need not start at (0, 0).
Rect PrimaryWorkArea();

}  // namespace morvane
