#include "runtime/win32/picker.h"

#include <commdlg.h>

#include <string>

#include "runtime/backend/colour_palette.h"
#include "runtime/win32/application.h"
#include "runtime/win32/colour.h"
#include "runtime/win32/controls.h"
#include "runtime/win32/fonts.h"
#include "runtime/windows/wide.h"

namespace morvane {
namespace {

constexpr int kItemHeight = 18;
constexpr int kFieldHeight = 18;  // with the control's borders, a closed picker of 24 pixels
constexpr LRESULT kOtherItem = static_cast<LRESULT>(kCommonColours.size());

void FillSwatch(HDC dc, RECT area, Colour colour, const Scale& scale) {
    const HBRUSH fill = CreateSolidBrush(ToColorRef(colour));
    FillRect(dc, &area, fill);
    DeleteObject(fill);
    // A dark outline, so that white shows on a white list.
    const HBRUSH outline = GetSysColorBrush(COLOR_BTNSHADOW);
    for (int ring = 0; ring < scale.ToDevice(1); ++ring) {
        FrameRect(dc, &area, outline);
        InflateRect(&area, -1, -1);
    }
}

// The colours the colour dialog keeps as the user's own; shared by all pickers while the
// program runs, as the dialog itself would keep them.
COLORREF customColours[16] = {};

}  // namespace

ComboPicker::ComboPicker(const ComponentLayout& layout, HWND parent, int id, bool tabStop,
                         const Scale& scale)
    : rect_(layout.rect), scale_(scale) {
    combo_ = CreateWindowExW(
        0, L"COMBOBOX", L"",
        WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED |
            CBS_HASSTRINGS | (tabStop ? kTabStopStyle : 0),
        0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Instance(), nullptr);
    for (const NamedColour& entry : kCommonColours) {
        SendMessageW(combo_, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(WideFromUtf8(entry.name).c_str()));
    }
    SendMessageW(combo_, CB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(WideFromUtf8(kOtherColour).c_str()));
    Place(scale);
    SelectCurrentColour();
}

void ComboPicker::Place(const Scale& scale) {
    scale_ = scale;
    SendMessageW(combo_, WM_SETFONT, reinterpret_cast<WPARAM>(MessageFont(scale.Dpi())), FALSE);
    const RECT place = scale.ToDevice(rect_);
    const int height = place.bottom - place.top;
    const int itemHeight = scale.ToDevice(kItemHeight);
    const int listHeight = itemHeight * (static_cast<int>(kCommonColours.size()) + 1) + 2;
    SetWindowPos(combo_, nullptr, place.left, place.top, place.right - place.left,
                 height + listHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(combo_, CB_SETITEMHEIGHT, 0, itemHeight);
    // The closed picker's height is the layout's, whatever the font and the control's borders.
    const int fieldHeight = scale.ToDevice(kFieldHeight);
    SendMessageW(combo_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), fieldHeight);
    RECT closed{};
    GetWindowRect(combo_, &closed);
    const int excess = (closed.bottom - closed.top) - height;
    if (excess != 0) {
        SendMessageW(combo_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), fieldHeight - excess);
    }
}

Colour ComboPicker::GetColour() const {
    return colour_;
}

void ComboPicker::SetColour(Colour colour) {
    colour_ = colour;
    SelectCurrentColour();
    InvalidateRect(combo_, nullptr, FALSE);
}

// The list opens on the current colour when it is a common one; otherwise nothing is
// selected and the field still shows the colour.
void ComboPicker::SelectCurrentColour() {
    LRESULT index = -1;
    for (std::size_t i = 0; i < kCommonColours.size(); ++i) {
        if (kCommonColours[i].colour == colour_) {
            index = static_cast<LRESULT>(i);
        }
    }
    SendMessageW(combo_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void ComboPicker::OnNotification(int code) {
    switch (code) {
        case CBN_SELENDOK:
            TakeSelection();
            break;
        case CBN_SELCHANGE:
            // With the list closed, the arrow keys step through the colours; with it open,
            // the choice counts once the list closes on it.
            if (!SendMessageW(combo_, CB_GETDROPPEDSTATE, 0, 0)) {
                TakeSelection();
            }
            break;
        case CBN_SELENDCANCEL:
            SelectCurrentColour();
            break;
        default:
            break;
    }
}

void ComboPicker::TakeSelection() {
    const LRESULT index = SendMessageW(combo_, CB_GETCURSEL, 0, 0);
    if (index >= 0 && index < kOtherItem) {
        SetColour(kCommonColours[static_cast<std::size_t>(index)].colour);
    } else if (index == kOtherItem) {
        // The list shows the current colour again at once: a second notification of the same
        // choice then finds no "other" to open the dialog for.
        SelectCurrentColour();
        ChooseOtherColour();
    }
}

void ComboPicker::ChooseOtherColour() {
    // Owned by the window, so that it stays over it. Its own loop runs timers and menus
    // meanwhile; the scope keeps this window until the dialog has returned.
    const HandlerScope modal;
    CHOOSECOLORW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = GetAncestor(combo_, GA_ROOT);
    dialog.rgbResult = ToColorRef(colour_);
    dialog.lpCustColors = customColours;
    // Every colour of the dialog is a plain one: it has no transparent choice.
    dialog.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
    if (ChooseColorW(&dialog)) {
        SetColour(static_cast<Colour>(dialog.rgbResult));
    }
}

void ComboPicker::Measure(MEASUREITEMSTRUCT& item, const Scale& scale) {
    item.itemHeight = static_cast<UINT>(
        scale.ToDevice(item.itemID == static_cast<UINT>(-1) ? kFieldHeight : kItemHeight));
}

void ComboPicker::Draw(const DRAWITEMSTRUCT& item) const {
    const HDC dc = item.hDC;
    RECT area = item.rcItem;
    const bool field = (item.itemState & ODS_COMBOBOXEDIT) != 0;
    const bool selected = !field && (item.itemState & ODS_SELECTED) != 0;
    FillRect(dc, &area, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const int inset = scale_.ToDevice(2);
    if (field) {
        // The closed picker shows its colour, whether or not it is in the list.
        FillSwatch(dc,
                   {area.left + inset, area.top + inset, area.right - inset, area.bottom - inset},
                   colour_, scale_);
        if (item.itemState & ODS_FOCUS) {
            DrawFocusRect(dc, &area);
        }
        return;
    }
    const auto index = static_cast<LRESULT>(item.itemID);
    if (index < 0 || index > kOtherItem) {
        return;
    }
    RECT text = area;
    text.left += 2 * inset;
    if (index < kOtherItem) {
        const int side = area.bottom - area.top - 2 * inset;
        FillSwatch(dc,
                   {area.left + inset, area.top + inset, area.left + inset + side,
                    area.top + inset + side},
                   kCommonColours[static_cast<std::size_t>(index)].colour, scale_);
        text.left += side + inset;
    }
    const std::wstring name = WideFromUtf8(
        index < kOtherItem ? kCommonColours[static_cast<std::size_t>(index)].name : kOtherColour);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    DrawTextW(dc, name.c_str(), static_cast<int>(name.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

}  // namespace morvane
