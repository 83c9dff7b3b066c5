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
    static Win32Window* Create(const WindowLayout& layout);
    // The window of ours with that handle, or none.
    static Win32Window* FromHandle(HWND handle);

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
    void SetLeft(int left) override;
    void SetTop(int top) override;
    void SetBackgroundColour(Colour colour) override;
    std::uintptr_t NativeHandle() const override;
    void StayOnDesktop() override;  // desktop.cpp
    DrawPanel& Panel(std::string_view name) override;
    ColourPicker& Picker(std::string_view name) override;
    std::string LabelText(std::string_view label) const override;
    void SetLabelText(std::string_view label, std::string_view text) override;
    void StartTimer(std::string_view timer) override;
    void StopTimer(std::string_view timer) override;
    bool HasPointer() const override;  // pointer.cpp
    void SetTrayIcon(std::span<const unsigned char> icon,
                     std::string_view tooltip) override;  // tray.cpp
    void RemoveTrayIcon() override;                       // tray.cpp
    void PopUpMenu() override;                            // menu.cpp
    void Destroy() override;

    // The window of ours that a system window is or lies in, a child of the desktop included.
    static Win32Window* Containing(HWND handle);
    // Mouse messages for the window or any of its components, seen before they are dispatched:
    // the pointer's coming and going and the wheel (pointer.cpp).
    static void WatchPointer(const MSG& message);

    static LRESULT CALLBACK Procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK OwnerProcedure(HWND handle, UINT message, WPARAM wParam,
                                           LPARAM lParam);  // tray.cpp

    // A window that its parent took away with it is made anew from its layout a little
    // later; whether it was, and whether any is still to be made (desktop.cpp).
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

    explicit Win32Window(const WindowLayout& layout);
    ~Win32Window() override;

    bool CreateSystemWindows();
    void CreateComponents();
    void ArrangeTabOrder();
    void StartTimers();
    void SetIcons();
    // The outer rectangle's top-left on the screen, in device pixels.
    POINT Position() const;
    void MoveTo(POINT position);
    void RememberPlace();
    SIZE OuterSize(const Scale& scale) const;
    // The outer rectangle, on the screen, in device pixels (screens.cpp).
    void SetOuterRect(const RECT& screenRect);
    // Components, icons and frame at another scale; the window's size is the caller's to set.
    void UseScale(const Scale& scale);  // screens.cpp
    // At another scale where it is, its top-left corner kept (screens.cpp).
    void RescaleInPlace(const Scale& scale);
    void OnDpiChanged(UINT dpi, const RECT& suggested);  // screens.cpp
    void FollowMonitorScale();                           // screens.cpp
    void OnScreensSettled();                             // screens.cpp
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    bool HandleOwnerMessage(UINT message, LPARAM lParam);  // tray.cpp
    // The owner's messages that say that the monitors or the work area changed (screens.cpp).
    bool HandleScreenMessage(UINT message, WPARAM wParam);
    // A drag on the own surface; whether the message was one of it (drag.cpp).
    bool OnDragMessage(UINT message, WPARAM wParam);
    void FollowMouse();
    void OnCommand(WPARAM wParam, LPARAM lParam);
    void OnActivate(bool active);
    void OnDestroying();
    void OnTrayCallback(LPARAM lParam);                                       // tray.cpp
    bool AddTrayIcon();                                                       // tray.cpp
    void DeleteTrayIconFromShell();                                           // tray.cpp
    bool TrayFallsBackToRightClick() const;                                   // tray.cpp
    void KeepOnDesktop();                                                     // desktop.cpp
    void KeepInItsPlaceAmongSiblings(HWND moved, WINDOWPOS& position) const;  // desktop.cpp
    // desktop.cpp
    static void CALLBACK MakeReplacement(HWND, UINT, UINT_PTR timer, DWORD);
    void TrackPointerPart(HWND part);  // pointer.cpp
    void OnPointerMoved(HWND over);    // pointer.cpp
    void OnPointerLeftPart();          // pointer.cpp
    void OnWheel(int delta);           // pointer.cpp
    void OnPointerTakenByDrag();       // pointer.cpp
    void LeftByPointer();              // pointer.cpp
    // The layout's handlers of the pointer's moves and clicks (pointer.cpp).
    bool IsPointerSurface(HWND part) const;
    void OnPointerMessage(const MSG& message);
    const Component* FindComponent(std::string_view name) const;
    HWND LabelHandle(std::string_view name) const;
    UINT_PTR TimerId(std::string_view name) const;
    const Component* ComponentWithId(int id) const;
    template <typename Part>
    Part& Find(std::string_view name, std::string_view kind,
               std::unique_ptr<Part> Component::*part);

    const WindowLayout layout_;
    Scale scale_;  // of the monitor the window is on
    HWND window_ = nullptr;
    HWND owner_ = nullptr;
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
// Destroys the windows whose destruction was asked for, now.
void DestroyPendingWindows();

}  // namespace morvane
