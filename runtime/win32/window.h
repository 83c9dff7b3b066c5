#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ui.h"
#include "runtime/win32/scale.h"

namespace morvane {

class PanelImage;
class ComboPicker;

// A top-level window built from its layout, with a hidden top-level owner of its own: the
// owner keeps a window without a task-bar button out of the task bar, holds its
// notification-area icon and receives the shell's messages, which reach top-level windows only.
class Win32Window final : public Window {
  public:
    // Nothing when the system cannot make the window.
    static Win32Window* Create(const WindowLayout& layout, Window* owner);
    // The window of ours with that handle, or none.
    static Win32Window* FromHandle(HWND handle);
    // The window of ours that a system window is or lies in, a child of the desktop included.
    static Win32Window* Containing(HWND handle);

    HWND Handle() const { return window_; }
    const WindowLayout& Layout() const { return layout_; }
    const Scale& CurrentScale() const { return scale_; }
    bool IsBeingDestroyed() const { return destroyAsked_ || destroyHandled_; }
    // Whether the loop hands its keys to IsDialogMessageW: Tab and Esc.
    bool UsesDialogKeys() const;
    void Show();
    // Restores the window when it is minimised, else activates it.
    void BringForward();
    // The component's system window, or none for an unknown name.
    HWND ComponentHandle(std::string_view name) const;
    // The name of the component with that system window, or an empty one.
    std::string_view ComponentName(HWND handle) const;

    int Left() const override;
    int Top() const override;
    int Width() const override;
    int Height() const override;
    void SetLeft(int left) override;
    void SetTop(int top) override;
    void SetBackgroundColour(Colour colour) override;
    std::uintptr_t NativeHandle() const override;
    Window* Owner() const override;
    void StayOnDesktop() override;
    DrawPanel& Panel(std::string_view name) override;
    ColourPicker& Picker(std::string_view name) override;
    std::string LabelText(std::string_view label) const override;
    void SetLabelText(std::string_view label, std::string_view text) override;
    void StartTimer(std::string_view timer) override;
    void StopTimer(std::string_view timer) override;
    bool HasPointer() const override;
    void SetTrayIcon(std::span<const unsigned char> icon, std::string_view tooltip) override;
    void RemoveTrayIcon() override;
    void PopUpMenu() override;
    void Destroy() override;

    // Mouse messages for the window or any of its components, seen before they are dispatched:
    // the pointer's coming and going and the wheel.
    static void WatchPointer(const MSG& message);

    static LRESULT CALLBACK Procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK HiddenOwnerProcedure(HWND handle, UINT message, WPARAM wParam,
                                                 LPARAM lParam);

    // A window that its parent took away with it is made anew from its layout a little
    // later; whether it was, and whether any is still to be made.
    bool ReplaceIfTakenAway() const;
    static bool ReplacementsDue();

  private:
    struct Component {
        std::string_view name;
        ComponentKind kind;
        const ComponentLayout* layout = nullptr;
        HWND handle = nullptr;
        std::unique_ptr<PanelImage> panel;
        std::unique_ptr<ComboPicker> picker;
        WindowHandler onClick = nullptr;
    };

    Win32Window(const WindowLayout& layout, Window* owner);
    ~Win32Window() override;

    // The windows of ours opened for this one.
    std::vector<Win32Window*> OwnedWindows() const;

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    // The frame: the system windows, their size and place, the background and the icons.
    bool CreateSystemWindows();
    SIZE OuterSize(const Scale& scale) const;
    // The outer rectangle's top-left on the screen, in device pixels.
    POINT Position() const;
    // The outer rectangle on the screen, in layout pixels.
    Rect LayoutRect() const;
    void MoveTo(POINT position);
    void RememberPlace();
    void SetIcons();
    // A drag on the own surface; whether the message was one of it.
    bool OnDragMessage(UINT message, WPARAM wParam);
    void FollowMouse();

    // Components, the focus among them and what their controls report.
    void CreateComponents();
    void ArrangeTabOrder();
    const Component* FindComponent(std::string_view name) const;
    const Component* ComponentWithId(int id) const;
    HWND LabelHandle(std::string_view name) const;
    template <typename Part>
    Part& Find(std::string_view name, std::string_view kind,
               std::unique_ptr<Part> Component::*part);
    void OnCommand(WPARAM wParam, LPARAM lParam);
    void OnActivate(bool active);

