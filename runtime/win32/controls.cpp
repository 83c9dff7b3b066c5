#include "runtime/win32/controls.h"

#include <algorithm>
#include <string>

#include "runtime/win32/application.h"
#include "runtime/win32/fonts.h"
#include "runtime/windows/wide.h"

namespace morvane {
namespace {

HWND CreateControl(const wchar_t* windowClass, DWORD style, DWORD extendedStyle,
                   const std::wstring& text, HWND parent, int id) {
    return CreateWindowExW(extendedStyle, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style,
                           0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           Instance(), nullptr);
}

int TextWidth(const std::wstring& text, HFONT font) {
    const HDC screen = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(screen, font);
    SIZE size{};
    GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return size.cx;
}

}  // namespace

HWND CreateLabel(const ComponentLayout& layout, HWND parent, int id) {
    // One line, vertically centred. Without SS_NOTIFY a label lets the mouse through.
    return CreateControl(L"STATIC", SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX, 0,
                         WideFromUtf8(layout.text), parent, id);
}

HWND CreateSeparator(const ComponentLayout&, HWND parent, int id) {
    return CreateControl(L"STATIC", 0, WS_EX_STATICEDGE, L"", parent, id);
}

HWND CreatePushButton(const ComponentLayout& layout, HWND parent, int id, bool tabStop) {
    // A plain push button: outside a dialog none is the default one, so Enter presses nothing.
    return CreateControl(L"BUTTON", BS_PUSHBUTTON | (tabStop ? kTabStopStyle : 0), 0,
                         WideFromUtf8(layout.text), parent, id);
}

void PlaceControl(HWND control, const ComponentLayout& layout, const Scale& scale) {
    const HFONT font = MessageFont(scale.Dpi());
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    const RECT place = scale.ToDevice(layout.rect);
    int width = place.right - place.left;
    if (layout.kind == ComponentKind::Label) {
        // A caption is not clipped to its rectangle: the label grows to hold the whole text.
        width = std::max(width, TextWidth(WideFromUtf8(layout.text), font));
    }
    SetWindowPos(control, nullptr, place.left, place.top, width, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace morvane
