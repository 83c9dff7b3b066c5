#include "runtime/win32/tray.h"

#include <shellapi.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "runtime/win32/application.h"
#include "runtime/win32/card_faces.h"
#include "runtime/win32/text_cache.h"
#include "runtime/win32/window.h"
#include "runtime/windows/wide.h"

namespace morvane {
namespace {

constexpr UINT kTrayIconId = 1;

// As the shell reports them from NOTIFYICON_VERSION on: the context menu is asked for by a right
// click or the menu key.
constexpr std::array<std::pair<UINT, TrayEvent>, 3> kTrayEvents = {{
    {WM_LBUTTONUP, TrayEvent::Click},
    {WM_LBUTTONDBLCLK, TrayEvent::DoubleClick},
    {WM_CONTEXTMENU, TrayEvent::ContextMenu},
}};

struct IcoEntry {
    int size;
    std::uint32_t bytes;
    std::uint32_t offset;
};

std::uint32_t ReadLittleEndian(std::span<const unsigned char> bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

// The directory of an .ico file: a 6-byte header (0, type 1, count), then 16 bytes an image.
std::vector<IcoEntry> IcoDirectory(std::span<const unsigned char> ico) {
    constexpr std::size_t kHeader = 6;
    constexpr std::size_t kEntry = 16;
    if (ico.size() < kHeader || ReadLittleEndian(ico, 0, 2) != 0 ||
        ReadLittleEndian(ico, 2, 2) != 1) {
        return {};
    }
    const std::size_t count = ReadLittleEndian(ico, 4, 2);
    std::vector<IcoEntry> entries;
    for (std::size_t i = 0; i < count && kHeader + (i + 1) * kEntry <= ico.size(); ++i) {
        const std::size_t at = kHeader + i * kEntry;
        const IcoEntry entry{ico[at] == 0 ? 256 : ico[at],  // 0 stands for 256
                             ReadLittleEndian(ico, at + 8, 4), ReadLittleEndian(ico, at + 12, 4)};
        if (entry.offset <= ico.size() && entry.bytes <= ico.size() - entry.offset) {
            entries.push_back(entry);
        }
    }
    return entries;
}

}  // namespace

HICON IconFromIco(std::span<const unsigned char> ico, int size) {
    const std::vector<IcoEntry> entries = IcoDirectory(ico);
    if (entries.empty()) {
        return nullptr;
    }
    // The smallest image at least as large as asked for, else the largest there is.
    const auto fits = [size](const IcoEntry& entry) { return entry.size >= size; };
    const auto bySize = [](const IcoEntry& a, const IcoEntry& b) { return a.size < b.size; };
    std::vector<IcoEntry> large;
    std::ranges::copy_if(entries, std::back_inserter(large), fits);
    const IcoEntry chosen = large.empty() ? *std::ranges::max_element(entries, bySize)
                                          : *std::ranges::min_element(large, bySize);
    return CreateIconFromResourceEx(const_cast<PBYTE>(ico.data() + chosen.offset), chosen.bytes,
                                    TRUE, 0x00030000, size, size, LR_DEFAULTCOLOR);
}

bool Win32Window::AddTrayIcon() {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = hiddenOwner_;
    data.uID = kTrayIconId;
    data.uFlags = NIF_ICON | NIF_TIP | NIF_MESSAGE;
    data.uCallbackMessage = kTrayMessage;
    data.hIcon = trayIcon_;
    trayTip_.copy(data.szTip, std::size(data.szTip) - 1);
    const DWORD change = trayShown_ ? NIM_MODIFY : NIM_ADD;
    if (!Shell_NotifyIconW(change, &data)) {
        return false;
    }
    if (change == NIM_ADD) {
        data.uVersion = NOTIFYICON_VERSION;
        Shell_NotifyIconW(NIM_SETVERSION, &data);
    }
    trayShown_ = true;
    return true;
}

void Win32Window::SetTrayIcon(std::span<const unsigned char> ico, std::string_view tooltip) {
    const HICON icon = IconFromIco(ico, GetSystemMetrics(SM_CXSMICON));
    if (!icon) {
        RemoveTrayIcon();
        return;
    }
    const HICON previous = std::exchange(trayIcon_, icon);
    trayTip_ = WideFromUtf8(tooltip);
    trayWanted_ = true;
    AddTrayIcon();
    if (previous) {
        DestroyIcon(previous);
    }
}

void Win32Window::DeleteTrayIconFromShell() {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = hiddenOwner_;
    data.uID = kTrayIconId;
    Shell_NotifyIconW(NIM_DELETE, &data);
    trayShown_ = false;
}

void Win32Window::RemoveTrayIcon() {
    if (trayShown_) {
        DeleteTrayIconFromShell();
    }
    trayWanted_ = false;
    if (trayIcon_) {
        DestroyIcon(std::exchange(trayIcon_, nullptr));
    }
}

// Where the shell took no icon, as when no notification area runs, the menu stays reachable.
bool Win32Window::TrayFallsBackToRightClick() const {
    return trayWanted_ && !trayShown_ && layout_.onTrayEvent;
}

void Win32Window::OnTrayCallback(LPARAM lParam) {
    if (!layout_.onTrayEvent) {
        return;
    }
    for (const auto& [message, event] : kTrayEvents) {
        if (LOWORD(lParam) == message) {
            const HandlerScope handler;
            layout_.onTrayEvent(*this, event);
        }
    }
}

LRESULT CALLBACK Win32Window::HiddenOwnerProcedure(HWND handle, UINT message, WPARAM wParam,
                                                   LPARAM lParam) {
    if (message == WM_NCCREATE) {
        SetWindowLongPtrW(
            handle, GWLP_USERDATA,
            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    }
    auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
    if (window && message != WM_NCDESTROY &&
        (window->HandleScreenMessage(message, wParam) ||
         window->HandleHiddenOwnerMessage(message, lParam))) {
        return 0;
    }
    return DefWindowProcW(handle, message, wParam, lParam);
}

bool Win32Window::HandleHiddenOwnerMessage(UINT message, LPARAM lParam) {
    if (message == WM_SETTINGCHANGE || message == WM_FONTCHANGE) {
        // Font smoothing, its contrast or the installed fonts may have changed: texts drawn
        // before may look otherwise now, and a face of the card's may have come or gone.
        TextCache::ForgetAll();
        ForgetInstalledFaces();
        return false;
    }
    if (message == WM_WINDOWPOSCHANGING) {
        // The hidden owner rises as the menu takes the foreground, and its window with it.
        KeepInItsPlaceAmongSiblings(hiddenOwner_, *reinterpret_cast<WINDOWPOS*>(lParam));
        return false;
    }
    if (message == kTrayMessage) {
        OnTrayCallback(lParam);
        return true;
    }
    if (message == ExitRequestMessage() && message != 0 && layout_.onExitRequest) {
        const HandlerScope handler;
        layout_.onExitRequest(*this);
        return true;
    }
    if (message == TaskbarCreatedMessage() && message != 0 && trayWanted_) {
        // The shell made the notification area anew, as after a restart of Explorer, and the
        // icon is gone from it. A shell that still had it would refuse a second one of the
        // same identity, so it is taken away first.
        DeleteTrayIconFromShell();
        AddTrayIcon();
        return true;
    }
    return false;
}

}  // namespace morvane
