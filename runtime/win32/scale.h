#pragma once

#include <windows.h>

#include "runtime/ui.h"

namespace morvane {

// The layouts are in pixels at 96 dots per inch. The program is aware of each monitor's own
// resolution, so Windows scales nothing of it: every window turns its layout into the device
// pixels of the monitor it is on, and the program never sees a device pixel.
inline constexpr UINT kLayoutDpi = 96;

// Layout pixels to one monitor's device pixels, and back.
class Scale {
  public:
    constexpr explicit Scale(UINT dpi = kLayoutDpi) : dpi_(dpi ? dpi : kLayoutDpi) {}

    UINT Dpi() const { return dpi_; }
    int ToDevice(int layout) const { return MulDiv(layout, static_cast<int>(dpi_), kLayoutDpi); }
    int ToLayout(int device) const { return MulDiv(device, kLayoutDpi, static_cast<int>(dpi_)); }
    // The layout pixel that a device pixel lies in, where ToLayout rounds a length.
    int LayoutPixelOf(int device) const {
        const int scaled = device * static_cast<int>(kLayoutDpi);
        const int dpi = static_cast<int>(dpi_);
        return scaled >= 0 ? scaled / dpi : (scaled - dpi + 1) / dpi;
    }
    // Corner and size scaled each on its own, so that rectangles of one size stay of one size
    // wherever they lie.
    RECT ToDevice(const Rect& layout) const {
        const int left = ToDevice(layout.x);
        const int top = ToDevice(layout.y);
        return {left, top, left + ToDevice(layout.width), top + ToDevice(layout.height)};
    }
    Rect ToLayout(const RECT& device) const {
        return {ToLayout(device.left), ToLayout(device.top), ToLayout(device.right - device.left),
                ToLayout(device.bottom - device.top)};
    }

    bool operator==(const Scale&) const = default;

  private:
    UINT dpi_;
};

// The resolution the system gives a window of no monitor in particular: the only one before
// Windows 8.1, where every monitor has it.
UINT SystemDpi();
// A monitor's own resolution (its effective one, as the user's scale setting makes it).
UINT MonitorDpi(HMONITOR monitor);
// The resolution of the monitor that holds most of a rectangle of the screen.
UINT DpiAt(const RECT& screenRect);
HMONITOR PrimaryMonitor();

// What a frame of that style adds around a client area at that resolution.
RECT FrameAt(DWORD style, DWORD extendedStyle, UINT dpi);
// A system metric (an icon's size) at that resolution.
int SystemMetricAt(int metric, UINT dpi);
// The system's message font, as it is drawn at that resolution.
LOGFONTW MessageLogFontAt(UINT dpi);

}  // namespace morvane
