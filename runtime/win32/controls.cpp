#include "runtime/win32/controls.h"

#include <algorithm>
#include <string>

#include "runtime/win32/application.h"
#include "runtime/win32/fonts.h"
#include "runtime/win32/wide.h"

namespace morvane {
namespace {

HWND CreateControl(const wchar_t* windowClass, DWORD style, DWORD extendedStyle,
                   const std::wstring& text, Rect rect, HWND parent, int id) {
    const HWND control =
        CreateWindowExW(extendedStyle, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style,
                        rect.x, rect.y, rect.width, rect.height, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Instance(), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(MessageFont()), FALSE);
    return control;
}

int TextWidth(const std::wstring& text) {
    const HDC screen = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(screen, MessageFont());
    SIZE size{};
    GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return size.cx;
}

}  // namespace

HWND CreateLabel(const ComponentLayout& layout, HWND parent, int id) {
    // One line, vertically centred; a caption is not clipped to its rectangle, so the label
    // grows to hold the whole text. Without SS_NOTIFY a label lets the mouse through.
    const std::wstring text = WideFromUtf8(layout.text);
    Rect rect = layout.rect;
    rect.width = std::max(rect.width, TextWidth(text));
    return CreateControl(L"STATIC", SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX, 0, text, rect, parent,
                         id);
}

HWND CreateSeparator(const ComponentLayout& layout, HWND parent, int id) {
    return CreateControl(L"STATIC", 0, WS_EX_STATICEDGE, L"", layout.rect, parent, id);
}

HWND CreatePushButton(const ComponentLayout& layout, HWND parent, int id, bool tabStop) {
    // A plain push button: outside a dialog none is the default one, so Enter presses nothing.
    return CreateControl(L"BUTTON", BS_PUSHBUTTON | (tabStop ? kTabStopStyle : 0), 0,
                         WideFromUtf8(layout.text), layout.rect, parent, id);
}

}  // namespace morvane
