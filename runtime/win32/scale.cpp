#include "runtime/win32/scale.h"

namespace morvane {
namespace {

// The per-monitor functions came with Windows 8.1 and 10; they are looked up where the
// program runs, so that it still starts on Windows 7 and takes the system's resolution there.
using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);
using SystemParametersInfoForDpiFunction = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);

constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI

template <typename Function>
Function Find(HMODULE module, const char* name) {
    if (!module) {
        return nullptr;
    }
    // Through the generic function pointer type, which every compiler lets a cast leave.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

HMODULE User32() {
    static const HMODULE module = GetModuleHandleW(L"user32.dll");
    return module;
}

// Only from the system's own folder: the executable's folder is the user's, set.ini lies in it.
HMODULE ShellScaling() {
    static const HMODULE module =
        LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return module;
}

}  // namespace

UINT SystemDpi() {
    static const UINT dpi = [] {
        const HDC screen = GetDC(nullptr);
        const int resolution = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return resolution > 0 ? static_cast<UINT>(resolution) : kLayoutDpi;
    }();
    return dpi;
}

UINT MonitorDpi(HMONITOR monitor) {
    static const auto getDpiForMonitor =
        Find<GetDpiForMonitorFunction>(ShellScaling(), "GetDpiForMonitor");
    UINT x = 0;
    UINT y = 0;
    if (monitor && getDpiForMonitor &&
        SUCCEEDED(getDpiForMonitor(monitor, kEffectiveDpi, &x, &y))) {
        return y;
    }
    return SystemDpi();
}

UINT DpiAt(const RECT& screenRect) {
    return MonitorDpi(MonitorFromRect(&screenRect, MONITOR_DEFAULTTONEAREST));
}

// The primary monitor holds the desktop's origin.
HMONITOR PrimaryMonitor() {
    return MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
}

RECT FrameAt(DWORD style, DWORD extendedStyle, UINT dpi) {
    static const auto adjustForDpi =
        Find<AdjustWindowRectExForDpiFunction>(User32(), "AdjustWindowRectExForDpi");
    RECT frame{};
    if (!adjustForDpi || !adjustForDpi(&frame, style, FALSE, extendedStyle, dpi)) {
        AdjustWindowRectEx(&frame, style, FALSE, extendedStyle);
    }
    return frame;
}

int SystemMetricAt(int metric, UINT dpi) {
    static const auto metricForDpi =
        Find<GetSystemMetricsForDpiFunction>(User32(), "GetSystemMetricsForDpi");
    return metricForDpi ? metricForDpi(metric, dpi)
                        : MulDiv(GetSystemMetrics(metric), static_cast<int>(dpi),
                                 static_cast<int>(SystemDpi()));
}

LOGFONTW MessageLogFontAt(UINT dpi) {
    static const auto parametersForDpi =
        Find<SystemParametersInfoForDpiFunction>(User32(), "SystemParametersInfoForDpi");
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (parametersForDpi &&
        parametersForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) {
        return metrics.lfMessageFont;
    }
    // Before Windows 10 the system gives its fonts at its own resolution only.
    LOGFONTW font{};
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        font = metrics.lfMessageFont;
    } else {
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    }
    font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(dpi), static_cast<int>(SystemDpi()));
    return font;
}

}  // namespace morvane