    void StartTimers();
    UINT_PTR TimerId(std::string_view name) const;
    void OnTimer(UINT_PTR id);

    void OnDestroying();

    // The monitors and their resolutions. SetOuterRect takes the outer rectangle on the
    // screen, in device pixels.
    void SetOuterRect(const RECT& screenRect);
    // Components, icons and frame at another scale; the window's size is the caller's to set.
    void UseScale(const Scale& scale);
    // At another scale where it is, its top-left corner kept.
    void RescaleInPlace(const Scale& scale);
    void OnDpiChanged(UINT dpi, const RECT& suggested);
    void FollowMonitorScale();
    // The hidden owner's messages that say that the monitors or the work area changed.
    bool HandleScreenMessage(UINT message, WPARAM wParam);
    void OnScreensSettled();

    // The notification-area icon, and the other messages of the hidden owner.
    bool HandleHiddenOwnerMessage(UINT message, LPARAM lParam);
    void OnTrayCallback(LPARAM lParam);
    bool AddTrayIcon();
    void DeleteTrayIconFromShell();
    bool TrayFallsBackToRightClick() const;

    // The desktop: the program manager's child, or the bottom of the stacking order.
    void KeepOnDesktop();
    bool LieAtTheBottom() const;
    void KeepInItsPlaceAmongSiblings(HWND moved, WINDOWPOS& position) const;
    static void CALLBACK MakeReplacement(HWND, UINT, UINT_PTR timer, DWORD);

    // The pointer, and the layout's handlers of its moves and clicks.
    void TrackPointerPart(HWND part);
    void OnPointerMoved(HWND over);
    void OnPointerLeftPart();
    void OnWheel(int delta);
    void OnPointerTakenByDrag();
    void LeftByPointer();
    bool IsPointerSurface(HWND part) const;
    void OnPointerMessage(const MSG& message);

    const WindowLayout layout_;
    // The window this one was opened for. The system is not told: a window that a child would
    // own it gives to the child's top-level window instead, and the card on the desktop is a
    // child of Explorer's program manager. What the system's owner does for its windows (keeps
    // them above it, hides them when it is minimised) a pop-up beside the card has already:
    // it is topmost, and the card is never minimised.
    Window* owner_;
    Scale scale_;  // of the monitor the window is on
    HWND window_ = nullptr;
    HWND hiddenOwner_ = nullptr;
    std::vector<Component> components_;
    HBRUSH background_ = nullptr;
    Colour backgroundColour_ = kBlack;
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    // Of the cursor from the outer top-left corner, while a drag on the own surface lasts.
    std::optional<POINT> dragOffset_;
    // Where the program or the user last put the window. The system may move it as the
    // monitors change, to keep it on a smaller screen, but it is judged by where it was put.
    std::optional<RECT> placed_;
    HWND lastFocus_ = nullptr;  // the component that had the focus when the window lost it
    // The notification-area icon: wanted once set, shown while the shell has it.
    bool trayWanted_ = false;
    bool trayShown_ = false;
    HICON trayIcon_ = nullptr;
    std::wstring trayTip_;
    bool onDesktop_ = false;  // a child of the program manager
    // Found no program manager, or made anew after the program manager took the window away
    // with it: it goes to the program manager once there is one.
    bool returnsToDesktop_ = false;
    bool destroyAsked_ = false;    // by the program, or by the user closing it
    bool destroyHandled_ = false;  // its destruction has begun, the handler has run
    // The pointer: the part of the window whose leaving the system reports, while it is over
    // the window, and the wheel's turn since its last whole notch (touchpads send less).
    HWND pointerPart_ = nullptr;
    int wheelRemainder_ = 0;
    bool clickPressed_ = false;  // the left button went down for a click, the pointer stayed
    // Where on the screen the last move went: one to the same place is no move of the pointer.
    std::optional<POINT> lastMove_;
};

// The windows of ours that exist, those being destroyed included.
const std::vector<Win32Window*>& WindowsOfOurs();
// Destroys the windows whose destruction was asked for, unless a handler is running: then the
// outermost one does it as it returns, so that no handler finds its window gone under it.
void DestroyRequestedWindows();

}  // namespace morvane
