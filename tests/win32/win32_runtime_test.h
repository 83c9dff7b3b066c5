#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/ui.h"
#include "runtime/win32/bitmap.h"

// What the Win32 backend's own tests share: the runtime started once, the waiting messages
// handled, and pixels read back from a DC.
namespace morvane::test {

class Win32RuntimeTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "win32_runtime_tests";
        static char* argv[] = {name, nullptr};
        InitialiseRuntime(argc, argv);
    }
};

inline void HandleWaitingMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&message);
    }
}

// Handles messages for a while, the timers' among them.
inline void RunFor(DWORD milliseconds) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (GetTickCount64() < end) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        HandleWaitingMessages();
    }
}

// As the system moves a top-level window to a monitor of that resolution: it asks the window
// for its size there, then tells it the rectangle to take, its top-left corner where it was.
inline void MoveToMonitorOf(HWND window, UINT dpi) {
    RECT outer{};
    GetWindowRect(window, &outer);
    SIZE size{outer.right - outer.left, outer.bottom - outer.top};
    SendMessageW(window, WM_GETDPISCALEDSIZE, dpi, reinterpret_cast<LPARAM>(&size));
    RECT suggested{outer.left, outer.top, outer.left + size.cx, outer.top + size.cy};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    HandleWaitingMessages();
}

// A 32-bit top-down bitmap in a memory DC of its own, to draw or copy into and read back.
class MemoryBitmap {
  public:
    explicit MemoryBitmap(SIZE size)
        : size_(size),
          dc_(CreateCompatibleDC(nullptr)),
          bitmap_(CreateTopDownBitmap(dc_, size.cx, size.cy, &bits_)),
          original_(SelectObject(dc_, bitmap_)) {}
    ~MemoryBitmap() {
        SelectObject(dc_, original_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    MemoryBitmap(const MemoryBitmap&) = delete;
    MemoryBitmap& operator=(const MemoryBitmap&) = delete;

    HDC Dc() const { return dc_; }

    // Its pixels, row by row, as colour references.
    std::vector<Colour> Pixels() const {
        GdiFlush();
        std::vector<Colour> pixels;
        const auto* bits = static_cast<const std::uint32_t*>(bits_);
        for (int i = 0; i < size_.cx * size_.cy; ++i) {
            pixels.push_back(ColourOfPixel(bits[i]));
        }
        return pixels;
    }

  private:
    SIZE size_;
    void* bits_ = nullptr;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ original_;
};

// What a window's paints left on its surface, read back from its own DC.
inline std::vector<Colour> SurfaceOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    const MemoryBitmap bitmap({client.right, client.bottom});
    const HDC surface = GetDC(window);
    BitBlt(bitmap.Dc(), 0, 0, client.right, client.bottom, surface, 0, 0, SRCCOPY);
    ReleaseDC(window, surface);
    return bitmap.Pixels();
}

}  // namespace morvane::test
